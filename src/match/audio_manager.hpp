#pragma once
#include "platform/core/component.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace swish {

// The game's one sound gateway. Screens ask for effects and music by name; until the mixer
// backend is attached, every request is resolved to the clip it would play and kept in a short
// history, so tests and the drive protocol can see what the player would have heard.
class AudioManager : public Component {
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
        bool operator==(const MusicTrack& o) const {
            return gameplay == o.gameplay && index == o.index;
        }
    };

    static constexpr std::size_t kHistorySize = 32;

    static AudioManager* instance();

    void awake() override;
    void onDestroy() override;

    // Plays one effect of the table; any other value plays nothing but is still recorded.
    static void PlaySoundEffect(SoundEffects effect);
    // Menu music for MenuMusic, gameplay music for any other value; a request for the track
    // already playing keeps it running without a restart.
    static void PlayMusic(AmbientMusic source);
    static void Mute();
    static void Unmute();

    // Clip names by effect; CountTime and Cheering draw one clip from their lists.
    static std::string clipFor(SoundEffects effect);
    static std::vector<std::string>& countTimeClips();
    static std::vector<std::string>& cheeringClips();

    // What was played, oldest first, at most kHistorySize entries.
    static std::vector<PlayedEffect> recentEffects();
    static std::size_t effectsPlayed(); // total since the last clear
    static int countSince(std::size_t mark, SoundEffects effect);
    static void clearHistory();

    static bool musicPlaying();
    static MusicTrack currentMusic();
    static int musicStarts(); // how many times a track was (re)started
    static bool muted();

private:
    static float effectsVolume();
    static float musicVolume();
};

} // namespace swish
