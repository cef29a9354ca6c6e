#include "scenes/battle_pass_page.hpp"

#include "battlepass/battle_pass.hpp"
#include "chests/gift_rarity.hpp"
#include "content/battle_pass_content.hpp"
#include "menu/battle_pass_controller.hpp"
#include "menu/battle_pass_item.hpp"
#include "menu/battle_pass_names.hpp"
#include "menu/battle_pass_popup.hpp"
#include "menu/menu_manager.hpp"
#include "menu/menu_screen_names.hpp"
#include "menu/tools.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"

#include <string>

namespace swish {
namespace {

namespace names = battle_pass_screen;
using ui::Layout;

constexpr Color kCard{0.16f, 0.2f, 0.32f, 1};
constexpr Color kAccent{1.0f, 0.62f, 0.1f, 1};
constexpr Color kPro{0.55f, 0.35f, 0.95f, 1};
constexpr float kRow = BattlePassPopup::kRowHeight;
constexpr float kHeaderRow = 110;
// Across a row: the level's badge, then the free and the pro reward.
constexpr float kBadgeX = -380, kFreeX = -95, kPaidX = 270, kRewardW = 340, kRewardH = 256;

Slider& gaugeBar(GameObject& parent, Layout layout) {
    GameObject& bar = ui::makeSlider(parent, names::slider, 0, 1, 0, layout);
    Slider& slider = *bar.getComponent<Slider>();
    slider.interactable = false;
    bar.findChild("Background")->getComponent<Image>()->color = Color::white().withAlpha(0.15f);
    bar.findChild("Fill")->getComponent<Image>()->color = kAccent;
    bar.findChild("Handle")->setActive(false);
    return slider;
}

// What a reward shows: its picture and its amount or name.
std::string rewardPicture(const BattlePassReward& r) {
    if (r.rewardId == kBattlePassGemsReward) return "gem";
    if (r.rewardId == kBattlePassCoinsReward) return "coin";
    if (r.rewardId == 13) return "Chest_Free_Closed";
    if (r.rewardId == 14) return "Chest_Goal_Closed";
    return giftPictureName(r.rewardId - 10, ChestLook::Closed);
}

std::string rewardCaption(const BattlePassReward& r) {
    if (r.rewardId == kBattlePassGemsReward || r.rewardId == kBattlePassCoinsReward)
        return Tools::getToString(r.count);
    if (r.rewardId == 13) return "FREE BAG";
    if (r.rewardId == 14) return "GOAL BAG";
    return giftTitle(r.rewardId - 10);
}

void makeReward(GameObject& row, const char* name, bool paid, int level) {
    GameObject& plate =
        ui::makeButton(row, name, "",
                       {.layout = Layout::at({paid ? kPaidX : kFreeX, 0}, {kRewardW, kRewardH}),
                        .sprite = "card",
                        .color = paid ? kPro.withAlpha(0.55f) : Color::black().withAlpha(0.3f)});
    BattlePassItem& item = plate.addComponent<BattlePassItem>();
    item.paid = paid;
    item.id = level;
    item.button = plate.getComponent<Button>()->ref<Button>();
    plate.getComponent<Button>()->onClick.addListener([self = item.ref<BattlePassItem>()] {
        if (BattlePassItem* i = self.get()) i->clickClaim();
    });
    const BattlePassReward* reward =
        BattlePass::reward(paid ? PassTrack::Pro : PassTrack::Free, level);
    if (reward) {
        ui::makeImage(plate, names::rewardIcon, rewardPicture(*reward),
                      Layout::at({0, 56}, {120, 120}));
        ui::makeFittedLabel(plate, names::rewardCount, rewardCaption(*reward), 38,
                            Layout::at({0, -30}, {kRewardW - 40, 50}));
    }
    // The pro rewards stay in sight while locked, so the player sees what the pro track holds.
    GameObject& lock =
        ui::makePanel(plate, names::lockGO, Layout::fill(), Color::black().withAlpha(0.55f));
    ui::makeImage(lock, "LockIcon", "lock", Layout::at({-50, -92}, {56, 56}));
    ui::makeFittedLabel(lock, "Label", "PRO", 40, Layout::at({30, -92}, {100, 56}), kAccent);
    lock.setActive(false);
    item.lockGO = lock.ref();
    GameObject& checked =
        ui::makePanel(plate, names::checkedGO, Layout::fill(), Color::black().withAlpha(0.45f));
    ui::makeImage(checked, "Mark", "gc_check", Layout::at({0, 56}, {100, 100}));
    ui::makeFittedLabel(checked, "Label", "CLAIMED", 36, Layout::at({0, -92}, {kRewardW - 40, 50}));
    checked.setActive(false);
    item.checkedGO = checked.ref();
    GameObject& claim =
        ui::makeImage(plate, names::claim, "button_orange", Layout::at({0, -92}, {220, 64}));
    ui::makeFittedLabel(claim, "Label", "CLAIM", 36, Layout::at({0, 0}, {190, 52}));
    claim.setActive(false);
    item.claim = claim.ref();
}

void makeLevelRow(GameObject& content, int level) {
    GameObject& row =
        ui::makeElement(content, names::levelRowPrefix + std::to_string(level),
                        {.anchorMin = {0.5f, 1},
                         .anchorMax = {0.5f, 1},
                         .position = {0, -(kHeaderRow + kRow * float(level) + kRow / 2)},
                         .size = {900, kRow}});
    GameObject& badge = ui::makeImage(row, names::levelBadge, "gc_circle",
                                      Layout::at({kBadgeX, 0}, {110, 110}), kAccent);
    Text& number = ui::makeFittedLabel(badge, names::levelText, std::to_string(level), 48,
                                       Layout::at({0, 0}, {90, 70}));
    makeReward(row, names::freeItem, false, level);
    makeReward(row, names::paidItem, true, level);
    // The free reward keeps the row's number, and hides its badge at level 0.
    row.findChild(names::freeItem)->getComponent<BattlePassItem>()->levelText = number.ref<Text>();
}

void makeTrack(GameObject& page, BattlePassPopup& popup) {
    constexpr float kTop = 370, kBottom = -760; // below the header, above the bottom bar
    GameObject& scroll = ui::makeScrollView(
        page, names::track, Layout::at({0, (kTop + kBottom) / 2}, {1000, kTop - kBottom}), false,
        true);
    GameObject& content = *scroll.findChild(ui::scrollContent);
    const float height = kHeaderRow + kRow * float(kBattlePassMaxLevel + 1);
    content.getComponent<RectTransform>()->sizeDelta.y = height - (kTop - kBottom);
    // The strip along the levels reached, drawn under the rows.
    GameObject& strip = ui::makeImage(content, names::claimedBg, "",
                                      {.anchorMin = {0.5f, 1},
                                       .anchorMax = {0.5f, 1},
                                       .pivot = {0.5f, 1},
                                       .position = {kBadgeX, -kHeaderRow},
                                       .size = {24, kRow / 2}},
                                      kAccent);
    popup.claimedBg = strip.ref();
    GameObject& captions = ui::makeElement(content, names::trackHeader,
                                           {.anchorMin = {0.5f, 1},
                                            .anchorMax = {0.5f, 1},
                                            .position = {0, -kHeaderRow / 2},
                                            .size = {900, kHeaderRow}});
    ui::makeFittedLabel(captions, "FreeCaption", "FREE", 48,
                        Layout::at({kFreeX, 0}, {kRewardW, 70}));
    ui::makeFittedLabel(captions, "ProCaption", "PRO", 48, Layout::at({kPaidX, 0}, {kRewardW, 70}),
                        kAccent);
    for (int level = 0; level <= kBattlePassMaxLevel; ++level)
        makeLevelRow(content, level);
    popup.content = content.ref();
    popup.scroll = scroll.getComponent<ScrollRect>()->ref<ScrollRect>();
}

void makeHeader(GameObject& page, BattlePassPopup& popup) {
    GameObject& header =
        ui::makeImage(page, names::header, "card", Layout::at({0, 505}, {1000, 230}), kCard);
    popup.seasonNumberlText = ui::makeFittedLabel(header, names::seasonText, "", 44,
                                                  Layout::at({-250, 80}, {420, 60}), kAccent)
                                  .ref<Text>();
    popup.timerText =
        ui::makeFittedLabel(header, names::timerText, "", 40, Layout::at({250, 80}, {420, 60}))
            .ref<Text>();
    GameObject& badge = ui::makeImage(header, "LevelBadge", "gc_circle",
                                      Layout::at({-400, -40}, {130, 130}), kAccent);
    popup.levelText =
        ui::makeFittedLabel(badge, names::levelText, "", 48, Layout::at({0, 0}, {110, 70}))
            .ref<Text>();
    popup.slider = gaugeBar(header, Layout::at({-110, -40}, {400, 40})).ref<Slider>();
    popup.killsText =
        ui::makeFittedLabel(header, names::killsText, "", 34, Layout::at({-110, 10}, {400, 50}))
            .ref<Text>();
    GameObject& buy = ui::makeButton(header, names::activateButton, "UNLOCK PRO",
                                     {.layout = Layout::at({320, -40}, {320, 110}),
                                      .sprite = "button_orange",
                                      .fontSize = 38,
                                      .textColor = Color::white()});
    buy.getComponent<Button>()->onClick.addListener([self = popup.ref<BattlePassPopup>()] {
        if (BattlePassPopup* p = self.get()) p->buyPro();
    });
    popup.activateButton = buy.ref();
}

// The labels of the menu's gauge, which the menu scene builds as a bare bar.
void dressMenuGauge(MenuManager& menu, BattlePassController& controller) {
    Slider* bar = menu.Slider.get();
    if (!bar) return;
    GameObject& gauge = bar->gameObject();
    GameObject& holder = *gauge.parent();
    auto* rt = gauge.getComponent<RectTransform>();
    rt->setAnchoredPosition({40, 405});
    rt->sizeDelta = {440, 30};
    gauge.findChild("Background")->getComponent<Image>()->color = Color::black().withAlpha(0.4f);
    gauge.findChild("Fill")->getComponent<Image>()->color = kAccent;
    GameObject& badge = ui::makeImage(holder, names::gaugeLevelBadge, "gc_circle",
                                      Layout::at({-230, 405}, {84, 84}), kAccent);
    controller.levelText =
        ui::makeFittedLabel(badge, names::gaugeLevelText, "", 38, Layout::at({0, 0}, {76, 56}))
            .ref<Text>();
    controller.seasonNumberlText = ui::makeFittedLabel(holder, names::gaugeSeasonText, "", 30,
                                                       Layout::at({-60, 448}, {240, 40}))
                                       .ref<Text>();
    controller.killsText = ui::makeFittedLabel(holder, names::gaugeKillsText, "", 30,
                                               Layout::at({170, 448}, {180, 40}))
                               .ref<Text>();
    controller.slider = bar->ref<Slider>();
    gauge.setActive(true);
}

} // namespace

GameObject& makeBattlePassPage(GameObject& pages) {
    GameObject& page =
        ui::makeImage(pages, menu_screen::battlePassPanel, "menu_background", Layout::fill());
    ui::makeText(page, "Title", "BATTLE PASS", 96,
                 {.layout = Layout::at({0, 700}, {900, 130}), .bold = true});
    page.setActive(false);
    BattlePassPopup& popup = page.addComponent<BattlePassPopup>();
    makeHeader(page, popup);
    makeTrack(page, popup);
    return page;
}

void makeBattlePassController(MenuManager& menu) {
    GameObject& holder = GameObject::create(names::controller);
    BattlePassController& controller = holder.addComponent<BattlePassController>();
    dressMenuGauge(menu, controller);
    if (GameObject* bottom = menu.BottomPanel.get())
        if (GameObject* tab = bottom->findChild(menu_screen::battlePassTab)) {
            // A picture, so a press on the dot still opens the tab.
            GameObject& dot = ui::makePicture(*tab, names::claimBadge, "gc_circle",
                                              {.anchorMin = {1, 1},
                                               .anchorMax = {1, 1},
                                               .position = {-30, -30},
                                               .size = {44, 44}},
                                              Color::red())
                                  .gameObject();
            dot.setActive(false);
            controller.claimBg = dot.ref();
        }
}

} // namespace swish
