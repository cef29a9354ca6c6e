#pragma once
#include "platform/audio/audio_backend.hpp"
#include "platform/audio/clip_library.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace swish {

// The backend of runs without a sound device (--headless, tests): it resolves clips exactly as
// the device backend does and keeps what would have been heard instead of playing it.
class NullAudioBackend : public AudioBackend {
public:
    struct OneShot {
        std::string clip;
        float volume = 0;
        float pitch = 1;
    };
    struct MusicState {
        std::string clip; // empty when no music is streaming
        bool loop = false;
        float volume = 0;
    };

    explicit NullAudioBackend(std::filesystem::path folder);

    bool load(const std::string& clip) override;
    void playOneShot(const std::string& clip, float volume, float pitch) override;
    void playMusic(const std::string& clip, bool loop, float volume) override;
    void setMusicVolume(float volume) override;
    void stopMusic() override;
    void stopOneShots() override {}
    void setPaused(bool paused) override { paused_ = paused; }
    void setMuted(bool muted) override { muted_ = muted; }
    bool muted() const override { return muted_; }

    // One-shots that were audible, oldest first.
    const std::vector<OneShot>& heard() const { return heard_; }
    const MusicState& music() const { return music_; }
    // The music volume as it reaches the speaker: 0 while muted or without music.
    float audibleMusicVolume() const;
    int musicStarts() const { return musicStarts_; }
    bool paused() const { return paused_; }
    void clearHeard() { heard_.clear(); }

private:
    ClipLibrary library_;
    std::map<std::string, bool> loaded_; // name → found
    std::vector<OneShot> heard_;
    MusicState music_;
    int musicStarts_ = 0;
    bool paused_ = false;
    bool muted_ = false;
};

} // namespace swish
