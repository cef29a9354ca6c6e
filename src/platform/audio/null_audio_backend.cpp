/*
 * Records the sounds asked for, with load() deciding for both play calls whether the clip exists.
 */
#include "platform/audio/null_audio_backend.hpp"

namespace swish {

NullAudioBackend::NullAudioBackend(std::filesystem::path folder) : library_(std::move(folder)) {}

bool NullAudioBackend::load(const std::string& clip) {
    auto it = loaded_.find(clip);
    // A miss is cached as well, so a file added later goes unnoticed.
    if (it == loaded_.end()) it = loaded_.emplace(clip, library_.find(clip).has_value()).first;
    return it->second;
}

void NullAudioBackend::playOneShot(const std::string& clip, float volume, float pitch) {
    if (!load(clip) || muted_) return;
    // The 65th one-shot pushes out the first, while heardCount_ goes on to 65.
    if (heard_.size() == kHeardHistory) heard_.pop_front();
    heard_.push_back({clip, volume, pitch});
    ++heardCount_;
}

void NullAudioBackend::playMusic(const std::string& clip, bool loop, float volume) {
    if (!load(clip)) {
        // A missing clip still ends the current track, as it does on the device backend.
        music_ = {};
        return;
    }
    music_ = {clip, loop, volume};
    ++musicStarts_;
}

void NullAudioBackend::setMusicVolume(float volume) { music_.volume = volume; }

void NullAudioBackend::stopMusic() { music_ = {}; }

float NullAudioBackend::audibleMusicVolume() const {
    return muted_ || music_.clip.empty() ? 0.0f : music_.volume;
}

} // namespace swish
