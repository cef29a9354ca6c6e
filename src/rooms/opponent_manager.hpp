#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "records/fake_player.hpp"

#include <optional>
#include <vector>

namespace swish {

class GameObject;
class Image;
class Text;

// The opponent search screen: pretends to look for an online player for two to four seconds,
// then names a made-up player (or the guest) as the rival and starts the room's court.
class OpponentManager : public Component, public SceneInstance<OpponentManager> {
public:
    // The chosen rival: an index into the fake player list, or -1 for the guest. Read by the
    // match, the result screen and the match save.
    static inline int indexFakePlayer = -1;

    Ref<Image> BlackEffect;
    Ref<Image> SceneImage; // its first child shows the room's title picture
    Ref<Text> Awards;
    Ref<Image> UserPhoto;
    Ref<Text> PlayerName;
    Ref<Image> RivalPhoto;
    Ref<Text> RivalName;
    Ref<GameObject> Mask; // the search animation; its child "Image" scrolls

    // The scrolling strip's faces: it moves by ten spacings and starts again, so the last face
    // repeats the first and the jump back cannot be seen.
    static constexpr int kSearchStripFaces = 11;
    static constexpr float kSearchStripFaceSpacing = 288;

    bool findDone = false;
    int searchSeconds = 0; // drawn at start

    void awake() override;
    void start() override;

    void PlayAudioFinding();
    // Draws the rival: the guest on one side of a fair coin or when `players` is empty,
    // else a uniform index into `players`. Returns the index (-1 = guest).
    static int drawRival(const std::vector<FakePlayer>& players);
    // The fake player chosen for the current match, nullopt for the guest.
    static std::optional<FakePlayer> currentFakeRival();

private:
    Routine search();
    Routine findingSound();
    void findRival();
    void fillSearchStrip(GameObject& strip, const std::vector<FakePlayer>& players);
};

} // namespace swish
