#include "scenes/court_scene.hpp"

#include "scenes/court_visuals.hpp"

#include "content/content_loader.hpp"
#include "match/game_manager.hpp"
#include "match/ai_player.hpp"
#include "match/ball.hpp"
#include "match/camera_position.hpp"
#include "match/hud_names.hpp"
#include "match/swipe_trail.hpp"
#include "match/particle_burst.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "services/fb_manager.hpp"

#include <cmath>

namespace swish {
namespace {

using ui::Layout;

constexpr float kBoardZ = 12.9f;
constexpr float kBoardY = 3.9f;
constexpr int kCourtVariants = 2;
// Hoop geometry around the fixed centre (docs/throw_physics.md has the reasoning).
constexpr float kRimRadius = 0.23f;
constexpr float kRimTube = 0.015f;
constexpr float kRimBounciness = 0.3f;
constexpr float kBoardBounciness = 0.6f;
constexpr float kFloorBounciness = 0.6f;
constexpr float kBasketDepth = -0.45f; // below the rim's plane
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

GameObject& makeLabel(GameObject& parent, const char* name, const std::string& text, float size,
                      Vec2 position, Vec2 box = {300, 90}) {
    return ui::makeText(parent, name, text, size, {.layout = Layout::at(position, box)});
}

void buildPlayersPanel(GameObject& canvas) {
    GameObject& panel = ui::makeElement(
        canvas, hud::scorePanel,
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 260}});
    ui::makeImage(panel, hud::playerImage, "", Layout::at({-440, -90}, {140, 140}));
    makeLabel(panel, hud::playerName, "", 40, {-250, -60});
    makeLabel(panel, hud::playerScore, "0", 72, {-250, -150});
    GameObject& rival = ui::makeElement(panel, hud::rivalPanel, Layout::fill());
    rival.setActive(false); // shown once the rival plays
    ui::makeImage(rival, hud::rivalImage, "", Layout::at({440, -90}, {140, 140}));
    makeLabel(rival, hud::rivalName, "", 40, {250, -60});
    makeLabel(rival, hud::rivalScore, "0", 72, {250, -150});

    GameObject& timer = ui::makeElement(panel, hud::timerPanel, Layout::at({0, -110}, {240, 160}));
    ui::makeImage(timer, hud::timerIcon, "timer", Layout::at({-80, 0}, {70, 70}));
    makeLabel(timer, hud::timerText, "", 72, {30, 0}, {160, 100});

    for (const char* name : {hud::playerPoints, hud::rivalPoints}) {
        const float x = name == hud::playerPoints ? -250.0f : 250.0f;
        GameObject& pts = makeLabel(canvas, name, "", 64, {x, 200});
        pts.setActive(false);
    }

    GameObject& wifiPlayer =
        ui::makeElement(panel, hud::wifiPlayer, Layout::at({-440, -200}, {60, 60}));
    GameObject& wifiRival =
        ui::makeElement(panel, hud::wifiRival, Layout::at({440, -200}, {60, 60}));
    for (GameObject* set : {&wifiPlayer, &wifiRival})
        for (int level = 0; level < 3; ++level)
            ui::makeImage(*set, "Level" + std::to_string(level), "wifi" + std::to_string(level),
                          Layout::fill())
                .setActive(false);
    ui::makeSlider(panel, hud::playerStamina, 0, 1, 1, Layout::at({-250, -220}, {260, 24}));
    ui::makeSlider(panel, hud::rivalStamina, 0, 1, 1, Layout::at({250, -220}, {260, 24}));
}

void buildMessageAndOverlay(GameObject& canvas) {
    GameObject& black = ui::makePanel(canvas, hud::blackScreen, Layout::fill(), Color::clear());
    black.setActive(false);
    GameObject& message = ui::makePanel(canvas, hud::messagePanel, Layout::at({0, 200}, {900, 300}),
                                        Color::black().withAlpha(0.6f));
    message.transform().localScale = Vec3(0);
    makeLabel(message, hud::guiMessage, "", 90, {0, 0}, {880, 280});
    ui::makeImage(
        canvas, hud::windImage, "wind",
        {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {80, -320}, .size = {80, 80}});
    ui::makeElement(canvas, hud::luckPanel, Layout::at({0, -500}, {600, 120}));
}

ui::ButtonOptions buttonAt(const Layout& layout) {
    ui::ButtonOptions options;
    options.layout = layout;
    return options;
}

void buildPauseDialog(GameObject& canvas) {
    ui::makeButton(canvas, hud::pauseButton, "II",
                   buttonAt({.anchorMin = {1, 1},
                             .anchorMax = {1, 1},
                             .position = {-90, -330},
                             .size = {120, 120}}));
    GameObject& panel = ui::makePanel(canvas, hud::pauseDialogPanel, Layout::fill(),
                                      Color::black().withAlpha(0.5f));
    GameObject& dialog = ui::makePanel(panel, hud::pauseDialog, Layout::at({0, 0}, {800, 700}));
    makeLabel(dialog, "Title", "PAUSE", 80, {0, 250}, {600, 120});
    GameObject& body = ui::makeElement(dialog, "Body", Layout::fill());
    ui::makeButton(body, "ContinueBtn", "CONTINUE", buttonAt(Layout::at({0, 40}, {500, 140})));
    ui::makeButton(body, "MenuBtn", "GIVE UP", buttonAt(Layout::at({0, -160}, {500, 140})));
    panel.setActive(false);
}

