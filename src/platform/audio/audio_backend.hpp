#pragma once
#include <string>

namespace swish {

// What the game's sound player needs from a sound device. Clips are named, not pathed: a backend
// finds "<name>.ogg" (or ".wav") in its own folder, so content only ever deals in names.
// Volumes are 0..1; pitch 1 plays a clip as recorded.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Makes the clip ready to play; false when the folder has no such clip (warned once).
    virtual bool load(const std::string& clip) = 0;
    // Plays the clip once, overlapping whatever else is playing. Nothing plays while muted.
    virtual void playOneShot(const std::string& clip, float volume, float pitch) = 0;
    // Streams the clip as the one music track, replacing the current one.
    virtual void playMusic(const std::string& clip, bool loop, float volume) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void stopMusic() = 0;
    virtual void stopOneShots() = 0;
    // Holds every sound where it is (the app went to the background) and lets it go on.
    virtual void setPaused(bool paused) = 0;
    // Silences music and one-shots without forgetting the music volume.
    virtual void setMuted(bool muted) = 0;
    virtual bool muted() const = 0;
};

} // namespace swish
