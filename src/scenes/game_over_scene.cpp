#include "scenes/game_over_scene.hpp"

#include "economy/currency_flight.hpp"
#include "leagues/leagues_controller.hpp"
#include "menu/message_popup.hpp"
#include "menu/unavailable_look.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "rooms/game_over_controller.hpp"
#include "rooms/game_over_names.hpp"
#include "rooms/rooms_links.hpp"

namespace swish {
namespace {

using ui::Layout;

// The object must already carry an Image, as those from ui::makeImage and ui::makePanel do here;
// the pointer is used unchecked.
Ref<Image> image(GameObject& obj) {
    return obj.getComponent<Image>()->ref<Image>();
}
Ref<Text> text(GameObject& obj) {
    return obj.getComponent<Text>()->ref<Text>();
}

// The listener captures nothing: it makes a fresh F at each press and looks up the current
// controller, so a press without one does nothing. F must therefore be a lambda without captures,
// as one with captures cannot be default-constructed and would not compile.
template <class F> void onClick(GameObject& obj, F f) {
    obj.getComponent<Button>()->onClick.addListener([] {
        if (GameOverController* c = GameOverController::instance()) F{}(*c);
    });
    (void)f;
}

// Both cards give their picture and text the same child names, so these must be looked up within
// one card, not across the canvas.
GameObject& ballCard(GameObject& parent, const char* name, Vec2 at) {
    GameObject& card = ui::makeElement(parent, name, Layout::at(at, {300, 190}));
    ui::makeImage(card, game_over::ballImage, "", Layout::at({0, 25}, {120, 120}));
    ui::makeText(card, game_over::ballText, "", 34, {.layout = Layout::at({0, -65}, {300, 50})});
    return card;
}

// The players' row is laid out at half size and drawn twice as large: the result animation
// places the photos' inner edges at +-20 and the winner label and prize at +-95 in this row, so
// each photo is 150 wide with its pivot on the inner edge, centred under +-95.
constexpr float kRowScale = 2;
constexpr float kPhoto = 150;

// Takes canvas units, measured from the parent's centre, and halves them so that the row's scale
// restores them. The winner label's (-190, 200) and (360, 80) become (-95, 100) and (180, 40).
// Font sizes inside the row need the same division, which the callers do themselves.
Layout inRow(Vec2 canvasPosition, Vec2 canvasSize) {
    return Layout::at(canvasPosition / kRowScale, canvasSize / kRowScale);
}

// `side` is -1 for the left photo and 1 for the right. The left one has its right edge as pivot at
// x = -20, so it spans -170 to -20 and its centre is at -95, which is -190 on the canvas.
GameObject& photo(GameObject& row, const char* name, const char* sprite, float side) {
    Layout layout = Layout::at({20 * side, 0}, {kPhoto, kPhoto});
    layout.pivot = {side < 0 ? 1.0f : 0.0f, 0.5f};
    return ui::makeImage(row, name, sprite, layout);
}

// The winner's ring. Anchored on the photo's left edge, so the local (75, 0) the animation gives
// it on the rival's photo is that photo's centre, as it is on the player's.
void shine(GameObject& userPhoto) {
    Layout layout = Layout::at({kPhoto / 2, 0}, {kPhoto * 1.16f, kPhoto * 1.16f});
    // Equal anchors keep the ring at its own size instead of stretching it with the photo.
    layout.anchorMin = layout.anchorMax = {0, 0.5f};
    ui::makeImage(userPhoto, game_over::shine, "gc_avatar_frame", layout);
}

// Makes an empty text and returns the Ref the controller keeps for filling it in.
Ref<Text> label(GameObject& parent, const char* name, float size, Vec2 at, Vec2 box,
                TextAlign align = TextAlign::MiddleCenter) {
    return text(
        ui::makeText(parent, name, "", size, {.layout = Layout::at(at, box), .alignment = align}));
}

// A button that pays for a video: the video mark at its left end, the amount in the rest.
// Both video offers pay the same amount, so each says above it what the video does.
GameObject& videoButton(GameObject& parent, const char* name, Vec2 at, const char* sprite,
                        const char* offer) {
    constexpr Vec2 kSize{380, 100};
    constexpr float kCaptionHeight = 42;
    GameObject& button = ui::makeButton(parent, name, "",
                                        {.layout = Layout::at(at, kSize),
                                         .sprite = sprite,
                                         .fontSize = 38,
                                         .textColor = Color::white()});
    ui::makeImage(button, game_over::videoIcon, "video",
                  Layout::at({-kSize.x / 2 + 50, 0}, {64, 64}));
    GameObject& caption =
        ui::makeText(button, game_over::offerCaption, offer, 30,
                     {.layout = Layout::at({40, kSize.y / 2 - kCaptionHeight / 2 - 6},
                                           {kSize.x - 100, kCaptionHeight}),
                      .bold = true});
    if (auto* t = caption.getComponent<Text>()) t->shrinkToFit = true;
    if (GameObject* words = button.findChild(ui::buttonLabel)) {
        if (auto* rt = words->getComponent<RectTransform>())
            rt->stretch({90, 2}, {10, kCaptionHeight + 2});
        if (auto* t = words->getComponent<Text>()) t->shrinkToFit = true;
    }
    return button;
}

} // namespace

void buildGameOverScene() {
    GameObject::create("LeaguesController").addComponent<LeaguesController>(); // takes the result
    GameObject& canvas = ui::makeCanvas("Canvas");
    ui::makeImage(canvas, "Background", "menu_background", Layout::fill());
    GameOverController& c =
        GameObject::create("GameOverController").addComponent<GameOverController>();
    constexpr Color kAccent{1.0f, 0.62f, 0.1f, 1};
    constexpr float kLeft = -190, kRight = 190; // the two players' columns

    GameObject& room = ui::makeElement(canvas, "RoomPicture", Layout::at({0, 770}, {760, 190}));
    c.TitleImage = image(ui::makeImage(room, "TitleImage", "", Layout::fill()));

    // Photos, winner label and prize: what the animation moves.
    GameObject& row = ui::makeElement(canvas, "PlayersRow", Layout::at({0, 370}, {540, 200}));
    row.transform().localScale = Vec3(kRowScale, kRowScale, 1);
    GameObject& user = photo(row, "UserPhoto", "UserAvatar", -1);
    shine(user);
    c.UserPhoto = image(user);
    c.RivalPhoto = image(photo(row, "RivalPhoto", "NoAvatar", 1));
    c.WinnerText = text(
        ui::makeText(row, "WinnerText", "WINNER", 56 / kRowScale,
                     {.layout = inRow({kLeft, 200}, {360, 80}), .color = kAccent, .bold = true}));
    GameObject& prize = ui::makeElement(row, "PrizePanel", inRow({kLeft, -790}, {360, 180}));
    GameObject& awards =
        ui::makeText(prize, "Awards", "", 80 / kRowScale,
                     {.layout = inRow({0, -20}, {360, 100}), .color = kAccent, .bold = true});
    ui::makePanel(awards, game_over::moneyParticle, Layout::fill(), Color::clear())
        .setActive(false);
    awards.setActive(false);
    ui::makeText(prize, game_over::prizeCaption, "PRIZE", 36 / kRowScale,
                 {.layout = inRow({0, 55}, {360, 50})})
        .setActive(false);
    c.Awards = text(awards);
    c.Awards->shrinkToFit = true; // "NO PRIZE" after a practice
    // The coins a video pays here fly into the prize line, which then shows them.
    awards.addComponent<BalanceChipTarget>().balance = Balance::Cash;
    c.prizePanel = prize.ref();

    // Each column under its photo: name, trophies, score, ball.
    c.PlayerName = label(canvas, "PlayerName", 44, {kLeft, 180}, {380, 70});
    c.RivalName = label(canvas, "RivalName", 44, {kRight, 180}, {380, 70});
    for (const Ref<Text>& name : {c.PlayerName, c.RivalName}) name->shrinkToFit = true;
    ui::makeImage(canvas, "PlayerTrophyIcon", "trophy", Layout::at({kLeft - 120, 110}, {56, 56}));
    c.TrophyLast =
        label(canvas, "TrophyLast", 44, {kLeft - 20, 110}, {140, 64}, TextAlign::MiddleLeft);
    c.TrophyAdd =
        label(canvas, "TrophyAdd", 40, {kLeft + 90, 110}, {120, 64}, TextAlign::MiddleRight);
    ui::makeImage(canvas, "RivalTrophyIcon", "trophy", Layout::at({kRight - 120, 110}, {56, 56}));
    c.TrophyRival =
        label(canvas, "TrophyRival", 44, {kRight + 30, 110}, {240, 64}, TextAlign::MiddleLeft);
    c.PlayerScore = label(canvas, "PlayerScore", 110, {kLeft, -5}, {300, 130});
    c.RivalScore = label(canvas, "RivalScore", 110, {kRight, -5}, {300, 130});
    c.ballInfo = ballCard(canvas, "ballInfo", {kLeft, -175}).ref();
    c.ballInfo2 = ballCard(canvas, "ballInfo2", {kRight, -175}).ref();
    // Shown only after a loss, when the prize stands in the rival's column.
    GameObject& recommended = ui::makeButton(canvas, "ballRecommended", "BETTER BALL",
                                             {.layout = Layout::at({kLeft, -420}, {400, 120}),
                                              .sprite = "button_dark",
                                              .fontSize = 40,
                                              .textColor = Color::white()});
    ui::makeImage(recommended, game_over::ballImage, "", Layout::at({-140, 0}, {90, 90}));
    if (GameObject* caption = recommended.findChild(ui::buttonLabel))
        if (auto* rt = caption->getComponent<RectTransform>()) rt->stretch({90, 0}, {0, 0});
    onClick(recommended, [](GameOverController& g) { g.ballRecommendedPressed(); });
    recommended.setActive(false);
    c.ballRecommended = recommended.ref();

    // One plate under the whole row: the chest with its title and where it went on the left,
    // the video bonuses on the right. A full set of slots puts the padlock on the chest and says
    // so under its title.
    ui::makeImage(canvas, "ChestPlate", "card", Layout::at({0, -640}, {1020, 250}),
                  Color::black().withAlpha(0.3f));
    GameObject& gift = ui::makeImage(canvas, "giftImage", "", Layout::at({-405, -640}, {200, 200}));
    ui::makeImage(gift, "SlotsFull", "ChestSlot_Lock", Layout::at({62, -55}, {84, 84}))
        .setActive(false);
    c.giftImage = image(gift);
    c.bagTitleText = label(canvas, "bagTitleText", 40, {-165, -592}, {250, 60}, TextAlign::MiddleLeft);
    c.bagTitleText->shrinkToFit = true;
    c.bagTitleText->bold = true;
    c.bagCaption = label(canvas, "bagCaption", 28, {-165, -668}, {250, 84}, TextAlign::MiddleLeft);
    c.bagCaption->color = Color::white().withAlpha(0.72f);
    GameObject& full = ui::makeButton(canvas, "giftFullButton", "SLOTS FULL",
                                      {.layout = Layout::at({-165, -668}, {250, 76}),
                                       .sprite = "button_dark",
                                       .fontSize = 34,
                                       .textColor = Color{1.0f, 0.45f, 0.4f, 1}});
    full.setActive(false);
    c.giftFullButton = full.ref();
    GameObject& freeCash =
        videoButton(canvas, "FreeCashButton", {270, -585}, "button_dark", game_over::freeCashOffer);
    onClick(freeCash, [](GameOverController& g) { g.GetFreeCashForVideo(); });
    addUnavailableLook(freeCash, game_over::freeCashOffer, messages::noVideo,
                       [] { return roomsLinks().rewardedVideoReady(); });
    c.FreeCashButton = freeCash.ref();
    GameObject& x2 = videoButton(canvas, "x2DollarButton", {270, -700}, "button_orange",
                                 game_over::x2Offer);
    // The controller decides when it can be used.
    addUnavailableLook(x2, game_over::x2Offer, messages::noVideo);
    x2.setActive(false);
    c.x2DollarButton = x2.ref();

    GameObject& menu = ui::makeButton(canvas, "GoToMenuButton", "MENU",
                                      {.layout = Layout::at({-230, -850}, {400, 130}),
                                       .sprite = "button_dark",
                                       .fontSize = 56,
                                       .textColor = Color::white()});
    onClick(menu, [](GameOverController& g) { g.GoToMenu(); });
    backPresses(canvas, &menu);
    GameObject& again = ui::makeButton(canvas, "PlayAgainButton", "PLAY AGAIN",
                                       {.layout = Layout::at({230, -850}, {400, 130}),
                                        .sprite = "button_orange",
                                        .fontSize = 56,
                                        .textColor = Color::white()});
    onClick(again, [](GameOverController& g) { g.PlayAgain(); });
    GameObject& black = ui::makePanel(canvas, "BlackEffect", Layout::fill(), Color::black());
    black.getComponent<Image>()->raycastTarget = false;
    c.BlackEffect = image(black);
}

} // namespace swish
