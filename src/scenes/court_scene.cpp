#include "scenes/court_scene.hpp"
#include "scenes/tutorial_guide.hpp"

#include "scenes/court_visuals.hpp"

#include "content/content_loader.hpp"
#include "profile/game_data.hpp"
#include "leagues/leagues_controller.hpp"
#include "match/game_manager.hpp"
#include "match/gameplay_canvas.hpp"
#include "match/ai_player.hpp"
#include "match/ball.hpp"
#include "match/camera_position.hpp"
#include "match/hud_names.hpp"
#include "match/swipe_trail.hpp"
#include "match/particle_burst.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "platform/ui/tween.hpp"
#include "content/lesson_content.hpp"
#include "tutorial/lesson_hand.hpp"
#include "tutorial/lesson_names.hpp"
#include "tutorial/tutorial_manager.hpp"

#include <cmath>

namespace swish {
namespace {

using ui::Layout;

constexpr int kPauseOrder = tutorialGuideOrder + 5;
constexpr float kBoardZ = 12.9f;
constexpr float kBoardY = 3.9f;
constexpr int kCourtVariants = 2;
// Hoop geometry around the fixed centre (docs/throw_physics.md has the reasoning).
constexpr float kRimRadius = 0.23f;
constexpr float kRimTube = 0.015f;
constexpr float kRimBounciness = 0.3f;
constexpr float kBoardBounciness = 0.6f;
constexpr float kFloorBounciness = 0.6f;
constexpr float kBasketDepth = -0.2f; // centre of the basket volume, below the rim's plane
constexpr float kBasketWidth = 0.3f;  // fits inside the ring (inner radius 0.215)
constexpr float kBasketHeight = 0.1f;
constexpr float kBasketTargetDrop = -0.05f; // the match's basket point, below the ring's centre
// Long enough for a thrown ball to pass the rim (about 1.3 s) before the next one is placed,
// so the hoop assist acts on the ball near the hoop.
constexpr float kResetPlayerTime = 1.8f;

GameObject& makeNode(const std::string& name, Vec3 position, GameObject* parent = nullptr,
                     const std::string& tag = {}) {
    GameObject& obj = GameObject::create(name, parent);
    obj.transform().localPosition = position;
    if (!tag.empty()) obj.setTag(tag);
    return obj;
}

GameObject& makeBurst(const std::string& name, GameObject& parent, float duration) {
    GameObject& obj = makeNode(name, Vec3(0), &parent);
    obj.addComponent<ParticleBurst>().duration = duration;
    return obj;
}

// Variants of a court sit side by side under one node; the match shows one of them.
GameObject& makeVariants(const std::string& name, const std::string& childPrefix) {
    GameObject& node = makeNode(name, Vec3(0));
    for (int i = 0; i < kCourtVariants; ++i)
        makeNode(childPrefix + std::to_string(i), Vec3(0), &node);
    return node;
}

std::vector<GameManager::BallPosition> contentPositions() {
    ContentLoader::ensureLoaded();
    std::vector<GameManager::BallPosition> out;
    for (const ShootingPosition& p : ContentLoader::content().positions)
        out.push_back({static_cast<int>(std::lround(p.xPos)), static_cast<int>(std::lround(p.zPos)),
                       p.power});
    if (out.empty()) Log::error("no shooting positions in the content: the court has no ball");
    return out;
}

// ---- the screen ---------------------------------------------------------------------------
// One look for the whole screen: dark see-through panels with orange accents (the ball's
// colour) and white text, so names, scores and the clock read at a glance over any court.

const Color kHudPanel = Color::fromBytes(16, 19, 27, 190);
const Color kHudAccent = Color::fromBytes(242, 140, 40);
const Color kHudMuted = Color::fromBytes(200, 206, 216);
constexpr float kCardX = 310;   // centre of a player's card from the screen's middle
constexpr float kCardY = 0;     // on the top panel's middle line
constexpr float kPointsX = 250; // the floating "+" texts, as the match controller places them

GameObject& makeLabel(GameObject& parent, const char* name, const std::string& text, float size,
                      Vec2 position, Vec2 box = {300, 90}, const ui::TextOptions& style = {}) {
    ui::TextOptions options = style;
    options.layout = Layout::at(position, box);
    return ui::makeText(parent, name, text, size, options);
}

GameObject& makeHudPanel(GameObject& parent, const std::string& name, const Layout& layout,
                         Color color = kHudPanel) {
    GameObject& panel = ui::makeImage(parent, name, "panel", layout, color);
    panel.getComponent<Image>()->raycastTarget = false;
    return panel;
}

// A thin bar that only shows a value: no handle, no pointer.
void styleBar(GameObject& bar, Color fill) {
    if (auto* slider = bar.getComponent<Slider>()) slider->interactable = false;
    if (GameObject* bg = bar.findChild("Background")) {
        auto* img = bg->getComponent<Image>();
        img->color = Color::black().withAlpha(0.55f);
        img->raycastTarget = false;
    }
    if (GameObject* f = bar.findChild("Fill")) f->getComponent<Image>()->color = fill;
    if (GameObject* h = bar.findChild("Handle")) h->setActive(false);
}

// A signal icon set: one child per level, the first the worst; none shown to begin with.
void makeSignalIcons(GameObject& parent, const char* name, Vec2 position) {
    GameObject& set = ui::makeElement(parent, name, Layout::at(position, {38, 38}));
    for (int level = 0; level < 3; ++level)
        ui::makeImage(set, "Level" + std::to_string(level), "wifi" + std::to_string(level),
                      Layout::fill())
            .setActive(false);
}

// A player's card: picture in an orange ring, name, score, stamina bar and signal icon. `side`
// is -1 for the player on the left and +1 for the rival on the right.
void buildPlayerCard(GameObject& parent, float side, const char* image, const char* name,
                     const char* score, const char* stamina, const char* wifi) {
    GameObject& card = makeHudPanel(parent, side < 0 ? "PlayerCard" : "RivalCard",
                                    Layout::at({side * kCardX, kCardY}, {420, 230}));
    const float inner = -side; // towards the screen's middle
    // The default picture until the match puts the player's in: never a blank square.
    ui::makeImage(card, image, "gc_avatar", Layout::at({side * 125, 22}, {118, 118}));
    ui::makeImage(card, side < 0 ? "PlayerFrame" : "RivalFrame", "gc_avatar_frame",
                  Layout::at({side * 125, 22}, {140, 140}));
    const TextAlign align = side < 0 ? TextAlign::MiddleLeft : TextAlign::MiddleRight;
    // A long name is drawn smaller, never broken onto a second line over the score.
    makeLabel(card, name, "", 28, {inner * 58, 70}, {200, 48},
              {.alignment = align, .color = kHudMuted, .bold = true})
        .getComponent<Text>()
        ->shrinkToFit = true;
    makeLabel(card, score, "0", 84, {inner * 68, 4}, {220, 96},
              {.alignment = align, .color = kHudAccent, .bold = true});
    ui::makeImage(card, side < 0 ? "PlayerStaminaIcon" : "RivalStaminaIcon", "gc_stamina_icon",
                  Layout::at({side * 125, -84}, {34, 34}));
    GameObject& bar =
        ui::makeSlider(card, stamina, 0, 1, 1, Layout::at({inner * 50, -84}, {260, 18}));
    styleBar(bar, Color::fromBytes(255, 210, 63));
    makeSignalIcons(card, wifi, {inner * 184, 92});
}

void buildPlayersPanel(GameObject& canvas) {
    GameObject& panel = ui::makeElement(
        canvas, hud::scorePanel,
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 300}});
    buildPlayerCard(panel, -1, hud::playerImage, hud::playerName, hud::playerScore,
                    hud::playerStamina, hud::wifiPlayer);
    GameObject& rival = ui::makeElement(panel, hud::rivalPanel, Layout::fill());
    rival.setActive(false); // shown once the rival plays
    buildPlayerCard(rival, 1, hud::rivalImage, hud::rivalName, hud::rivalScore, hud::rivalStamina,
                    hud::wifiRival);

