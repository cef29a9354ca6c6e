#pragma once
#include "platform/audio/audio_backend.hpp"

#include <filesystem>
#include <memory>

namespace swish {

// The process's one sound backend. Nothing is installed until the app chooses one, and callers
// check for null, so logic runs the same with or without sound.
class Audio {
public:
    // Replaces the installed backend (null uninstalls); the old one is closed first.
    static void install(std::unique_ptr<AudioBackend> backend);
    static AudioBackend* backend();
    // Counts installs, so a caller can tell that the backend it set up state on was replaced.
    static int generation();
    static void shutdown() { install(nullptr); }
    // At the end of the process: every sound stops at once and the device is left open for the
    // process's end to take. Closing it waits out its buffers (two buffers' time on SDL's
    // drivers, a drain on some sound servers) for sounds that nobody will hear.
    static void silenceForExit();

    // The device backend on `folder`; when no device opens (a machine without sound, CI without
    // SDL_AUDIODRIVER=dummy) the null backend, after one warning.
    static std::unique_ptr<AudioBackend> openDevice(const std::filesystem::path& folder);
    // The baked clips: $SWISH_ASSET_DIR/sounds, else the build's assets folder.
    static std::filesystem::path defaultSoundDir();
};

} // namespace swish
