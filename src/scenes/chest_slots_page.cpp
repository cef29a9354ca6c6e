#include "scenes/chest_slots_page.hpp"

#include "menu/chest_info_view.hpp"
#include "menu/chest_slot_names.hpp"
#include "menu/chest_slots_view.hpp"
#include "menu/item_ui.hpp"
#include "menu/message_popup.hpp"
#include "menu/unavailable_look.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "records/item_record.hpp"
#include "rooms/rooms_links.hpp"

#include <string>

namespace swish {
namespace {

namespace names = chest_slot_names;
using ui::Layout;

constexpr Color kCard{0.16f, 0.2f, 0.32f, 1};
constexpr Color kAccent{1.0f, 0.62f, 0.1f, 1};
constexpr Color kDim = Color{1, 1, 1, 0.72f};

// A slot is its plate's art at 15/16: 240 x 300, the chest standing on the plate's floor.
constexpr float kSlotW = 240, kSlotH = 300, kSlotGap = 16, kSlotsY = -575;
// The bottom strip of a slot holds the countdown pill or the OPEN ribbon; the badge above it
// (START, or the open-now price) sits on the floor in front of the chest.
constexpr float kStripY = -112, kBadgeY = -62;

Ref<Text> textRef(Text& t) {
    return t.ref<Text>();
}

template <class T> Ref<T> refOf(GameObject& obj) {
    return obj.getComponent<T>()->template ref<T>();
}

// The stopwatch pill with the time right of its watch (the art's x 96 of 320 onward).
GameObject& timerPill(GameObject& parent, Vec2 at, float width, float fontSize, Ref<Text>& text) {
    const float height = width * 96 / 320;
    GameObject& pill =
        ui::makeImage(parent, names::timer, "ChestSlot_Timer", Layout::at(at, {width, height}));
    const float left = -width / 2 + width * 96 / 320, right = width / 2 - width * 0.06f;
    text = textRef(
        ui::makeFittedLabel(pill, names::timerText, "", fontSize,
                            Layout::at({(left + right) / 2, 0}, {right - left, height * 0.8f})));
    return pill;
}

void makeSlot(GameObject& row, int index, ChestSlotsView& view) {
    const float x = (float(index) - 1.5f) * (kSlotW + kSlotGap);
    GameObject& slot =
        ui::makeButton(row, names::slotPrefix + std::to_string(index), "",
                       {.layout = Layout::at({x, 0}, {kSlotW, kSlotH}), .color = Color::clear()});
    if (GameObject* label = slot.findChild(ui::buttonLabel)) label->setActive(false);
    slot.getComponent<Button>()->onClick.addListener([self = view.ref<ChestSlotsView>(), index] {
        if (ChestSlotsView* v = self.get()) v->press(index);
    });
    ChestSlotWidgets& w = view.slots[std::size_t(index)];
    w.button = refOf<Button>(slot);
    w.empty = ui::makeImage(slot, names::empty, "ChestSlot_Empty", Layout::fill()).ref();
    GameObject& plate = ui::makeImage(slot, names::plate, "ChestSlot_Plate", Layout::fill());
    w.plate = plate.ref();
    w.chest = refOf<Image>(ui::makeImage(plate, names::chest, "", Layout::at({0, 15}, {180, 180})));
    w.title =
        textRef(ui::makeFittedLabel(plate, names::title, "", 30, Layout::at({0, 123}, {216, 40})));
    w.league = textRef(
        ui::makeFittedLabel(plate, names::league, "", 22, Layout::at({0, 86}, {200, 28}), kDim));
    w.timer = timerPill(plate, {0, kStripY}, 220, 30, w.timerText).ref();

    GameObject& price =
        ui::makeImage(plate, names::price, "button_dark", Layout::at({0, kBadgeY}, {150, 48}));
    ui::makeImage(price, "GemIcon", "gem", Layout::at({-45, 0}, {40, 40}));
    w.priceText = textRef(
        ui::makeFittedLabel(price, names::priceText, "", 30, Layout::at({18, 0}, {84, 40})));
    w.price = price.ref();

    GameObject& start =
        ui::makeImage(plate, names::start, "button_orange", Layout::at({0, kBadgeY}, {214, 48}));
    w.startText = textRef(ui::makeFittedLabel(start, "StartText", names::startWords, 26,
                                              Layout::at({0, 1}, {196, 38})));
    w.start = start.ref();
    // Locked while another chest unlocks: the padlock hangs on the chest's corner.
    w.lock =
        ui::makeImage(plate, names::lock, "ChestSlot_Lock", Layout::at({80, 50}, {58, 58})).ref();
    w.ribbon = ui::makeImage(plate, names::ribbon, "ChestSlot_OpenRibbon",
                             Layout::at({0, kStripY + 6}, {232, 81}))
                   .ref();
}

// One line of the odds: what, how many, how likely.
ChestInfoView::OddsRow oddsRow(GameObject& table, const char* name, const std::string& label,
                               float y, Color color, const char* icon = nullptr) {
    GameObject& row = ui::makeElement(table, name, Layout::at({0, y}, {820, 64}));
    float labelX = -220, labelW = 360;
    if (icon) {
        ui::makeImage(row, "Icon", icon, Layout::at({-375, 0}, {52, 52}));
        labelX += 35, labelW -= 70;
    }
    ChestInfoView::OddsRow r;
    r.label = textRef(ui::makeFittedLabel(row, names::oddsLabel, label, 38,
                                          Layout::at({labelX, 0}, {labelW, 60}), color,
                                          TextAlign::MiddleLeft));
    r.amount = textRef(
        ui::makeFittedLabel(row, names::oddsAmount, "", 40, Layout::at({110, 0}, {260, 60})));
    r.chance =
        textRef(ui::makeFittedLabel(row, names::oddsChance, "", 40, Layout::at({325, 0}, {150, 60}),
                                    kAccent, TextAlign::MiddleRight));
    return r;
}

template <class F> void onPress(GameObject& button, const Ref<ChestInfoView>& self, F f) {
    button.getComponent<Button>()->onClick.addListener([self, f] {
        if (ChestInfoView* v = self.get()) (v->*f)();
    });
}

ui::ButtonOptions plateButton(const char* sprite, Vec2 at, Vec2 size, float font) {
    return {.layout = Layout::at(at, size),
            .sprite = sprite,
            .fontSize = font,
            .textColor = Color::white()};
}

void makeButtons(GameObject& card, ChestInfoView& info) {
    const Ref<ChestInfoView> self = info.ref<ChestInfoView>();
    constexpr float kY = -600, kPairX = ChestInfoView::kPairX;
    constexpr Vec2 kSize{380, 150};
    GameObject& start = ui::makeButton(card, names::startUnlock, "START UNLOCK",
                                       plateButton("button_orange", {-kPairX, kY}, kSize, 44));
    onPress(start, self, &ChestInfoView::startUnlocking);
    info.startUnlock = start.ref();

    GameObject& now = ui::makeButton(card, names::openNow, "",
                                     plateButton("button_dark", {kPairX, kY}, kSize, 40));
    if (GameObject* label = now.findChild(ui::buttonLabel)) label->setActive(false);
    ui::makeFittedLabel(now, "Caption", "OPEN NOW", 40, Layout::at({0, 30}, {320, 54}));
    ui::makeImage(now, "GemIcon", "gem", Layout::at({-45, -30}, {56, 56}));
    info.priceText =
        textRef(ui::makeFittedLabel(now, names::priceText, "", 44, Layout::at({47, -30}, {110, 56}),
                                    Color::white(), TextAlign::MiddleLeft));
    onPress(now, self, &ChestInfoView::openNowForGems);
    info.openNow = now.ref();

    GameObject& video = ui::makeButton(card, names::speedUp, "",
                                       plateButton("button_orange", {-kPairX, kY}, kSize, 40));
    if (GameObject* label = video.findChild(ui::buttonLabel)) label->setActive(false);
    ui::makeFittedLabel(video, "Caption", "30 MIN SOONER", 36, Layout::at({0, 30}, {330, 50}));
    ui::makeImage(video, "VideoIcon", "video", Layout::at({-60, -30}, {64, 64}));
    ui::makeFittedLabel(video, "Free", "FREE", 40, Layout::at({30, -30}, {120, 56}));
    onPress(video, self, &ChestInfoView::watchVideoForSpeedUp);
    addUnavailableLook(video, "30 MIN SOONER", messages::noVideo,
                       [] { return roomsLinks().rewardedVideoReady(); });
    info.speedUp = video.ref();

    GameObject& open = ui::makeButton(card, names::open, "OPEN",
                                      plateButton("button_orange", {0, kY}, {500, 150}, 60));
    onPress(open, self, &ChestInfoView::openReady);
    info.open = open.ref();
}

ChestInfoView& makeChestInfo(GameObject& dialogs) {
    GameObject& root = ui::makeElement(dialogs, names::info, Layout::fill());
    ChestInfoView& info = root.addComponent<ChestInfoView>();
    const Ref<ChestInfoView> self = info.ref<ChestInfoView>();
    GameObject& shade =
        ui::makeButton(root, "Shade", "", {.layout = Layout::fill(), .color = ui::kModalShade});
    if (GameObject* label = shade.findChild(ui::buttonLabel)) label->setActive(false);
    onPress(shade, self, &ChestInfoView::close);
    GameObject& card =
        ui::makeImage(root, names::card, "card", Layout::at({0, 0}, {940, 1480}), kCard);

    info.title =
        textRef(ui::makeFittedLabel(card, names::title, "", 72, Layout::at({0, 650}, {680, 100})));
    info.league = textRef(
        ui::makeFittedLabel(card, names::league, "", 40, Layout::at({0, 570}, {500, 56}), kDim));
    info.picture =
        refOf<Image>(ui::makeImage(card, names::picture, "", Layout::at({0, 370}, {340, 340})));
    info.timeCaption = textRef(ui::makeFittedLabel(card, names::timeCaption, "", 34,
                                                   Layout::at({0, 186}, {600, 48}), kDim));
    info.timer = timerPill(card, {0, 100}, 360, 48, info.timerText).ref();

    GameObject& odds = ui::makeImage(card, names::odds, "card", Layout::at({0, -195}, {860, 450}),
                                     Color::black().withAlpha(0.25f));
    const auto rarityName = [](int r) {
        static constexpr const char* kNames[] = {"COMMON CARDS", "RARE CARDS", "EPIC CARDS"};
        return std::string(kNames[r]);
    };
    info.rows[ChestInfoView::CardsRow] =
        oddsRow(odds, names::cardsRow, "CARDS", 175, Color::white());
    for (int r = 0; r < kItemRarityCount; ++r)
        info.rows[std::size_t(ChestInfoView::CommonRow + r)] =
            oddsRow(odds, names::rarityRows[r], rarityName(r), 175 - 70 * float(r + 1),
                    r == 0 ? Color::white() : ItemUI::rarityColor(r));
    info.rows[ChestInfoView::CoinsRow] =
        oddsRow(odds, names::coinsRow, "COINS", -105, Color::white(), "coin");
    info.rows[ChestInfoView::GemsRow] =
        oddsRow(odds, names::gemsRow, "GEMS", -175, Color::white(), "gem");

    info.note = ui::makeText(card, names::note, "", 34,
                             {.layout = Layout::at({0, -470}, {820, 60}), .color = kDim})
                    .getComponent<Text>()
                    ->ref<Text>();
    makeButtons(card, info);
    GameObject& close = ui::makeButton(card, names::close, "X",
                                       plateButton("button_dark", {395, 665}, {110, 110}, 56));
    onPress(close, self, &ChestInfoView::close);
    backPresses(root, &close);
    root.setActive(false);
    return info;
}

} // namespace

void makeChestSlots(GameObject& cohort, GameObject& dialogs) {
    GameObject& row = ui::makeElement(
        cohort, names::slots, Layout::at({0, kSlotsY}, {4 * kSlotW + 3 * kSlotGap, kSlotH}));
    ChestSlotsView& view = row.addComponent<ChestSlotsView>();
    for (int i = 0; i < ChestSlotsView::kSlotCount; ++i)
        makeSlot(row, i, view);
    ChestInfoView& info = makeChestInfo(dialogs);
    view.info = info.ref<ChestInfoView>();
    info.onChanged = [self = view.ref<ChestSlotsView>()] {
        if (ChestSlotsView* v = self.get()) v->refresh();
    };
    info.videoReady = [] { return roomsLinks().rewardedVideoReady(); };
    info.showVideo = [](const std::string& placement, std::function<void()> reward) {
        roomsLinks().showRewardedVideo(placement, std::move(reward));
    };
}

} // namespace swish
