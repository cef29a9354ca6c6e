/*
 * Turns requests for effects, music and ball bounces into calls on the installed audio backend,
 * and keeps process-wide state of what was asked for. Table effects are resolved to a clip,
 * entered in a ring of recent requests and then played; named sounds and bounces skip the ring.
 * Music is compared with the recorded track first, so repeated requests do not restart it. Each
 * backend call is made only when a backend exists, while the records are kept either way, so a run
 * without sound can still be inspected. The live object is needed only to persist across scenes,
 * wait out delays and forward pauses.
 */
#include "sound/audio_manager.hpp"

#include "platform/audio/audio.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/physics/collider.hpp"
#include "profile/game_data.hpp"

#include <glm/geometric.hpp>

#include <tuple>
#include <utility>

namespace swish {
namespace {

// Gateway state is process-wide so a screen can ask for a sound before (or without) the
// long-lived object; the object only decides which copy is the live one.
struct AudioState {
    // Request number i sits in slot i % kHistorySize, and total is the number of the next request.
    // Only the last kHistorySize numbers still have their entry.
    std::array<AudioManager::PlayedEffect, AudioManager::kHistorySize> ring{};
    std::size_t total = 0;
    std::vector<std::string> countTime{"CountTimeSound", "CountTimeSound2"};
    std::vector<std::string> cheering{"CheeringSound", "CheeringSound2"};
    // One track per music cohort value (0 to 3).
    std::vector<std::string> musicMenu{"MenuMusic0", "MenuMusic1", "MenuMusic2", "MenuMusic3"};
    std::vector<std::string> musicGameplay{"GameplayMusic0", "GameplayMusic1", "GameplayMusic2",
                                           "GameplayMusic3"};
    bool playing = false;
    AudioManager::MusicTrack track;
    int trackBackend = -1; // Audio::generation() the track was started on
    int musicStarts = 0;
    bool muted = false;
};

AudioState& state() {
    static AudioState s;
    return s;
}

// The size is passed as the upper bound, so the integer range has to exclude it. Each call on a
// filled list advances the shared random sequence.
std::string drawClip(const std::vector<std::string>& clips) {
    if (clips.empty()) return {};
    return clips[static_cast<std::size_t>(Random::range(0, static_cast<int>(clips.size())))];
}

// The track of `list` for the cohort, and the index it was found at.
std::pair<int, std::string> trackFor(const std::vector<std::string>& list, int cohort) {
    if (list.empty()) return {0, {}};
    // The corrected index is what gets returned: cohort 7 of 4 tracks gives 0 and the first clip,
    // so it later compares equal to a track started for cohort 0.
    if (cohort < 0 || cohort >= static_cast<int>(list.size())) {
        Log::warn("audio: no music track {} of {}; playing the first", cohort, list.size());
        cohort = 0;
    }
    return {cohort, list[static_cast<std::size_t>(cohort)]};
}

} // namespace

void AudioManager::awake() {
    if (!claimInstanceOrLeave()) return;
    // No clip is loaded ahead: each loads when first played. They are baked in the mixer's own
    // format, so a load is a file read (under a millisecond for the longest), and a session
    // holds only the sounds it has used.
    Engine::get().dontDestroyOnLoad(gameObject());
}

void AudioManager::onApplicationPause(bool paused) {
    if (AudioBackend* backend = Audio::backend()) backend->setPaused(paused);
}

std::vector<std::string> AudioManager::allEffectClips() const {
    std::vector<std::string> clips;
    // 20 is one past BonusMoney, the last effect value. An effect added after it is listed only if
    // this bound grows too.
    for (int e = 0; e < 20; ++e) {
        const auto effect = static_cast<SoundEffects>(e);
        // These two draw a random clip, so asking clipFor would list just one of their clips and
        // disturb the random sequence. Their full lists are added below instead.
        if (effect != SoundEffects::CountTime && effect != SoundEffects::Cheering)
            clips.push_back(clipFor(effect));
    }
    clips.insert(clips.end(), state().countTime.begin(), state().countTime.end());
    clips.insert(clips.end(), state().cheering.begin(), state().cheering.end());
    for (const SoundPlayer* p : {&coins, &gems, &cardGet, &bagLanding, &bagAvailable, &bagOpen,
                                 &itemPurchase, &itemEquip, &itemLevelUp, &panel, &popup,
                                 &counter})
        clips.push_back(p->clip);
    // The namespace is spelled out because inside AudioManager the plain name means the nested
    // enum, not the bounce component.
    clips.push_back(swish::SoundEffects::kDefaultBounce);
    // Sorting comes first because unique drops only neighbouring duplicates. FallInNet and
    // FallInNetFire share "FallNetSound", which ends up listed once.
    std::sort(clips.begin(), clips.end());
    clips.erase(std::unique(clips.begin(), clips.end()), clips.end());
    return clips;
}

// Read afresh for each request, so a changed setting counts from the next sound on. Until a
// profile exists the volume is full.
float AudioManager::effectsVolume() {
    if (state().muted) return 0;
    return GameData::instance() ? GameData::instance()->Sounds : 1.0f;
}

float AudioManager::musicVolume() {
    if (state().muted) return 0;
    return GameData::instance() ? GameData::instance()->Music : 1.0f;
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
    // Reached by values outside the enum. The empty name is what playNow takes as nothing to play.
    return {};
}

std::vector<std::string>& AudioManager::countTimeClips() { return state().countTime; }
std::vector<std::string>& AudioManager::cheeringClips() { return state().cheering; }
std::vector<std::string>& AudioManager::musicMenu() { return state().musicMenu; }
std::vector<std::string>& AudioManager::musicGameplay() { return state().musicGameplay; }

void AudioManager::playNow(const std::string& clip) {
    const float volume = effectsVolume();
    if (clip.empty() || volume <= 0) return;
    if (AudioBackend* backend = Audio::backend()) backend->playOneShot(clip, volume, 1.0f);
}

void AudioManager::PlaySoundEffect(SoundEffects effect) {
    AudioState& s = state();
    // The slot is picked before total grows, so the 33rd request (total 32) lands in slot 0 and
    // overwrites the oldest entry.
    PlayedEffect& slot = s.ring[s.total % kHistorySize];
    slot.effect = effect;
    slot.clip = clipFor(effect);
    slot.volume = effectsVolume();
    slot.time = Time::unscaledTime();
    ++s.total;
    // The stored clip is played rather than resolved again: a second clipFor could draw another
    // clip for CountTime or Cheering, and the history would differ from what was heard.
    playNow(slot.clip);
}

void AudioManager::playSound(const SoundPlayer& audioSource, float delay) {
    AudioManager* live = instance();
    if (delay <= 0 || !live) {
        playNow(audioSource.clip);
        return;
    }
    // The routine takes the clip by value and so owns its copy; audioSource may be gone by the
    // time the delay ends.
    live->startRoutine(live->playAfter(audioSource.clip, delay));
}

// The volume is read when the sound starts, not when it was asked for.
Routine AudioManager::playAfter(std::string clip, float delay) {
    co_await realSeconds(delay);
    playNow(clip);
}

void AudioManager::refreshMusicVolume() {
    AudioState& s = state();
    if (!s.playing) return;
    // The record holds the volume as heard, 0 while muted, whereas the backend below gets the
    // plain setting.
    s.track.volume = musicVolume();
    if (AudioBackend* backend = Audio::backend())
        backend->setMusicVolume(GameData::instance() ? GameData::instance()->Music : 1.0f);
}

void AudioManager::PlayMusic(AmbientMusic source) {
    AudioState& s = state();
    MusicTrack wanted;
    wanted.gameplay = source != AmbientMusic::MenuMusic;
    const auto& list = wanted.gameplay ? s.musicGameplay : s.musicMenu;
    std::tie(wanted.index, wanted.clip) =
        trackFor(list, PlayerPrefs::GetInt("USER_GROUP_MUSIC", 0));
    // The same track keeps running without a restart, unless a new backend never heard of it.
    if (s.playing && s.track == wanted && s.trackBackend == Audio::generation()) return;
    wanted.volume = musicVolume();
    s.track = wanted;
    s.playing = true;
    ++s.musicStarts;
    // Recorded even when there is no backend. A backend installed later has another generation, so
    // the next PlayMusic starts the track there.
    s.trackBackend = Audio::generation();
    if (AudioBackend* backend = Audio::backend()) {
        // The backend applies the mute itself, so it is given the setting, not the silence.
        backend->stopMusic();
        backend->playMusic(wanted.clip, true,
                           GameData::instance() ? GameData::instance()->Music : 1.0f);
    }
}

// The track is silenced, not stopped: playing stays true, and a request for the same track while
// muted still counts as already running.
void AudioManager::Mute() {
    state().muted = true;
    state().track.volume = 0;
    if (AudioBackend* backend = Audio::backend()) backend->setMuted(true);
}

void AudioManager::Unmute() {
    state().muted = false;
    // Must follow the clearing of muted, since musicVolume returns 0 while that flag is set.
    state().track.volume = musicVolume();
    if (AudioBackend* backend = Audio::backend()) backend->setMuted(false);
}

std::vector<AudioManager::PlayedEffect> AudioManager::recentEffects() {
    const AudioState& s = state();
    const std::size_t n = std::min(s.total, kHistorySize);
    std::vector<PlayedEffect> out;
    out.reserve(n);
    // With total 40, n is 32 and i runs from 8 to 39: slots 8 to 31 come first, then 0 to 7, which
    // is oldest to newest.
    for (std::size_t i = s.total - n; i < s.total; ++i) out.push_back(s.ring[i % kHistorySize]);
    return out;
}

std::size_t AudioManager::effectsPlayed() { return state().total; }

int AudioManager::countSince(std::size_t mark, SoundEffects effect) {
    const AudioState& s = state();
    // The mark is an earlier effectsPlayed() value. One that is older than the ring is raised to
    // the oldest entry kept: total 40 and mark 5 start at 8. The size test keeps the unsigned
    // subtraction from wrapping below zero.
    const std::size_t from = std::max(mark, s.total > kHistorySize ? s.total - kHistorySize : 0);
    int n = 0;
    for (std::size_t i = from; i < s.total; ++i)
        if (s.ring[i % kHistorySize].effect == effect) ++n;
    return n;
}

// Also restores the clip lists, which callers can edit through the references handed out above.
void AudioManager::resetProcessState() { state() = AudioState{}; }

// Music, mute and clip lists stay as they are. Marks taken before this call no longer fit, because
// numbering restarts at 0.
void AudioManager::clearHistory() {
    AudioState& s = state();
    s.total = 0;
    s.ring = {};
}

bool AudioManager::musicPlaying() { return state().playing; }
AudioManager::MusicTrack AudioManager::currentMusic() { return state().track; }
int AudioManager::musicStarts() { return state().musicStarts; }
bool AudioManager::muted() { return state().muted; }

float SoundEffects::bounceVolumeFactor(float impactSpeed) {
    // An impact at 5 gives 0.35; one at 20 would give 1.4 and is held at 1.
    return std::clamp(impactSpeed * kVolumePerSpeed, 0.0f, 1.0f);
}

void SoundEffects::playBounce(const GameObject& ball, const Collision& contact) {
    // The length of the whole relative velocity counts, so a glancing contact is as loud as a
    // head-on one of equal speed.
    const float speed = glm::length(contact.relativeVelocity);
    if (const SoundEffects* own = ball.getComponent<SoundEffects>()) own->playBounce(speed);
    else playBounce(kDefaultBounce, speed);
}

void SoundEffects::playBounce(const std::string& clip, float impactSpeed) {
    const float factor = bounceVolumeFactor(impactSpeed);
    // With 0.07 per unit of speed, impacts slower than about 0.29 end here, before any random
    // draw.
    if (factor < kInaudible) return;
    AudioBackend* backend = Audio::backend();
    if (!backend) return; // no draw either: a run without sound keeps its random sequence
    const float pitch = Random::range(kMinPitch, kMaxPitch);
    // Uses the setting without the mute, which the backend is told about through setMuted.
    const float volume = factor * (GameData::instance() ? GameData::instance()->Sounds : 1.0f);
    backend->playOneShot(clip, volume, pitch);
}

} // namespace swish
