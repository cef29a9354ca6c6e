#include "scenes/standing_chests.hpp"

#include "menu/standing_chest_names.hpp"
#include "menu/standing_chest_view.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"

namespace swish {
namespace {

namespace names = standing_chests;
using ui::Layout;

// Beside the game modes' buttons (660 wide, centred), inside the 1080 of the page.
constexpr float kViewX = 440, kViewY = -220, kViewW = 190, kViewH = 340;
// The pill and the ribbon keep their pictures' proportions (320 × 96 and 320 × 112); the pill's
// words start right of its stopwatch, at 96 of its 320.
constexpr float kPillY = -128, kPillH = kViewW * 96 / 320, kRibbonH = kViewW * 112 / 320;
constexpr float kPillTextLeft = kViewW * 96 / 320;
constexpr Color kInk{1.0f, 0.95f, 0.8f, 1};
constexpr Color kTrack{0.1f, 0.12f, 0.22f, 1};
constexpr Color kGoalFill{0.55f, 0.75f, 1.0f, 1};

GameObject& quietImage(GameObject& parent, const char* name, const char* sprite, Layout layout) {
    GameObject& obj = ui::makeImage(parent, name, sprite, layout);
    obj.getComponent<Image>()->raycastTarget = false;
    return obj;
}

// The goal chest's count: a display, not a control.
void makeCount(GameObject& view) {
    GameObject& bar = ui::makeSlider(view, names::slider, 0, 10, 0,
                                     Layout::at({0, kPillY + kPillH / 2 + 22}, {kViewW - 30, 18}));
    Slider& slider = *bar.getComponent<Slider>();
    slider.interactable = false;
    if (GameObject* handle = bar.findChild("Handle")) handle->setActive(false);
    if (GameObject* back = bar.findChild("Background")) {
        back->getComponent<Image>()->color = kTrack;
        back->getComponent<Image>()->raycastTarget = false;
    }
    if (GameObject* fill = bar.findChild("Fill")) fill->getComponent<Image>()->color = kGoalFill;
}

GameObject& makeChestView(GameObject& parent, const char* name, const char* title,
                          const char* closedPicture, StandingChestView::Kind kind, float x) {
    GameObject& view =
        ui::makeImage(parent, name, "", Layout::at({x, kViewY}, {kViewW, kViewH}), Color::clear());
    view.addComponent<Button>();
    ui::makeFittedLabel(view, names::title, title, 32,
                        Layout::at({0, kViewH / 2 - 24}, {kViewW - 20, 48}), kInk);
    quietImage(view, names::picture, closedPicture,
               Layout::at({0, 34}, {kViewW + 20, kViewW + 20}));
    GameObject& pill = quietImage(view, names::timer, "ChestSlot_Timer",
                                  Layout::at({0, kPillY}, {kViewW, kPillH}));
    const float right = kViewW / 2 - 10, left = -kViewW / 2 + kPillTextLeft;
    ui::makeFittedLabel(pill, names::timerText, "", 34,
                        Layout::at({(left + right) / 2, 0}, {right - left, kPillH - 8}),
                        Color::white());
    GameObject& ribbon = quietImage(view, names::openRibbon, "ChestSlot_OpenRibbon",
                                    Layout::at({0, kPillY}, {kViewW, kRibbonH}));
    ui::makeFittedLabel(ribbon, names::openText, "OPEN", 38,
                        Layout::at({0, 4}, {kViewW * 0.55f, kRibbonH - 24}), Color::white());
    ribbon.setActive(false);
    if (kind == StandingChestView::Kind::Goal) makeCount(view);
    ui::makePanel(view, names::lockedCover, Layout::fill(), Color::clear()).addComponent<Button>();
    view.addComponent<StandingChestView>().kind = kind;
    return view;
}

} // namespace

void makeStandingChests(GameObject& menuCohort) {
    BuildScope scope; // the views learn their kind before they wake
    GameObject& chests = ui::makeElement(menuCohort, names::root, Layout::fill());
    makeChestView(chests, names::freeGift, "FREE BAG", "Chest_Free_Closed",
                  StandingChestView::Kind::Free, -kViewX);
    makeChestView(chests, names::goalGift, "GOAL BAG", "Chest_Goal_Closed",
                  StandingChestView::Kind::Goal, kViewX);
}

} // namespace swish
