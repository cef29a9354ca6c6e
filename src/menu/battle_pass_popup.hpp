#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"

namespace swish {

class GameObject;
class ScrollRect;
class Slider;
class Text;

// The battle-pass page: the season and its countdown, the gauge, the way to the pro track and
// the rows of the 21 levels with their free and pro rewards.
class BattlePassPopup : public Component, public SceneInstance<BattlePassPopup> {
public:
    static constexpr float kRowHeight = 280;

    Ref<GameObject> activateButton;
    Ref<Text> timerText, killsText, levelText, seasonNumberlText;
    Ref<::swish::Slider> slider;
    Ref<GameObject> claimedBg;
    Ref<GameObject> content; // the rows; row 0 is the tracks' captions, row n + 1 level n
    Ref<ScrollRect> scroll;

    void awake() override { claimInstance(); }
    void onEnable() override;
    void update() override;

    // Everything drawn again from the store: the gauge, the pro button, every reward.
    void refresh();
    // What the pro button does: the store's purchase, or a message while there is no store.
    void buyPro();
    // "ENDS IN 5d 3h": never a negative time, whatever the clock did.
    static std::string timeLeftText();

private:
    void scrollToLevel(int level);
};

} // namespace swish
