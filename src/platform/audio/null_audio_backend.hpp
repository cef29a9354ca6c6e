#pragma once
#include "platform/audio/audio_backend.hpp"
#include "platform/audio/clip_library.hpp"

#include <filesystem>
#include <cstddef>
#include <deque>
#include <map>
#include <string>

namespace swish {

// The backend of runs without a sound device (--headless, tests): it resolves clips exactly as
// the device backend does and keeps what would have been heard instead of playing it. Only the
// most recent one-shots are kept, so a headless run of any length holds the same memory.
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

    // How many of the latest one-shots heard() keeps; older ones are forgotten.
    static constexpr std::size_t kHeardHistory = 64;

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

    // The latest audible one-shots (at most kHeardHistory), oldest first.
    const std::deque<OneShot>& heard() const { return heard_; }
    // Every audible one-shot since the start or the last clearHeard(), forgotten ones included.
    std::size_t heardCount() const { return heardCount_; }
    const MusicState& music() const { return music_; }
    // The music volume as it reaches the speaker: 0 while muted or without music.
    float audibleMusicVolume() const;
    int musicStarts() const { return musicStarts_; }
    bool paused() const { return paused_; }
    void clearHeard() {
        heard_.clear();
        heardCount_ = 0;
    }

private:
    ClipLibrary library_;
    std::map<std::string, bool> loaded_; // name → found
    std::deque<OneShot> heard_;
    std::size_t heardCount_ = 0;
    MusicState music_;
    int musicStarts_ = 0;
    bool paused_ = false;
    bool muted_ = false;
};

} // namespace swish
