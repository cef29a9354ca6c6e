/*
 * Resolves requests for effects and music to clip names and volumes and remembers them in one
 * process-wide state. An effect passes through the clip table and the volume rule into a ring of
 * the latest kHistorySize requests, while a running total gives the write position. Music keeps
 * just the current track and a start count. The requests are static and work on the shared state,
 * so they need no live component; the component only settles which copy survives scene loads.
 */
#include "match/audio_manager.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/game_data.hpp"

namespace swish {
namespace {

// Gateway state is process-wide so a screen can ask for a sound before (or without) the
// long-lived object; the object only decides which copy is the live one.
struct AudioState {
    Ref<AudioManager> live;
    std::array<AudioManager::PlayedEffect, AudioManager::kHistorySize> ring{};
    // Does not wrap with the ring: after 35 requests the next one goes to slot 3, replacing
    // request 3, the oldest still kept.
    std::size_t total = 0;
    std::vector<std::string> countTime{"CountTimeSound"};
    std::vector<std::string> cheering{"CheeringSound"};
    bool playing = false;
    AudioManager::MusicTrack track;
    int musicStarts = 0;
    bool muted = false;
};

AudioState& state() {
    // Constructed on first use, so a call from another file's static initialiser finds it ready.
    static AudioState s;
    return s;
}

std::string drawClip(const std::vector<std::string>& clips) {
    if (clips.empty()) return {};
    // The upper bound is exclusive, so passing the size can draw the last clip.
    return clips[static_cast<std::size_t>(Random::range(0, static_cast<int>(clips.size())))];
}

} // namespace

AudioManager* AudioManager::instance() { return state().live.get(); }

void AudioManager::awake() {
    AudioState& s = state();
    // A later copy removes its own object and leaves the first one in charge.
    if (s.live && s.live.get() != this) {
        GameObject::destroy(gameObject());
        return;
    }
    s.live = ref<AudioManager>();
    Engine::get().dontDestroyOnLoad(gameObject());
}

void AudioManager::onDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving copy.
    if (state().live.get() == this) state().live.reset();
}

float AudioManager::effectsVolume() {
    if (state().muted) return 0;
    return GameData::instance ? GameData::instance->Sounds : 1.0f;
}

float AudioManager::musicVolume() {
    if (state().muted) return 0;
    return GameData::instance ? GameData::instance->Music : 1.0f;
}

std::string AudioManager::clipFor(SoundEffects effect) {
    switch (effect) {
    case SoundEffects::Shoot: return "ShootSound";
    case SoundEffects::Click: return "ClickSound";
    case SoundEffects::Dialog: return "DialogSound";
    case SoundEffects::Money: return "MoneySound";
    case SoundEffects::Error: return "ErrorSound";
    case SoundEffects::RimColision: return "RimSound";
    case SoundEffects::BoardReward: return "BoardRewardSound";
    case SoundEffects::Winner: return "WinnerSound";
    case SoundEffects::Losser: return "LosserSound";
    case SoundEffects::Timeout: return "TimeoutSound";
    case SoundEffects::Firer: return "FirerSound";
    case SoundEffects::X4score: return "X4Sound";
    case SoundEffects::FallInNet: return "FallNetSound";
    case SoundEffects::Finding: return "FindingSound";
    case SoundEffects::Finded: return "FindedSound";
    case SoundEffects::CountTime: return drawClip(state().countTime);
    case SoundEffects::Cheering: return drawClip(state().cheering);
    case SoundEffects::FallInNetFire: return "FallNetSound";
    case SoundEffects::FallNetClear: return "FallNetClearSound";
    case SoundEffects::BonusMoney: return "BonusMoneySound";
    }
    return {};
}

std::vector<std::string>& AudioManager::countTimeClips() { return state().countTime; }
std::vector<std::string>& AudioManager::cheeringClips() { return state().cheering; }

void AudioManager::PlaySoundEffect(SoundEffects effect) {
    AudioState& s = state();
    PlayedEffect& slot = s.ring[s.total % kHistorySize];
    slot.effect = effect;
    slot.clip = clipFor(effect);
    slot.volume = effectsVolume();
    slot.time = Time::unscaledTime();
    ++s.total;
}

void AudioManager::PlayMusic(AmbientMusic source) {
    AudioState& s = state();
    MusicTrack wanted;
    wanted.gameplay = source != AmbientMusic::MenuMusic;
    wanted.index = PlayerPrefs::GetInt("USER_GROUP_MUSIC", 0);
    // Equality ignores the volume, so the running track keeps the volume it already has.
    if (s.playing && s.track == wanted) return; // keeps running without a restart
    wanted.volume = musicVolume();
    s.track = wanted;
    s.playing = true;
    ++s.musicStarts;
}

void AudioManager::Mute() {
    state().muted = true;
    // The flag covers later requests; the track already running needs its stored volume cleared as
    // well.
    state().track.volume = 0;
}

void AudioManager::Unmute() {
    // Cleared first, because musicVolume() returns 0 while the flag is set.
    state().muted = false;
    state().track.volume = musicVolume();
}

std::vector<AudioManager::PlayedEffect> AudioManager::recentEffects() {
    const AudioState& s = state();
    const std::size_t n = std::min(s.total, kHistorySize);
    std::vector<PlayedEffect> out;
    out.reserve(n);
    // With 40 requests made, this walks 8 to 39, that is slots 8 to 31 and then 0 to 7, which
    // gives oldest first.
    for (std::size_t i = s.total - n; i < s.total; ++i) out.push_back(s.ring[i % kHistorySize]);
    return out;
}

std::size_t AudioManager::effectsPlayed() { return state().total; }

int AudioManager::countSince(std::size_t mark, SoundEffects effect) {
    const AudioState& s = state();
    // `mark` is an earlier effectsPlayed() value. Overwritten requests cannot be counted: with 50
    // made and a mark of 10, counting begins at 18.
    const std::size_t from = std::max(mark, s.total > kHistorySize ? s.total - kHistorySize : 0);
    int n = 0;
    for (std::size_t i = from; i < s.total; ++i)
        if (s.ring[i % kHistorySize].effect == effect) ++n;
    return n;
}

void AudioManager::clearHistory() {
    AudioState& s = state();
    // The count restarts at zero, so marks taken before this call no longer fit.
    s.total = 0;
    s.ring = {};
}

bool AudioManager::musicPlaying() { return state().playing; }
AudioManager::MusicTrack AudioManager::currentMusic() { return state().track; }
int AudioManager::musicStarts() { return state().musicStarts; }
bool AudioManager::muted() { return state().muted; }

} // namespace swish