    GameObject& timer = makeHudPanel(panel, hud::timerPanel, Layout::at({0, kCardY}, {170, 190}));
    ui::makeImage(timer, hud::timerIcon, "timer", Layout::at({0, 52}, {54, 54}), kHudAccent);
    makeLabel(timer, hud::timerText, "", 76, {0, -28}, {160, 100}, {.bold = true});

    for (const char* name : {hud::playerPoints, hud::rivalPoints}) {
        const float x = name == hud::playerPoints ? -kPointsX : kPointsX;
        GameObject& pts = makeLabel(canvas, name, "", 80, {x, 200}, {300, 110},
                                    {.color = kHudAccent, .bold = true});
        pts.setActive(false);
    }
}

void buildMessageAndOverlay(GameObject& canvas) {
    GameObject& black = ui::makePanel(canvas, hud::blackScreen, Layout::fill(), Color::clear());
    black.setActive(false);
    // In the sky under the top panel, between the wind and pause icons and above the ball's
    // highest point: "Last Shot" is held for two seconds just as the player aims, and must leave
    // the hoop, the flight and the rising points in view.
    GameObject& message = makeHudPanel(canvas, hud::messagePanel, Layout::at({0, 590}, {760, 170}),
                                       Color::fromBytes(16, 19, 27, 215));
    message.transform().localScale = Vec3(0);
    ui::makeImage(message, "Accent", "", Layout::at({0, -72}, {620, 8}), kHudAccent);
    makeLabel(message, hud::guiMessage, "", 64, {0, 4}, {720, 150}, {.bold = true});
    // Shown by the match screen only while a wind blows.
    ui::makeImage(
        canvas, hud::windImage, "wind",
        {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {80, -330}, .size = {76, 76}},
        kHudMuted)
        .setActive(false);
    // Slides off to the left at the first throw; its right edge starts inside the screen.
    GameObject& luck = makeHudPanel(canvas, hud::luckPanel,
                                    {.anchorMin = {0, 0.5f},
                                     .anchorMax = {0, 0.5f},
                                     .pivot = {1, 0.5f},
                                     .position = {350, -420},
                                     .size = {340, 96}});
    ui::makeImage(luck, "Clover", "gc_clover", Layout::at({-118, 0}, {72, 72}));
    makeLabel(luck, "LuckText", "GOOD LUCK!", 32, {40, 0}, {250, 60},
              {.color = Color::fromBytes(120, 230, 140), .bold = true});
}

