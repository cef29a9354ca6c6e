#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"

#include <array>
#include <string>
#include <vector>

namespace swish {

class GameObject;
class Text;
class Image;
class Slider;
class UILine;
class Item;
class ItemList;
class WaterDrinks;
struct ItemRecord;

// ---- rules of the screen, free of any scene ------------------------------------------------

namespace gameplay_screen {

inline constexpr int kBestSignal = 3;
inline constexpr int kNoIcon = -1;
inline constexpr int kLostSignalIcon = 0; // the worst level's icon

// The rival's simulated signal for one draw u in [0, 1]: profile 0 is the weak-link rival, any
// other profile is a steady one.
int rivalSignalLevel(int profile, float u);
// The child of a signal icon set shown for a level; kNoIcon for the best level.
int rivalSignalIcon(int level);
// The player's icon for a measured network delay in milliseconds; a negative delay (the last
// probe went unanswered) shows the worst icon.
int playerSignalIcon(int delayMs);
// The share of the full stamina bar a drink of this rarity refills (0.4, 0.7 or 1), and the
// same as the whole percentage shown to the player.
float waterRefillShare(int rarity);
int waterRefillPercent(int rarity);
// The pre-start title for a drink from the second stage on.
std::string waterTitle(const ItemRecord& water);

} // namespace gameplay_screen

// The match screen: names, pictures, scores, the clock, banner, pause and black overlay (driven
// by the match controller through the elements it binds), and what the screen does on its own:
// the pre-start panel's entrance and exit, the water picker, the signal icons and their
// simulation, the wind icon, the stamina bars, the luck panel, the silver marker row and the
// drawing of the aim line. One per match scene, on its "Canvas".
class GameplayCanvas : public Component, public SceneInstance<GameplayCanvas> {
public:

    // Where the drinks come from; the inventory's list unless a test gives its own.
    const ItemList* itemList = nullptr;

    // The signal profile of this match's rival (drawn at start); -1 while no signal is shown.
    int rivalSignalProfile() const { return rivalProfile_; }
    bool signalsShown() const { return signalsOn_; }
    // The drink the picker has chosen, and the cells in the order they are shown.
    const Item* currentWater() const;
    const std::vector<std::string>& waterCells() const { return cellIds_; }

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    void pauseDialog();
    void showPreStart();
    void hidePreStart();
    void updateViewWaterContent();
    // Water drinks: spend one card of the equipped drink; equip the first drink when the
    // equipped one has no cards left.
    void spendWaterCard();
    void ensureWaterEquipped();
    void itemClick();
    // A water cell was tapped: a pickable drink becomes current, is equipped and shown.
    void pickWater(const std::string& itemId);

    // One step of each signal routine (public so the screen can be checked without waiting).
    void rivalSignalStep();
    void playerSignalStep();

private:
    void bindElements();
    void showIcon(const Ref<GameObject>& set, int child);
    void hideTopPanels();
    void fillMissingPictures();
    void dressAimLine(GameObject& line);
    void followAimLine();
    void rebuildWaterCells();
    void makeWaterCell(GameObject& content, const Item& water, int slot);
    void setStaminaBar(const Ref<Slider>& bar, float share);
    void swingWind();
    const ItemList& items() const;
    WaterDrinks drinks() const;
    Routine rivalSignalRoutine();
    Routine playerSignalRoutine();

    Ref<GameObject> scorePanel_, timerPanel_;
    Ref<Image> playerImage_, rivalImage_;
    Ref<GameObject> wifiPlayer_, wifiRival_, windImage_;
    Ref<GameObject> preStart_, preStartBg_, stagePanel_, waterPanel_, waterContent_;
    Ref<Text> timerPrestartText_, waterTitleText_;
    Ref<Slider> playerStamina_, rivalStamina_;
    Ref<GameObject> silverRow_;
    Ref<GameObject> aimStart_, aimEnd_;
    Ref<UILine> aimStroke_;

    // Ids, not records: the catalogue may reload its records under the screen.
    std::string currentId_;
    std::vector<std::string> cellIds_;
    int rivalProfile_ = -1;
    bool signalsOn_ = false;
    float windClock_ = 0;
};

} // namespace swish
