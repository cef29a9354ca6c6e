#include "scenes/balls_page.hpp"

#include "items/ball_collection.hpp"
#include "menu/message_popup.hpp"
#include "menu/unavailable_look.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "rooms/balls_manager.hpp"
#include "rooms/balls_names.hpp"

#include <string>

namespace swish {
namespace {

namespace names = balls_screen;
using ui::Layout;

constexpr Color kCard{0.16f, 0.2f, 0.32f, 1};
constexpr Color kAccent{1.0f, 0.62f, 0.1f, 1};
constexpr Color kInk{0.1f, 0.12f, 0.2f, 1}; // words on the light rarity colours
constexpr Color kOwned{0.3f, 0.36f, 0.5f, 1};
constexpr Color kSelected{0.16f, 0.66f, 0.34f, 1};

// The cards: two columns under the header, scrolled when they run past the bottom.
constexpr float kHeaderHeight = 230, kCardW = 480, kCardH = 640, kGap = 36;
constexpr float kRim = 8, kTabH = 64;

Layout topCentre(Vec2 position, Vec2 size) {
    return {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = position, .size = size};
}

Text& shrinking(GameObject& label) {
    Text& t = *label.getComponent<Text>();
    t.shrinkToFit = true;
    return t;
}

// A plate with an icon at its left end and one line of words in the rest of it.
void iconAndWords(GameObject& plate, const char* name, const char* icon, float width,
                  float height, float fontSize, Color color) {
    const float iconSize = height * 0.62f, pad = 16;
    const float iconX = -width / 2 + pad + iconSize / 2;
    ui::makeImage(plate, "Icon", icon, Layout::at({iconX, 0}, {iconSize, iconSize}));
    const float left = iconX + iconSize / 2 + pad / 2, right = width / 2 - pad;
    shrinking(ui::makeText(plate, name, "", fontSize,
                           {.layout = Layout::at({(left + right) / 2, 0}, {right - left, height}),
                            .color = color, .bold = true}));
}

void makeHeader(GameObject& page) {
    GameObject& header = ui::makeElement(page, names::header,
                                         {.anchorMin = {0, 1}, .anchorMax = {1, 1},
                                          .pivot = {0.5f, 1}, .size = {0, kHeaderHeight}});
    // Placed from the header's top edge, so that none of them reaches down into the list.
    ui::makeButton(header, names::back, "BACK",
                   {.layout = topCentre({-360, -110}, {280, 110}), .sprite = "button_dark",
                    .fontSize = 44, .textColor = Color::white()});
    ui::makeText(header, names::title, "BALLS", 92,
                 {.layout = topCentre({0, -110}, {360, 130}), .bold = true});
    GameObject& cash = ui::makeButton(header, names::totalCash, "",
                                      {.layout = topCentre({350, -110}, {300, 100}),
                                       .sprite = "card", .color = kCard});
    iconAndWords(cash, names::cashText, "coin", 300, 100, 48, Color::white());
}

// The action row at the foot of a card: what the ball costs, or that it is the player's.
void makeCardActions(GameObject& plate, const BallRecord& ball) {
    constexpr float kY = -232, kW = 400, kH = 104;
    GameObject& price = ui::makeImage(plate, names::price, "button_orange", Layout::at({0, kY}, {kW, kH}));
    iconAndWords(price, names::priceText, "coin", kW, kH, 50, Color::white());

    GameObject& ad = ui::makeButton(plate, names::openForAd, BallsManager::watchLabel(ball.Rewards),
                                    {.layout = Layout::at({0, kY}, {kW, kH}), .sprite = "button_dark",
                                     .fontSize = 40, .textColor = Color::white()});
    if (GameObject* label = ad.findChild(ui::buttonLabel)) {
        auto& rt = *label->getComponent<RectTransform>();
        rt.anchorMin = {0.5f, 0.5f};
        rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {kW - 120, kH};
        rt.setAnchoredPosition({36, 0});
        label->getComponent<Text>()->shrinkToFit = true;
    }
    ui::makeImage(ad, "VideoIcon", "video", Layout::at({-kW / 2 + 56, 0}, {64, 64}));
    addUnavailableLook(ad, "VIDEO", messages::noVideo);
    ui::makeText(plate, names::progress, "", 32,
                 {.layout = Layout::at({0, -146}, {400, 44}), .color = kAccent, .bold = true});

    GameObject& owned = ui::makeImage(plate, names::owned, "button", Layout::at({0, kY}, {kW, kH}),
                                      kOwned);
    ui::makeText(owned, "Text", "OWNED", 44,
                 {.layout = Layout::fill(), .color = Color::white().withAlpha(0.85f), .bold = true});
    GameObject& selected = ui::makeImage(plate, names::selected, "button", Layout::at({0, kY}, {kW, kH}),
                                         kSelected);
    iconAndWords(selected, "Text", "gc_check", kW, kH, 44, Color::white());
    shrinking(*selected.findChild("Text")).text = "SELECTED";
}

void makeCard(GameObject& content, const BallRecord& ball, int index) {
    const float x = (index % 2 == 0 ? -1 : 1) * (kCardW + kGap) / 2;
    const float y = -kGap - kCardH / 2 - float(index / 2) * (kCardH + kGap);
    const Color rarity = BallsManager::rarityColor(ball.rarity);
    GameObject& card = ui::makeButton(content, names::cardPrefix + std::to_string(ball.id), "",
                                      {.layout = topCentre({x, y}, {kCardW, kCardH}),
                                       .color = Color::clear()});
    GameObject& rim = ui::makeImage(card, names::rarityBg, "button", Layout::fill(), rarity);
    GameObject& tab = ui::makeImage(rim, names::rarityTabBg, "", 
                                    Layout::at({0, kCardH / 2 - kRim - kTabH / 2}, {kCardW - 2 * kRim, kTabH}),
                                    rarity);
    ui::makeText(tab, names::rarityText, BallsManager::rarityLabel(ball.rarity), 36,
                 {.layout = Layout::fill(), .color = kInk, .bold = true});
    const float plateH = kCardH - 2 * kRim - kTabH;
    GameObject& plate = ui::makeImage(card, "Plate", "button", 
                                      Layout::at({0, -kCardH / 2 + kRim + plateH / 2}, {kCardW - 2 * kRim, plateH}),
                                      kCard);
    // Placed from the plate's middle.
    ui::makeImage(plate, names::image, ball.Image, Layout::at({0, 96}, {230, 230}));
    shrinking(ui::makeText(plate, names::cardTitle, ball.title, 52,
                           {.layout = Layout::at({0, -50}, {420, 64}), .bold = true}));
    ui::makeText(plate, names::leagueText, "LEAGUE " + std::to_string(ball.league), 32,
                 {.layout = Layout::at({0, -106}, {420, 40}), .color = Color::white().withAlpha(0.6f)});
    makeCardActions(plate, ball);
}

// The purchase dialog, hidden until a card offers its ball.
void makeBuyDialog(GameObject& page) {
    GameObject& shade = ui::makePanel(page, names::dialogsBg, Layout::fill(), ui::kModalShade);
    GameObject& dialog = ui::makeImage(shade, names::buyDialog, "button", Layout::at({0, 0}, {860, 1000}), kCard);
    GameObject& header = ui::makeElement(dialog, names::header, Layout::at({0, 410}, {860, 140}));
    ui::makeText(header, names::title, "BUY BALL", 64, {.layout = Layout::at({0, 0}, {560, 110}), .bold = true});
    ui::makeButton(header, names::closeButton, "X",
                   {.layout = Layout::at({350, 10}, {110, 110}), .sprite = "button_dark",
                    .fontSize = 56, .textColor = Color::white()});
    ui::makeImage(dialog, names::rays, "rays", Layout::at({0, 60}, {640, 640}), kAccent.withAlpha(0.55f));
    ui::makeImage(dialog, names::itemImage, "", Layout::at({0, 60}, {380, 380}));
    shrinking(ui::makeText(dialog, names::itemTitle, "", 64,
                           {.layout = Layout::at({0, -220}, {700, 90}), .bold = true}));
    GameObject& buy = ui::makeButton(dialog, names::buyButton, "",
                                     {.layout = Layout::at({0, -380}, {520, 150}), .sprite = "button_orange",
                                      .fontSize = 64, .textColor = Color::white()});
    if (GameObject* label = buy.findChild(ui::buttonLabel)) {
        auto& rt = *label->getComponent<RectTransform>();
        rt.anchorMin = {0.5f, 0.5f};
        rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {360, 130};
        rt.setAnchoredPosition({40, 0});
        label->getComponent<Text>()->shrinkToFit = true;
    }
    ui::makeImage(buy, "CoinIcon", "coin", Layout::at({-190, 0}, {90, 90}));
    dialog.setActive(false);
    shade.setActive(false);
}

} // namespace

GameObject& makeBallsPage(GameObject& parent) {
    if (BallsManager* open = BallsManager::instance()) return open->gameObject();
    GameObject& page = ui::makeImage(parent, names::panel, "menu_background", Layout::fill());
    makeHeader(page);
    GameObject& scroll = ui::makeScrollView(page, names::scroll,
                                            {.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                             .position = {0, -kHeaderHeight / 2},
                                             .size = {0, -kHeaderHeight}},
                                            false, true);
    GameObject* content = scroll.findChild(ui::scrollContent);
    const auto& balls = BallCollection::table();
    for (std::size_t i = 0; i < balls.size(); ++i) makeCard(*content, balls[i], int(i));
    const int rows = int(balls.size() + 1) / 2;
    // Held at the viewport's top at its own height, whatever the screen's.
    if (auto* rt = content->getComponent<RectTransform>()) {
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, kGap + float(rows) * (kCardH + kGap)};
    }
    makeBuyDialog(page);
    BallsManager& manager = page.addComponent<BallsManager>();
    backRuns(page, [self = manager.ref<BallsManager>()] {
        if (BallsManager* m = self.get()) m->backKey();
    });
    return page;
}

GameObject* openBallsPage() {
    GameObject* canvas = GameObject::find("Canvas");
    if (!canvas) return nullptr;
    GameObject* safe = canvas->findChild(ui::safeArea);
    return &makeBallsPage(safe ? *safe : *canvas);
}

} // namespace swish