ui::ButtonOptions buttonAt(const Layout& layout, Color color = kHudAccent,
                           Color textColor = Color::white()) {
    ui::ButtonOptions options;
    options.layout = layout;
    options.sprite = "button";
    options.color = color;
    options.textColor = textColor;
    options.fontSize = 54;
    return options;
}

void buildPauseDialog(GameObject& canvas) {
    ui::ButtonOptions pause = buttonAt({.anchorMin = {1, 1},
                                        .anchorMax = {1, 1},
                                        .position = {-80, -330},
                                        .size = {104, 104}},
                                       Color::white());
    pause.sprite = "gc_pause";
    // The back key is the pause button, and on the open pause it goes on with the match.
    backPresses(canvas, &ui::makeButton(canvas, hud::pauseButton, "", pause));
    GameObject& panel = ui::makePanel(canvas, hud::pauseDialogPanel, Layout::fill(),
                                      Color::black().withAlpha(0.55f));
    // Over the lesson's banner and its guiding hand too, which are drawn over the match screen.
    Canvas& own = panel.addComponent<Canvas>();
    own.overrideSorting = true;
    own.sortingOrder = kPauseOrder;
    GameObject& dialog =
        ui::makePanel(panel, hud::pauseDialog, Layout::at({0, 0}, {820, 720}),
                      Color::fromBytes(22, 26, 36)); // opaque: the count-down must not read through it
    dialog.getComponent<Image>()->sprite = "panel";
    makeLabel(dialog, "Title", "PAUSE", 92, {0, 245}, {600, 130},
              {.color = kHudAccent, .bold = true});
    ui::makeImage(dialog, "Accent", "", Layout::at({0, 175}, {520, 6}), kHudAccent);
    // The rival does not wait: a player who reads the pause as a stop would think it broken.
    makeLabel(dialog, hud::pauseNote, hud::pauseNoteText, 38, {0, 112}, {740, 100},
              {.color = kHudMuted});
    GameObject& body = ui::makeElement(dialog, "Body", Layout::fill());
    backPresses(panel, &ui::makeButton(body, "ContinueBtn", "CONTINUE",
                                       buttonAt(Layout::at({0, -20}, {540, 150}))));
    ui::makeButton(body, "MenuBtn", "GIVE UP",
                   buttonAt(Layout::at({0, -200}, {540, 150}), Color::fromBytes(70, 78, 96)));
    panel.setActive(false);
}

