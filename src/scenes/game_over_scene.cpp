#include "scenes/game_over_scene.hpp"

#include "match/game_over_controller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"

namespace swish {
namespace {

using ui::Layout;

Ref<Image> image(GameObject& obj) { return obj.getComponent<Image>()->ref<Image>(); }
Ref<Text> text(GameObject& obj) { return obj.getComponent<Text>()->ref<Text>(); }

template <class F> void onClick(GameObject& obj, F f) {
    obj.getComponent<Button>()->onClick.addListener([] {
        if (GameOverController* c = GameOverController::instance) F{}(*c);
    });
    (void)f;
}

GameObject& ballCard(GameObject& parent, const char* name, Vec2 at) {
    GameObject& card = ui::makeElement(parent, name, Layout::at(at, {300, 200}));
    ui::makeText(card, "BallText", "", 36, {.layout = Layout::at({0, -80}, {300, 60})});
    ui::makeImage(card, "BallImage", "", Layout::at({0, 20}, {140, 140}));
    return card;
}

} // namespace

void buildGameOverScene() {
    GameObject& canvas = ui::makeCanvas("Canvas");
    ui::makeImage(canvas, "Background", "menu_background", Layout::fill());
    GameOverController& c = GameObject::create("GameOverController").addComponent<GameOverController>();
    constexpr Color kAccent{1.0f, 0.62f, 0.1f, 1};

    GameObject& room = ui::makeElement(canvas, "RoomPicture", Layout::at({0, 760}, {800, 200}));
    c.TitleImage = image(ui::makeImage(room, "TitleImage", "", Layout::fill()));
    GameObject& user = ui::makeImage(canvas, "UserPhoto", "UserAvatar", Layout::at({-270, 380}, {300, 300}));
    ui::makeImage(user, "Shine", "", Layout::at({0, 0}, {380, 380}), kAccent.withAlpha(0.12f));
    c.UserPhoto = image(user);
    c.RivalPhoto = image(ui::makeImage(canvas, "RivalPhoto", "NoAvatar", Layout::at({270, 380}, {300, 300})));
    c.PlayerName = text(ui::makeText(canvas, "PlayerName", "", 44, {.layout = Layout::at({-270, 180}, {440, 80})}));
    c.RivalName = text(ui::makeText(canvas, "RivalName", "", 44, {.layout = Layout::at({270, 180}, {440, 80})}));
    c.PlayerScore = text(ui::makeText(canvas, "PlayerScore", "", 96, {.layout = Layout::at({-270, 60}, {300, 130})}));
    c.RivalScore = text(ui::makeText(canvas, "RivalScore", "", 96, {.layout = Layout::at({270, 60}, {300, 130})}));
    c.WinnerText = text(ui::makeText(canvas, "WinnerText", "WINNER", 64,
                                     {.layout = Layout::at({0, 590}, {360, 100}), .color = kAccent}));
    GameObject& prize = ui::makeElement(canvas, "PrizePanel", Layout::at({0, -120}, {500, 200}));
    GameObject& awards = ui::makeText(prize, "Awards", "", 80, {.layout = Layout::at({0, 0}, {500, 110}), .color = kAccent});
    ui::makePanel(awards, "MoneyParticle", Layout::fill(), Color::clear()).setActive(false);
    awards.setActive(false);
    ui::makeText(prize, "Text", "PRIZE", 40, {.layout = Layout::at({0, 80}, {400, 60})}).setActive(false);
    c.Awards = text(awards);
    c.prizePanel = prize.ref();
    c.TrophyLast = text(ui::makeText(canvas, "TrophyLast", "", 48, {.layout = Layout::at({-100, -300}, {240, 80})}));
    c.TrophyAdd = text(ui::makeText(canvas, "TrophyAdd", "", 48, {.layout = Layout::at({120, -300}, {200, 80})}));
    c.TrophyRival = text(ui::makeText(canvas, "TrophyRival", "", 40, {.layout = Layout::at({270, 260}, {240, 70})}));
    GameObject& gift = ui::makeImage(canvas, "giftImage", "", Layout::at({-260, -520}, {220, 220}));
    ui::makePanel(gift, "SlotsFull", Layout::fill(), Color{0, 0, 0, 0.6f}).setActive(false);
    c.giftImage = image(gift);
    c.bagTitleText = text(ui::makeText(canvas, "bagTitleText", "", 40, {.layout = Layout::at({-260, -660}, {360, 70})}));
    GameObject& full = ui::makeButton(canvas, "giftFullButton", "SLOTS FULL", {.layout = Layout::at({-260, -760}, {360, 100}), .sprite = "button_dark", .textColor = Color::white()});
    full.setActive(false);
    c.giftFullButton = full.ref();
    GameObject& freeCash = ui::makeButton(canvas, "FreeCashButton", "FREE CASH", {.layout = Layout::at({260, -520}, {360, 120}), .sprite = "button_dark", .textColor = Color::white()});
    onClick(freeCash, [](GameOverController& g) { g.GetFreeCashForVideo(); });
    c.FreeCashButton = freeCash.ref();
    GameObject& x2 = ui::makeButton(canvas, "x2DollarButton", "", {.layout = Layout::at({260, -660}, {360, 120}), .sprite = "button_orange", .textColor = Color::white()});
    x2.setActive(false);
    c.x2DollarButton = x2.ref();
    c.ballInfo = ballCard(canvas, "ballInfo", {-270, -60}).ref();
    c.ballInfo2 = ballCard(canvas, "ballInfo2", {270, -60}).ref();
    GameObject& recommended = ui::makeButton(canvas, "ballRecommended", "BETTER BALL", {.layout = Layout::at({0, -380}, {360, 120}), .sprite = "button_dark", .textColor = Color::white()});
    ui::makeImage(recommended, "BallImage", "", Layout::at({-220, 0}, {100, 100}));
    onClick(recommended, [](GameOverController& g) { g.ballRecommendedPressed(); });
    recommended.setActive(false);
    c.ballRecommended = recommended.ref();
    GameObject& menu = ui::makeButton(canvas, "GoToMenuButton", "MENU", {.layout = Layout::at({-220, -860}, {380, 140}), .sprite = "button_dark", .fontSize = 56, .textColor = Color::white()});
    onClick(menu, [](GameOverController& g) { g.GoToMenu(); });
    GameObject& again = ui::makeButton(canvas, "PlayAgainButton", "PLAY AGAIN", {.layout = Layout::at({220, -860}, {380, 140}), .sprite = "button_orange", .fontSize = 56, .textColor = Color::white()});
    onClick(again, [](GameOverController& g) { g.PlayAgain(); });
    GameObject& black = ui::makePanel(canvas, "BlackEffect", Layout::fill(), Color::black());
    black.getComponent<Image>()->raycastTarget = false;
    c.BlackEffect = image(black);
}

} // namespace swish