void buildPreStart(GameObject& canvas) {
    GameObject& pre = ui::makeElement(canvas, hud::preStart, Layout::fill());
    ui::makePanel(pre, hud::preStartBg, Layout::fill(), Color::black().withAlpha(0));
    GameObject& stagePanel =
        ui::makeElement(pre, hud::stagePanel, Layout::at({0, 300}, {800, 400}));
    makeLabel(stagePanel, hud::stageText, "", 90, {0, 100}, {700, 140});
    makeLabel(stagePanel, hud::timerPrestartText, "3", 160, {0, -80}, {300, 200});
    makeLabel(stagePanel, hud::playerStageScoreText, "0", 72, {-250, -80}, {150, 120});
    makeLabel(stagePanel, hud::rivalStageScoreText, "0", 72, {250, -80}, {150, 120});
    GameObject& water = ui::makeElement(
        pre, hud::waterPanel,
        {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 420}});
    makeLabel(water, hud::waterTitleText, "", 48, {0, 360}, {900, 80});
    ui::makeElement(water, hud::waterContent, Layout::at({0, 160}, {1000, 280}));
    pre.setActive(false);
}

void buildSilverRowAndPowerBar(GameObject& canvas) {
    GameObject& row = ui::makeElement(canvas, hud::silverBalls, Layout::at({0, 620}, {420, 120}));
    for (int i = 0; i < 3; ++i) {
        GameObject& marker =
            ui::makeImage(row, std::string(hud::silverMarkerPrefix) + std::to_string(i),
                          "silver_ball", Layout::at({-140.0f + 140.0f * i, 0}, {100, 100}));
        marker.setActive(false); // unlit
    }
    // The marker row belongs to one core gameplay cohort only.
    row.setActive(PlayerPrefs::GetInt(cohort_keys::coreGameplayGroup, 0) == 7);
    GameObject& bar =
        ui::makeSlider(canvas, hud::processBar, 0, 1, 0, Layout::at({0, -700}, {800, 60}));
    bar.setActive(false);
}

// ---- the court ----------------------------------------------------------------------------

struct CourtObjects {
    Ref<GameObject> rim, net, basket, board;
};

CourtObjects buildHoop() {
    CourtObjects c;
    GameObject& boardObj = makeNode("Board", {kHoopX, kBoardY, kBoardZ}, nullptr, "Board");
    for (const char* name : {"Indicator", "IndicatorGreen"}) {
        GameObject& ind = makeNode(name, Vec3(0, 0, -0.02f), &boardObj);
        ind.transform().localScale = Vec3(0);
    }
    makeBurst("StarsEffect", boardObj, 1.5f);
    boardObj.addComponent<BoxCollider>(Vec3(1.8f, 1.05f, 0.05f)).setBounciness(kBoardBounciness);
    GameObject& rimObj = makeNode("Rim", {kHoopX, kHoopY, kHoopZ}, nullptr, "Rim");
    rimObj.addComponent<TorusCollider>(kRimRadius, kRimTube, 24).setBounciness(kRimBounciness);
    makeBurst("Shock", rimObj, 0.5f);
    // The net hangs from the rim and is pushed by the balls (wired by the match per ball).
    GameObject& netObj = makeNode("Net", {kHoopX, kHoopY - kRimTube, kHoopZ});
    netObj.addComponent<Cloth>().buildTube(kRimRadius - 0.01f, 0.13f, 0.42f, 5, 12);
    GameObject& hoop = makeNode("Hoop", {kHoopX, kHoopY, kHoopZ});
    // A score needs the ball to come down through the rim's plane (RimLevel), inside the ring,
    // and then to reach the basket volume well below it. The gap between the two keeps a ball
    // that only grazes the top of the rim from entering both.
    makeNode("RimLevel", Vec3(0), &hoop, "RimLevel")
        .addComponent<BoxCollider>(Vec3(0.2f, 0.02f, 0.2f))
        .setTrigger(true);
    GameObject& basketObj = makeNode("Basket", Vec3(0, kBasketDepth, 0), &hoop, "Basket");
    basketObj.addComponent<BoxCollider>(Vec3(0.16f, 0.1f, 0.16f)).setTrigger(true);
    c.rim = rimObj.ref();
    c.net = netObj.ref();
    // The match measures distances to the hoop's centre and the rival aims from it.
    c.basket = hoop.ref();
    c.board = boardObj.ref();
    return c;
}

// The camera follower and the finger trail.
void buildCamera(const CourtObjects& hoop) {
    GameObject& cam = makeNode("Main Camera", {0, 3, -2}, nullptr, "MainCamera");
    CameraPosition& follower = cam.addComponent<CameraPosition>();
    follower.basket = hoop.basket;
    GameObject& trailObj = makeNode("SwipeTrail", Vec3(0));
    SwipeTrail& trail = trailObj.addComponent<SwipeTrail>();
    trail.camShow = cam.ref();
    trail.knifeTrail = makeNode("KnifeTrail", Vec3(0), &trailObj).ref();
}

void buildCourt(int buildIndex) {
    makeNode("Floor", Vec3(0), nullptr, "Floor")
        .addComponent<BoxCollider>(Vec3(20, 0.2f, 30), Vec3(0, -0.1f, 8))
        .setBounciness(kFloorBounciness);
    makeNode("Directional Light", {0, 10, 0});
    const CourtObjects hoop = buildHoop();
    buildCamera(hoop);
    attachRivalHooks();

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
    buildMatchScreen();
    addCourtVisuals();
}

} // namespace

void buildMatchScreen() {
    GameObject& canvas = ui::makeCanvas(hud::canvas);
    buildPlayersPanel(canvas);
    buildSilverRowAndPowerBar(canvas);
    buildPreStart(canvas);
    buildMessageAndOverlay(canvas);
    buildPauseDialog(canvas);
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
