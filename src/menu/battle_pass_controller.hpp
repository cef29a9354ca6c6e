#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"

namespace swish {

class GameObject;
class Slider;
class Text;

// The battle pass's live holder, kept across scene loads: it owns the "BattlePass" season timer,
// takes the match's points, and refreshes the menu's gauge and the waiting-reward badge. Its
// state lives in the store and in the shared timer, so a newer one simply replaces it.
class BattlePassController : public Component, public SceneInstance<BattlePassController> {
public:
    // The menu gauge and its labels, and the badge shown while a reward waits.
    Ref<::swish::Slider> slider;
    Ref<Text> killsText, levelText, seasonNumberlText;
    Ref<GameObject> claimBg;

    void awake() override;

    void updateViewSlider();
    // Any gauge: full and "MAX" at the top level, else points/need and the next level's number.
    static void updateViewSlider(Slider* gauge, Text* kills, Text* level, Text* season);
    // The "BattlePass" timer's end action.
    static void endSeason();
    // The pro track for the rest of the season (what the store calls after "propass").
    static void buyBattlePass();

private:
    static void startSeasonTimer();
    static void refreshScreens();
};

// Gives the match its mission steps (`matchLinks().stepMission`).
void provideBattlePassLinks();

} // namespace swish
