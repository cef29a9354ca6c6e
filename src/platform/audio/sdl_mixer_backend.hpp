#pragma once
#include "platform/audio/audio_backend.hpp"
#include "platform/audio/clip_library.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace swish {

// The sound device through SDL_mixer: one-shots on a small pool of mixer channels, music as a
// stream. The mixer cannot change a clip's pitch, so a pitched one-shot plays a resampled copy
// that belongs to its channel until the channel is reused.
class SdlMixerBackend : public AudioBackend {
public:
    // Null, with the reason in `error`, when SDL's audio or the mixer cannot open a device.
    static std::unique_ptr<SdlMixerBackend> open(std::filesystem::path folder, std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool load(const std::string& clip) override;
    void playOneShot(const std::string& clip, float volume, float pitch) override;
    void playMusic(const std::string& clip, bool loop, float volume) override;
    void setMusicVolume(float volume) override;
    void stopMusic() override;
    void stopOneShots() override;
    void setPaused(bool paused) override;
    void setMuted(bool muted) override;
    bool muted() const override { return muted_; }

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicFree {
        void operator()(Mix_Music* music) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
    using MusicPtr = std::unique_ptr<Mix_Music, MusicFree>;
    // A resampled copy playing on one channel; the chunk only points into `samples`.
    struct ChannelCopy {
        std::vector<std::int16_t> samples;
        ChunkPtr chunk;
    };

    explicit SdlMixerBackend(std::filesystem::path folder);
    int freeChannel();
    Mix_Chunk* pitchedCopy(int channel, const Mix_Chunk& source, float pitch);
    Mix_Music* loadMusic(const std::string& clip);

    ClipLibrary library_;
    std::map<std::string, ChunkPtr> chunks_; // null entry: looked for and missing
    std::map<std::string, MusicPtr> music_;
    std::vector<ChannelCopy> copies_;
    int outputChannels_ = 2;
    bool canResample_ = false;
    float musicVolume_ = 1;
    bool muted_ = false;
};

} // namespace swish
