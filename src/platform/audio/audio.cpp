#include "platform/audio/audio.hpp"

#include "platform/audio/null_audio_backend.hpp"
#include "platform/audio/sdl_mixer_backend.hpp"
#include "platform/core/log.hpp"

#include <cstdlib>

namespace swish {
namespace {

std::unique_ptr<AudioBackend>& installed() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

int& installs() {
    static int count = 0;
    return count;
}

} // namespace

void Audio::install(std::unique_ptr<AudioBackend> backend) {
    installed().reset(); // a device must close before another opens
    installed() = std::move(backend);
    // Uninstalling counts too, so shutdown() also changes generation().
    ++installs();
}

void Audio::silenceForExit() {
    AudioBackend* backend = installed().get();
    if (!backend) return;
    backend->stopOneShots();
    backend->stopMusic();
    backend->setPaused(true);
    // Held from here on, so that nothing (the statics' destructors included) closes it.
    static AudioBackend* const leftToTheProcessEnd = installed().release();
    (void)leftToTheProcessEnd;
}

AudioBackend* Audio::backend() { return installed().get(); }
int Audio::generation() { return installs(); }

std::unique_ptr<AudioBackend> Audio::openDevice(const std::filesystem::path& folder) {
    std::string error;
    if (auto device = SdlMixerBackend::open(folder, error)) return device;
    Log::warn("audio: {}; the game runs silent", error);
    return std::make_unique<NullAudioBackend>(folder);
}

std::filesystem::path Audio::defaultSoundDir() {
    // A variable that is set but empty counts as unset. The folder is not checked for existence
    // here; a missing one shows up later, as clips that are not found.
    if (const char* env = std::getenv("SWISH_ASSET_DIR"); env && *env)
        return std::filesystem::path(env) / "sounds";
#ifdef SWISH_ASSET_DIR
    return std::filesystem::path(SWISH_ASSET_DIR) / "sounds";
#else
    return "assets/sounds";
#endif
}

} // namespace swish