void buildStageScore(GameObject& stagePanel, const char* name, const char* caption, float x) {
    GameObject& badge =
        ui::makeImage(stagePanel, std::string(name) + "Badge", "gc_circle",
                      Layout::at({x, -70}, {150, 150}), Color::fromBytes(16, 19, 27, 230));
    makeLabel(badge, name, "0", 76, {0, 4}, {150, 110}, {.color = kHudAccent, .bold = true});
    makeLabel(stagePanel, caption, caption, 30, {x, -170}, {200, 50}, {.color = kHudMuted});
}

void buildPreStart(GameObject& canvas) {
    GameObject& pre = ui::makeElement(canvas, hud::preStart, Layout::fill());
    ui::makePanel(pre, hud::preStartBg, Layout::fill(), Color::black().withAlpha(0));
    GameObject& stagePanel = makeHudPanel(pre, hud::stagePanel, Layout::at({0, 260}, {820, 480}),
                                          Color::fromBytes(16, 19, 27, 215));
    makeLabel(stagePanel, hud::stageText, "", 80, {0, 160}, {760, 120}, {.bold = true});
    ui::makeImage(stagePanel, "Accent", "", Layout::at({0, 95}, {560, 6}), kHudAccent);
    makeLabel(stagePanel, hud::timerPrestartText, "3", 180, {0, -60}, {300, 220},
              {.color = kHudAccent, .bold = true});
    buildStageScore(stagePanel, hud::playerStageScoreText, "YOU", -280);
    buildStageScore(stagePanel, hud::rivalStageScoreText, "RIVAL", 280);
    GameObject& water = ui::makeElement(
        pre, hud::waterPanel,
        {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 440}});
    makeHudPanel(water, "WaterBg", Layout::fill(), Color::fromBytes(16, 19, 27, 215));
    makeLabel(water, hud::waterTitleText, "", 44, {0, 170}, {1000, 70}, {.bold = true});
    ui::makeElement(water, hud::waterContent, Layout::at({0, -30}, {1040, 260}));
    pre.setActive(false);
}

void buildSilverRowAndPowerBar(GameObject& canvas) {
    GameObject& row = makeHudPanel(canvas, hud::silverBalls, Layout::at({0, 600}, {400, 120}));
    for (int i = 0; i < 3; ++i) {
        const Layout spot = Layout::at({-125.0f + 125.0f * i, 0}, {96, 96});
        ui::makeImage(row, "SilverSlot" + std::to_string(i), "gc_marker_slot", spot);
        GameObject& marker = ui::makeImage(
            row, std::string(hud::silverMarkerPrefix) + std::to_string(i), "silver_ball", spot);
        marker.setActive(false); // unlit
    }
    // The marker row belongs to one core gameplay cohort only: the screen shows it there.
    row.setActive(false);
    GameObject& bar =
        ui::makeSlider(canvas, hud::processBar, 0, 1, 0, Layout::at({0, -700}, {800, 56}));
    if (GameObject* bg = bar.findChild("Background")) {
        auto* img = bg->getComponent<Image>();
        img->sprite = "panel";
        img->color = kHudPanel;
    }
    if (GameObject* fill = bar.findChild("Fill")) fill->getComponent<Image>()->color = kHudAccent;
    if (GameObject* handle = bar.findChild("Handle")) {
        // The handle marks the position's ideal power.
        RectTransform::of(*handle).sizeDelta = {14, 30};
        handle->getComponent<Image>()->color = Color::white();
    }
    makeLabel(bar, "Caption", "POWER", 34, {0, 60}, {300, 50}, {.color = kHudMuted, .bold = true});
    bar.setActive(false);
}

// ---- the court ----------------------------------------------------------------------------

struct CourtObjects {
    Ref<GameObject> rim, net, hoop, basket, board;
};

