#pragma once
#include "platform/core/component.hpp"
#include "platform/core/scene_instance.hpp"
#include "platform/core/routine.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace swish {

struct Collision;
class GameObject;

// A named one-off sound that screens play through AudioManager::playSound.
struct SoundPlayer {
    std::string clip;
};

// The game's one sound player. Screens ask for effects and music by name; every effect request
// is resolved to the clip it plays and kept in a short history (tests and the drive protocol see
// what the player heard), and reaches the installed audio backend, if there is one.
class AudioManager : public Component, public SceneInstance<AudioManager> {
public:
    // The values are shared with content and other screens: do not renumber.
    enum class SoundEffects {
        Shoot = 0,
        Click = 1,
        Dialog = 2,
        Money = 3,
        Error = 4,
        RimColision = 5,
        BoardReward = 6,
        Winner = 7,
        Losser = 8,
        Timeout = 9,
        Firer = 10,
        X4score = 11,
        FallInNet = 12,
        Finding = 13,
        Finded = 14,
        CountTime = 15,
        Cheering = 16,
        FallInNetFire = 17,
        FallNetClear = 18,
        BonusMoney = 19,
    };
    enum class AmbientMusic {
        MenuMusic = 0,
        GameplayMusic = 1,
        GameMusicCity = 2,
        GameMusicBeach = 3
    };

    // One effect request as it was resolved.
    struct PlayedEffect {
        SoundEffects effect = SoundEffects::Shoot;
        std::string clip; // the clip that plays; empty when the value has no clip
        float volume = 0; // effect volume at the moment of the request (0 while muted)
        double time = 0;  // unscaled seconds
    };
    // The music track now playing: which list, which entry, at what volume.
    struct MusicTrack {
        bool gameplay = false;
        int index = 0;
        float volume = 0;
        std::string clip;
        bool operator==(const MusicTrack& o) const {
            return gameplay == o.gameplay && index == o.index;
        }
    };

    static constexpr std::size_t kHistorySize = 32;

    // The named one-off players of the shop, chest and item screens.
    SoundPlayer coins{"CoinsSound"};
    SoundPlayer gems{"GemsSound"};
    SoundPlayer cardGet{"CardGetSound"};
    SoundPlayer bagLanding{"BagLandingSound"};
    SoundPlayer bagAvailable{"BagAvailableSound"};
    SoundPlayer bagOpen{"BagOpenSound"};
    SoundPlayer itemPurchase{"ItemPurchaseSound"};
    SoundPlayer itemEquip{"ItemEquipSound"};
    SoundPlayer itemLevelUp{"ItemLevelUpSound"};
    SoundPlayer panel{"PanelSound"};
    SoundPlayer popup{"PopupSound"};
    SoundPlayer counter{"CounterSound"};


    void awake() override;
    void onApplicationPause(bool paused) override;

    // Plays one effect of the table; any other value plays nothing but is still recorded.
    static void PlaySoundEffect(SoundEffects effect);
    // Menu music for MenuMusic, gameplay music for any other value; a request for the track
    // already playing keeps it running without a restart.
    static void PlayMusic(AmbientMusic source);
    static void Mute();
    static void Unmute();
    // Plays a named player at the effects volume after `delay` real seconds (at once when there
    // is no live manager to wait on).
    static void playSound(const SoundPlayer& audioSource, float delay = 0);
    // Applies a changed music setting to the track that is playing.
    static void refreshMusicVolume();

    // Clip names by effect; CountTime and Cheering draw one clip from their lists.
    static std::string clipFor(SoundEffects effect);
    static std::vector<std::string>& countTimeClips();
    static std::vector<std::string>& cheeringClips();
    // Music tracks by the "USER_GROUP_MUSIC" cohort; an index past the end plays entry 0.
    static std::vector<std::string>& musicMenu();
    static std::vector<std::string>& musicGameplay();
    // Every clip the manager may play (the baked sounds must hold them all).
    std::vector<std::string> allEffectClips() const;

    // What was played, oldest first, at most kHistorySize entries.
    static std::vector<PlayedEffect> recentEffects();
    static std::size_t effectsPlayed(); // total since the last clear
    static int countSince(std::size_t mark, SoundEffects effect);
    static void clearHistory();

    static bool musicPlaying();
    static MusicTrack currentMusic();
    static int musicStarts(); // how many times a track was (re)started
    static bool muted();

    // Back to the state of a new process: no history, no track, not muted (tests).
    static void resetProcessState();

private:
    static float effectsVolume();
    static float musicVolume();
    static void playNow(const std::string& clip);
    Routine playAfter(std::string clip, float delay);
};

// A ball's bounce: a thump at a volume that follows the impact speed, with a slightly varied
// pitch so repeated bounces do not sound machine-made.
class SoundEffects : public Component {
public:
    static constexpr float kMinPitch = 0.95f;
    static constexpr float kMaxPitch = 1.05f;
    static constexpr float kVolumePerSpeed = 0.07f; // full volume from 1 / 0.07 ≈ 14.3 m/s
    // Below this share of the effects volume a bounce is inaudible and is not played at all,
    // so a ball settling on the floor does not fill the mixer with silent one-shots.
    static constexpr float kInaudible = 0.02f;

    static constexpr const char* kDefaultBounce = "BounceSound";
    std::string bounce = kDefaultBounce;

    // Share of the effects volume for an impact: speed × 0.07, clamped to 0..1.
    static float bounceVolumeFactor(float impactSpeed);
    // The bounce of `ball` (its own clip when it carries a SoundEffects) for a solid contact.
    static void playBounce(const GameObject& ball, const Collision& contact);
    void playBounce(float impactSpeed) const { playBounce(bounce, impactSpeed); }
    static void playBounce(const std::string& clip, float impactSpeed);
};

} // namespace swish
