#include "scenes/divisions_page.hpp"

#include "leagues/divisions_controller.hpp"
#include "menu/divisions_host.hpp"
#include "menu/divisions_names.hpp"
#include "menu/divisions_panel.hpp"
#include "menu/divisions_popup.hpp"
#include "menu/menu_screen_names.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/game_data.hpp"
#include "rooms/fake_avatars.hpp"

namespace swish {
namespace {

namespace names = divisions_screen;
using ui::Layout;

constexpr Color kCard{0.16f, 0.2f, 0.32f, 1};
constexpr Color kAccent{1.0f, 0.62f, 0.1f, 1};
constexpr float kWidth = 940, kRowWidth = 900;

// A plate in two colours, the upper one over the whole plate and the lower one over its lower
// half, so a division reads as its gradient.
GameObject& gradientPlate(GameObject& parent, Layout layout) {
    // Plain quads: a tinted sprite would darken the division's own colours.
    GameObject& bg = ui::makeImage(parent, names::headerBg, "", layout);
    ui::makeImage(bg, names::headerLower, "",
                  {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .pivot = {0.5f, 0},
                   .size = {0, 0}});
    return bg;
}

Text& shrinking(GameObject& text) {
    Text& t = *text.getComponent<Text>();
    t.shrinkToFit = true;
    return t;
}

Layout rowAt(float top, float height) {
    return {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
            .position = {0, -top}, .size = {kRowWidth, height}};
}

void makeRow(GameObject& content, int index, float top) {
    constexpr float h = DivisionsPanel::kRowHeight;
    GameObject& row = ui::makeElement(content, names::rowPrefix + std::to_string(index),
                                      rowAt(top, h));
    // A plain plate, so the player's own colour reads at its full strength.
    ui::makeImage(row, names::rowBg, "", Layout::fill(), kCard);
    GameObject& rank = ui::makeElement(row, names::rank, Layout::at({-385, 0}, {110, h}));
    shrinking(ui::makeText(rank, "Text", "", 44, {.layout = Layout::fill(), .bold = true}));
    GameObject& prize = ui::makeImage(rank, "Prize", "Division_Prize", Layout::at({0, 0}, {96, 96}));
    shrinking(ui::makeText(prize, "Text", "", 36,
                           {.layout = Layout::at({0, -12}, {56, 44}), .color = Color{0.25f, 0.14f, 0, 1},
                            .bold = true}));
    GameObject& avatar = ui::makeElement(row, "Avatar", Layout::at({-262, 0}, {90, 90}));
    ui::makeImage(avatar, "AvatarImage", "NoAvatar", Layout::fill());
    shrinking(ui::makeText(row, names::playerText, "", 44,
                           {.layout = Layout::at({-20, 0}, {360, 80}),
                            .alignment = TextAlign::MiddleLeft, .bold = true}));
    ui::makeImage(row, "CoinIcon", "coin", Layout::at({205, 0}, {56, 56}));
    shrinking(ui::makeText(row, names::coinsText, "", 42,
                           {.layout = Layout::at({330, 0}, {180, 80}),
                            .alignment = TextAlign::MiddleRight, .bold = true}));
}

void makeZone(GameObject& content, const char* name, const char* label, Color color, float top) {
    GameObject& zone = ui::makePanel(content, name, rowAt(top, DivisionsPanel::kZoneHeight),
                                     color.withAlpha(0.35f));
    // White words: the zone's own colour on its tinted band did not stand out from it.
    ui::makeText(zone, "Text", label, 34,
                 {.layout = Layout::fill(), .color = Color::white(), .bold = true});
}

// The table: rows at their places, the promotion line after place 15, the demotion line after
// place 40.
Ref<RectTransform> makeTable(GameObject& page, float& viewportHeight) {
    constexpr float kTop = 300, kBottom = -760;
    viewportHeight = kTop - kBottom;
    GameObject& scroll = ui::makeScrollView(page, names::table,
                                            Layout::at({0, (kTop + kBottom) / 2},
                                                       {kWidth, viewportHeight}),
                                            false, true);
    GameObject* content = scroll.findChild(ui::scrollContent);
    for (int i = 0; i < DivisionsController::kRivalCount; ++i) {
        makeRow(*content, i, DivisionsPanel::scrollOffset(i));
        if (i == DivisionsController::kPromotedPlaces - 1)
            makeZone(*content, names::promotionZone, "PROMOTION ZONE", Color::green(),
                     DivisionsPanel::scrollOffset(i) + DivisionsPanel::kRowHeight +
                         DivisionsPanel::kRowGap);
        if (i == DivisionsController::kFirstDemotedPlace - 2)
            makeZone(*content, names::demotionZone, "DEMOTION ZONE", Color{1, 0.35f, 0.3f, 1},
                     DivisionsPanel::scrollOffset(i) + DivisionsPanel::kRowHeight +
                         DivisionsPanel::kRowGap);
    }
    const float height = DivisionsPanel::scrollOffset(DivisionsController::kRivalCount - 1) +
                         DivisionsPanel::kRowHeight;
    auto* rt = content->getComponent<RectTransform>();
    rt->sizeDelta.y = std::max(0.0f, height - viewportHeight);
    return rt->ref<RectTransform>();
}

void makeHeader(GameObject& page, DivisionsPanel& panel) {
    GameObject& header = ui::makeElement(page, names::header, Layout::at({0, 520}, {kRowWidth, 200}));
    gradientPlate(header, Layout::fill());
    ui::makeImage(header, names::badge, "Division_0", Layout::at({-350, 0}, {170, 170}));
    shrinking(ui::makeText(header, names::title, "", 64,
                           {.layout = Layout::at({60, 38}, {560, 90}),
                            .alignment = TextAlign::MiddleLeft, .bold = true}));
    shrinking(ui::makeText(header, names::bonus, "", 34,
                           {.layout = Layout::at({60, -42}, {560, 60}),
                            .alignment = TextAlign::MiddleLeft,
                            .color = Color::white().withAlpha(0.85f)}));
    ui::makeButton(header, names::infoButton, "i",
                   {.layout = Layout::at({385, 0}, {100, 100}), .sprite = "button_dark",
                    .fontSize = 56, .textColor = Color::white(),
                    .onClick = [self = panel.ref<DivisionsPanel>()] {
                        if (DivisionsPanel* p = self.get()) p->openResult();
                    }});

    GameObject& season = ui::makeElement(page, names::seasonView, Layout::at({0, 370}, {kRowWidth, 90}));
    panel.timerText = shrinking(ui::makeText(season, names::timerText, "", 48,
                                             {.layout = Layout::fill(), .color = kAccent,
                                              .bold = true}))
                          .ref<Text>();
    panel.divisionGOs = season.ref();
    GameObject& over = ui::makeElement(page, names::resultView, Layout::at({0, 370}, {kRowWidth, 110}));
    ui::makeButton(over, names::resultButton, "SEASON OVER: SEE RESULT",
                   {.layout = Layout::fill(), .sprite = "button_orange", .fontSize = 46,
                    .textColor = Color::white(),
                    .onClick = [self = panel.ref<DivisionsPanel>()] {
                        if (DivisionsPanel* p = self.get()) p->openResult();
                    }});
    over.setActive(false);
    panel.resultGOs = over.ref();
}

GameObject& makePopupRow(GameObject& content, int index) {
    constexpr float h = DivisionsPopup::kRowHeight;
    GameObject& row = ui::makeElement(content, names::popupRowPrefix + std::to_string(index),
                                      rowAt(float(index) * (h + DivisionsPopup::kRowGap), h));
    row.getComponent<RectTransform>()->sizeDelta.x = 820;
    gradientPlate(row, Layout::fill());
    ui::makeImage(row, names::badge, "Division_0", Layout::at({-330, 0}, {120, 120}));
    shrinking(ui::makeText(row, names::title, "", 48,
                           {.layout = Layout::at({-40, 22}, {400, 70}),
                            .alignment = TextAlign::MiddleLeft, .bold = true}));
    shrinking(ui::makeText(row, names::percentText, "", 48,
                           {.layout = Layout::at({320, 0}, {140, 70}),
                            .alignment = TextAlign::MiddleRight, .bold = true}));
    GameObject& active = ui::makeElement(row, names::active, Layout::fill());
    ui::makeImage(active, "Frame", "card", Layout::at({0, 0}, {830, h + 10}),
                  kAccent.withAlpha(0.5f));

    shrinking(ui::makeText(active, "PositionText", "", 32,
                           {.layout = Layout::at({-40, -32}, {400, 50}),
                            .alignment = TextAlign::MiddleLeft, .bold = true}));
    // The badge and the words go over the player's frame, so that its division reads the
    // clearest of all rather than dimmed by it.
    for (const char* name : {names::badge, names::title, names::percentText}) {
        GameObject* part = row.findChild(name);
        part->setParent(nullptr);
        part->setParent(&row);
    }
    ui::makePanel(row, names::inactive, Layout::fill(), Color::black().withAlpha(0.25f));
    return row;
}

void makePopup(GameObject& dialogs) {
    GameObject& shade = ui::makePanel(dialogs, names::popupShade, Layout::fill(), ui::kModalShade);
    shade.setActive(false);
    GameObject& card = ui::makeImage(dialogs, names::popup, "card",
                                     Layout::at({0, 0}, {960, 1500}), kCard);
    DivisionsPopup& popup = card.addComponent<DivisionsPopup>();
    popup.shade = shade.ref();
    popup.title = shrinking(ui::makeText(card, names::popupTitle, "DIVISIONS", 80,
                                         {.layout = Layout::at({0, 650}, {760, 120}),
                                          .bold = true}))
                      .ref<Text>();
    constexpr float kTop = 560, kBottom = -540;
    popup.viewportHeight = kTop - kBottom;
    GameObject& scroll = ui::makeScrollView(card, names::popupList,
                                            Layout::at({0, (kTop + kBottom) / 2},
                                                       {880, popup.viewportHeight}),
                                            false, true);
    GameObject* content = scroll.findChild(ui::scrollContent);
    const int count = DivisionsController::divisionCount();
    for (int i = 0; i < count; ++i) popup.rows.push_back(makePopupRow(*content, i).ref());
    const float height = float(count) * (DivisionsPopup::kRowHeight + DivisionsPopup::kRowGap);
    content->getComponent<RectTransform>()->sizeDelta.y =
        std::max(0.0f, height - popup.viewportHeight);
    popup.listContent = content->getComponent<RectTransform>()->ref<RectTransform>();
    GameObject& close = ui::makeButton(card, names::closeButton, "CLOSE",
                                       {.layout = Layout::at({0, -640}, {560, 140}),
                                        .sprite = "button_orange", .fontSize = 60,
                                        .textColor = Color::white(),
                                        .onClick = [self = popup.ref<DivisionsPopup>()] {
                                            if (DivisionsPopup* p = self.get()) p->hidePopup();
                                        }});
    popup.closeLabel = close.findChild(ui::buttonLabel)->getComponent<Text>()->ref<Text>();
    backPresses(card, &close);
    card.setActive(false);
}

} // namespace

void makeDivisionsScreens(GameObject& page, GameObject& dialogs, GameObject& tab) {
    DivisionsPanel& panel = page.addComponent<DivisionsPanel>();
    panel.youBgColor = kAccent;
    panel.youTextColor = Color::white();
    panel.rivalBgColor = Color{0.22f, 0.28f, 0.44f, 1};
    panel.rivalTextColor = Color::white();
    DivisionsHost& host = GameObject::create("DivisionsController").addComponent<DivisionsHost>();
    host.page = page.ref();
    host.tab = tab.ref();
    host.fakePlayers = [] {
        GameData* data = GameData::instance();
        if (!data) return std::vector<FakePlayer>{};
        ensureFakePlayers(*data);
        return data->listPlayerFake;
    };
    makeHeader(page, panel);
    panel.tableContent = makeTable(page, panel.viewportHeight);
    makePopup(dialogs);
    panel.popup = dialogs.findChild(names::popup)->getComponent<DivisionsPopup>()->ref<DivisionsPopup>();
}

} // namespace swish