CourtObjects buildHoop() {
    CourtObjects c;
    GameObject& boardObj = makeNode("Board", {kHoopX, kBoardY, kBoardZ}, nullptr, "Board");
    for (const char* name : {hud::boardIndicator, hud::boardIndicatorGreen}) {
        GameObject& ind = makeNode(name, Vec3(0, 0, -0.02f), &boardObj);
        ind.transform().localScale = Vec3(0);
    }
    makeBurst(hud::boardStars, boardObj, 1.5f);
    boardObj.addComponent<BoxCollider>(Vec3(1.8f, 1.05f, 0.05f)).setBounciness(kBoardBounciness);
    GameObject& rimObj = makeNode("Rim", {kHoopX, kHoopY, kHoopZ}, nullptr, "Rim");
    rimObj.addComponent<TorusCollider>(kRimRadius, kRimTube, 24).setBounciness(kRimBounciness);
    makeBurst(hud::rimShock, rimObj, 0.5f);
    // The net hangs from the rim and is pushed by the balls (wired by the match per ball).
    GameObject& netObj = makeNode("Net", {kHoopX, kHoopY - kRimTube, kHoopZ});
    netObj.addComponent<Cloth>().buildTube(kRimRadius - 0.01f, 0.13f, 0.42f, 5, 12);
    GameObject& hoop = makeNode("Hoop", {kHoopX, kHoopY, kHoopZ});
    // A score needs the ball to come down through the rim's plane (RimLevel), inside the ring,
    // and then to reach the basket volume under it. The basket volume fills the ring from just
    // below the rim: a clean entry, which no net slows, drifts on toward the back of the ring
    // as it falls, and a small, deep volume missed most of them. A ball that only grazes the
    // top of the rim reaches neither volume's far side, so it cannot enter both.
    makeNode("RimLevel", Vec3(0), &hoop, "RimLevel")
        .addComponent<BoxCollider>(Vec3(0.2f, 0.02f, 0.2f))
        .setTrigger(true);
    GameObject& basketObj = makeNode("Basket", Vec3(0, kBasketDepth, 0), &hoop, "Basket");
    basketObj.addComponent<BoxCollider>(Vec3(kBasketWidth, kBasketHeight, kBasketWidth))
        .setTrigger(true);
    // The point the match measures distances from and the rival aims at: straight under the
    // ring's centre, so the player's distances and facing are the ring's. The rival aims 0.15
    // above and 0.15 beyond it, which from this height crosses the rim's plane near the centre
    // for every flight time it uses.
    GameObject& target = makeNode("BasketTarget", Vec3(0, kBasketTargetDrop, 0), &hoop);
    c.rim = rimObj.ref();
    c.net = netObj.ref();
    c.hoop = hoop.ref();
    c.basket = target.ref();
    c.board = boardObj.ref();
    return c;
}

// The camera follower and the finger trail.
void buildCamera(const CourtObjects& hoop) {
    GameObject& cam = makeNode(hud::mainCamera, {0, 3, -2}, nullptr, "MainCamera");
    CameraPosition& follower = cam.addComponent<CameraPosition>();
    follower.basket = hoop.hoop; // the camera frames the ring itself
    GameObject& trailObj = makeNode("SwipeTrail", Vec3(0));
    SwipeTrail& trail = trailObj.addComponent<SwipeTrail>();
    trail.camShow = cam.ref();
    trail.knifeTrail = makeNode("KnifeTrail", Vec3(0), &trailObj).ref();
}

// The first-throws lesson: its text under the score panel, the hint after a miss under it, and
// a hand that flicks up from the ball, hidden until the lesson shows them. The panels are solid:
// the court must not show through the words.
void buildLesson(GameObject& canvas) {
    GameObject& root = ui::makeElement(canvas, lesson::root, Layout::fill());
    root.setActive(false);
    const Color solid = Color::fromBytes(16, 19, 27);
    GameObject& panel =
        makeHudPanel(root, lesson::textPanel, Layout::at({0, 470}, {860, 220}), solid);
    panel.setActive(false);
    ui::makeImage(panel, "Accent", "", Layout::at({0, -100}, {700, 8}), kHudAccent);
    GameObject& text = makeLabel(panel, lesson::text, "", 60, {0, 6}, {820, 190}, {.bold = true});
    GameObject& hintPanel =
        makeHudPanel(root, lesson::hintPanel, Layout::at({0, 300}, {860, 110}), solid);
    hintPanel.setActive(false);
    GameObject& hint = makeLabel(hintPanel, lesson::hint, "", 52, {0, 0}, {820, 100},
                                 {.color = kHudAccent, .bold = true});
    hint.getComponent<Text>()->shrinkToFit = true;
    GameObject& handRoot = ui::makeElement(root, lesson::handRoot, Layout::fill());
    GameObject& hand =
        ui::makeImage(handRoot, lesson::hand, "hand", Layout::at({0, -600}, {150, 188}));
    hand.getComponent<Image>()->raycastTarget = false;
    hand.getComponent<Image>()->setEnabled(false); // drawn once it stands on the ball
    hand.setActive(false);
    hand.addComponent<LessonHand>().swipe = lessonRules().handSwipe;

    TutorialManager& lessonManager =
        GameObject::create("TutorialManager").addComponent<TutorialManager>();
    lessonManager.tutorial = root.ref();
    lessonManager.tutorialText = text.getComponent<Text>()->ref<Text>();
    lessonManager.hintText = hint.getComponent<Text>()->ref<Text>();
    lessonManager.hand = hand.ref();
    if (GameObject* avatar = canvas.findDescendant(hud::playerImage))
        lessonManager.playerAvatar = avatar->ref();
    if (GameObject* clock = canvas.findDescendant(hud::timerPanel))
        lessonManager.timer = clock->ref();
    lessonManager.showIfLessonRuns();
}

void buildCourt(int buildIndex) {
    // The lesson asks the guided steps whether the rival plays yet.
    if (buildIndex == kTutorialCourtIndex) buildTutorialGuide();
    makeNode("Floor", Vec3(0), nullptr, "Floor")
        .addComponent<BoxCollider>(Vec3(20, 0.2f, 30), Vec3(0, -0.1f, 8))
        .setBounciness(kFloorBounciness);
    makeNode("Directional Light", {0, 10, 0});
    const CourtObjects hoop = buildHoop();
    buildCamera(hoop);
    separateBallLayers();
    // Woken before the match controller, so the cohort's league table is the one it reads.
    GameObject::create("LeaguesController").addComponent<LeaguesController>();

    GameObject& gmObj = makeNode("GameManager", {0, 1, 0});
    GameManager& gm = gmObj.addComponent<GameManager>();
    gm.shootingPositions = contentPositions();
    gm.ResetPlayerTime = kResetPlayerTime;
    gm.rim = hoop.rim;
    gm.net = hoop.net;
    gm.basket = hoop.basket;
    gm.board = hoop.board;
    if (buildIndex == kTutorialCourtIndex) gm.env = makeVariants("Environment", "Env").ref();
    if (buildIndex == kFirstLeagueCourtIndex) {
        gm.courts = makeVariants("Courts", "Court").ref();
        for (int i = 0; i < kCourtVariants; ++i)
            gm.skyboxMaterials.push_back("Skybox" + std::to_string(i));
    }
    GameObject& canvas = buildMatchScreen();
    if (buildIndex == kTutorialCourtIndex) buildLesson(canvas);
    addCourtVisuals();
}

} // namespace

GameObject& buildMatchScreen() {
    GameObject& canvas = ui::makeCanvas(hud::canvas);
    buildPlayersPanel(canvas);
    buildSilverRowAndPowerBar(canvas);
    buildPreStart(canvas);
    buildMessageAndOverlay(canvas);
    buildPauseDialog(canvas);
    canvas.addComponent<GameplayCanvas>();
    return canvas;
}

std::vector<CourtEntry> leagueCourts() {
    ContentLoader::ensureLoaded();
    std::vector<CourtEntry> out;
    for (const GameData::Scenes& room : ContentLoader::content().rooms) {
        if (room.SceneName.empty() || room.SceneName == kTutorialCourtName) continue;
        bool known = false;
        for (const CourtEntry& e : out)
            known = known || e.name == room.SceneName;
        if (known) continue;
        // Past the sixth court the indices continue after the tutorial court's.
        int index = kFirstLeagueCourtIndex + static_cast<int>(out.size());
        if (index > kLastLeagueCourtIndex) ++index;
        out.push_back({room.SceneName, index});
    }
    return out;
}

void buildCourtScene(int buildIndex) {
    buildCourt(buildIndex);
}

void buildTutorialCourt() {
    buildCourt(kTutorialCourtIndex);
}

void registerCourtScenes(Engine& engine) {
    for (const CourtEntry& court : leagueCourts()) {
        const int index = court.buildIndex;
        engine.registerScene(court.name, index, [index] { buildCourtScene(index); });
    }
    engine.registerScene(kTutorialCourtName, kTutorialCourtIndex, [] { buildTutorialCourt(); });
}

} // namespace swish
