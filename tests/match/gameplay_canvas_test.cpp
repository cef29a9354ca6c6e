#include "match_fixture.hpp"

#include "economy/economy_fixture.hpp"

#include "items/items_controller.hpp"
#include "match/gameplay_canvas.hpp"
#include "match/hud_names.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_line.hpp"

#include <set>

namespace swish::test {
namespace {

namespace gs = gameplay_screen;

// ---- pure rules -----------------------------------------------------------------------------

struct RivalSignalCase {
    int profile;
    // The random draw, from 0 to 1 with both ends allowed, that the rule turns into a level.
    float u;
    int level;
};

class RivalSignalTable : public ::testing::TestWithParam<RivalSignalCase> {};

TEST_P(RivalSignalTable, DrawGivesTheLevelOfItsBand) {
    EXPECT_EQ(gs::rivalSignalLevel(GetParam().profile, GetParam().u), GetParam().level);
}

// Pairs such as 0.049 and 0.05 pin each edge, and the edge value belongs to the upper band.
// Profile 0 splits at 0.05, 0.45 and 0.85 into levels 0 to 3. Profiles 1 and 4 split once, at 0.2,
// into levels 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Bands, RivalSignalTable,
    ::testing::Values(RivalSignalCase{0, 0.0f, 0}, RivalSignalCase{0, 0.049f, 0},
                      RivalSignalCase{0, 0.05f, 1}, RivalSignalCase{0, 0.449f, 1},
                      RivalSignalCase{0, 0.45f, 2}, RivalSignalCase{0, 0.849f, 2},
                      RivalSignalCase{0, 0.85f, 3}, RivalSignalCase{0, 1.0f, 3},
                      RivalSignalCase{1, 0.0f, 2}, RivalSignalCase{1, 0.199f, 2},
                      RivalSignalCase{1, 0.2f, 3}, RivalSignalCase{4, 0.01f, 2},
                      RivalSignalCase{4, 1.0f, 3}));

TEST(SignalIcons, RivalShowsItsLevelBelowTheBestAndNothingAtTheBest) {
    const std::vector<std::pair<int, int>> cases{{0, 0}, {1, 1}, {2, 2}, {3, gs::kNoIcon}};
    for (auto [level, icon] : cases) EXPECT_EQ(gs::rivalSignalIcon(level), icon) << level;
}

TEST(SignalIcons, PlayerIconFollowsTheDelayBands) {
    // A negative delay means a lost signal, whatever its size. From 0 to 400 no icon shows, 401 to
    // 999 gives icon 2, and 1000 upward gives icon 1.
    const std::vector<std::pair<int, int>> cases{
        {-1, gs::kLostSignalIcon}, {-40, gs::kLostSignalIcon}, {0, gs::kNoIcon}, {400, gs::kNoIcon}, {401, 2},
        {999, 2},          {1000, 1},        {5000, 1}};
    for (auto [delay, icon] : cases) EXPECT_EQ(gs::playerSignalIcon(delay), icon) << delay;
}

TEST(WaterRefill, RarityGivesShareAndTitle) {
    struct Case {
        int rarity;
        float share;
        const char* title;
    };
    // The title repeats the share as a whole percentage, so the two must change together: rarity 1
    // gives 0.7 and "70%".
    for (const Case& c : {Case{0, 0.4f, "WATER: Stamina Refill 40%"},
                          Case{1, 0.7f, "WATER: Stamina Refill 70%"},
                          Case{2, 1.0f, "WATER: Stamina Refill 100%"}}) {
        ItemRecord water;
        water.rarity = c.rarity;
        water.title = "WATER";
        EXPECT_FLOAT_EQ(gs::waterRefillShare(c.rarity), c.share);
        EXPECT_EQ(gs::waterTitle(water), c.title);
    }
}

// ---- the screen in a match ------------------------------------------------------------------

class GameplayCanvasTest : public MatchFixture {
protected:
    void TearDown() override {
        GameManager::rivalInternetLevel = gs::kBestSignal; // a shared static: leave no lag
        MatchFixture::TearDown();
    }
    GameplayCanvas& screen() { return *GameplayCanvas::instance(); }
    GameObject* canvasChild(const char* name) {
        GameObject* canvas = GameObject::find(hud::canvas, true);
        return canvas ? canvas->findDescendant(name) : nullptr;
    }
    // The index of the one shown child of a signal icon set, or -1.
    int shownIcon(const char* set) {
        GameObject* icons = canvasChild(set);
        int shown = -1;
        for (std::size_t i = 0; icons && i < icons->childCount(); ++i)
            if (icons->child(i)->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two icons shown in " << set;
                shown = static_cast<int>(i);
            }
        return shown;
    }
    const Item& water(const char* id) {
        const Item* item = ItemsController::items().find(id);
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }
    int cards(const char* id) { return water(id).cardsCount(); }
    bool equipped(const char* id) { return water(id).equiped(); }
    void setWater(const char* id, int cardCount, bool isEquipped) {
        PlayerPrefs::SetInt(Item::cardsKey(id), cardCount);
        PlayerPrefs::SetInt(Item::equipedKey(id), isEquipped ? 1 : 0);
    }
};

TEST_F(GameplayCanvasTest, OnlineRivalSignalFollowsTheSimulationEveryFiveSeconds) {
    // Has to be stored before the court loads, as the signals are set up when the screen starts.
    PlayerPrefs::SetInt(cohort_keys::online, 1);
    startRoom(0);
    const int profile = screen().rivalSignalProfile();
    EXPECT_GE(profile, 0);
    EXPECT_LE(profile, 4);
    std::set<int> levels;
    for (int tick = 0; tick < 12; ++tick) {
        // Read before time moves on, so the level and the icon compared with it belong to the same
        // five-second period. At level 3 the rule's "no icon" has to match the -1 from shownIcon.
        const int level = GameManager::rivalInternetLevel;
        levels.insert(level);
        EXPECT_EQ(shownIcon(hud::wifiRival), gs::rivalSignalIcon(level)) << tick;
        runSeconds(5);
    }
    // Every level a profile can draw lies in its bands; a steady rival never goes below 2.
    if (profile != 0) {
        // The set is sorted, so its first element is the lowest level seen over the twelve
        // samples.
        EXPECT_GE(*levels.begin(), 2);
    }
    // The icon set itself stays active even when the level calls for no icon.
    EXPECT_TRUE(canvasChild(hud::wifiRival)->activeSelf());
}

TEST_F(GameplayCanvasTest, PlayerSignalShowsTheMeasuredDelay) {
    PlayerPrefs::SetInt(cohort_keys::online, 1);
    int delay = 1200;
    // Captured by reference, so assigning to the local below changes what the screen measures
    // next.
    matchLinks().networkDelayMs.provide([&delay] { return delay; });
    startRoom(0);
    EXPECT_EQ(shownIcon(hud::wifiPlayer), 1);
    delay = 700;
    // The extra tenth of a second carries the run clearly past the five-second update; the next
    // run of exactly 5 s keeps that margin.
    runSeconds(5.1);
    EXPECT_EQ(shownIcon(hud::wifiPlayer), 2);
    delay = 400;
    runSeconds(5);
    EXPECT_EQ(shownIcon(hud::wifiPlayer), -1);
}

TEST_F(GameplayCanvasTest, OutsideTheOnlineCohortNoSignalIsShownAndTheRivalNeverLags) {
    GameManager::rivalInternetLevel = gs::kBestSignal;
    // Such a delay would show icon 1 if signals were on, so hidden icons here come from the cohort
    // and not from a good connection.
    matchLinks().networkDelayMs.provide([] { return 5000; });
    startRoom(0);
    EXPECT_FALSE(screen().signalsShown());
    EXPECT_EQ(screen().rivalSignalProfile(), -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GameManager::rivalInternetLevel, gs::kBestSignal);
        // Checked through the hierarchy, because hiding a parent is enough to keep the icons off
        // the screen.
        EXPECT_FALSE(canvasChild(hud::wifiRival)->activeInHierarchy());
        EXPECT_FALSE(canvasChild(hud::wifiPlayer)->activeInHierarchy());
        runSeconds(5);
    }
}

TEST_F(GameplayCanvasTest, EquippedWaterWithoutDrinksGivesWayToTheFirstWater) {
    setWater("Water_0", 0, false);
    setWater("Water_1", 0, true);
    startRoom(0);
    EXPECT_TRUE(equipped("Water_0"));
    EXPECT_FALSE(equipped("Water_1"));
    ASSERT_NE(screen().currentWater(), nullptr);
    EXPECT_EQ(screen().currentWater()->id(), "Water_0");
}

ItemRecord drink(const char* id, int rarity, bool startEquiped) {
    ItemRecord w;
    w.id = id;
    w.type = ItemRecord::WaterType;
    w.rarity = rarity;
    w.title = id;
    w.startEquiped = startEquiped;
    return w;
}

TEST_F(GameplayCanvasTest, PickerListsOwnedDrinksFirstAndPicksOnlyThose) {
    // Catalogue order puts a drink the player has none of before one they own.
    ItemList drinks(ItemCatalogue{{drink("Water_0", 0, true), drink("Water_5", 2, false),
                                   drink("Water_6", 1, false)},
                                  ItemsConfig{},
                                  {}});
    setWater("Water_0", 0, true); // the starting drink never runs out
    setWater("Water_5", 0, false);
    setWater("Water_6", 4, false);
    startRoom(0);
    screen().itemList = &drinks;
    screen().updateViewWaterContent();
    EXPECT_EQ(screen().waterCells(),
              (std::vector<std::string>{"Water_0", "Water_6", "Water_5"}));
    GameObject* content = canvasChild(hud::waterContent);
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->childCount(), 3u);
    const std::vector<bool> notOwned{false, false, true};
    for (std::size_t i = 0; i < notOwned.size(); ++i)
        EXPECT_EQ(content->child(i)->findChild("NotOwned")->activeSelf(), notOwned[i]) << i;

    screen().pickWater("Water_5"); // none left and not a starting drink
    EXPECT_EQ(PlayerPrefs::GetInt(Item::equipedKey("Water_0"), 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Item::equipedKey("Water_5"), 0), 0);
    EXPECT_EQ(screen().currentWater()->id(), "Water_0");

    screen().pickWater("Water_6");
    EXPECT_EQ(PlayerPrefs::GetInt(Item::equipedKey("Water_6"), 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Item::equipedKey("Water_0"), 1), 0);
    EXPECT_EQ(screen().currentWater()->id(), "Water_6");
    step(1); // the old cells go at the end of the frame
    ASSERT_EQ(content->childCount(), 3u);
    EXPECT_TRUE(content->child(1)->findChild("Selected")->activeSelf());
    EXPECT_FALSE(content->child(0)->findChild("Selected")->activeSelf());
    // The bar shows the chosen drink's refill (the match keeps no stamina maxima).
    Slider* bar = canvasChild(hud::playerStamina)->getComponent<Slider>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->value(), gs::waterRefillShare(1));
}

TEST_F(GameplayCanvasTest, ADrinkPickedInTheMatchIsEquippedAsTheItemScreensEquip) {
    setWater("Water_0", 0, true);
    setWater("Water_1", 3, false);
    startRoom(0);
    std::vector<SeenEvent> seen;
    AnalyticsServices::setSocialNetwork(std::make_shared<RecordingSocial>(seen));
    int gearChanges = 0;
    itemLinks().gearChanged.provide([&gearChanges] { ++gearChanges; });
    screen().pickWater("Water_1");
    EXPECT_TRUE(equipped("Water_1"));
    EXPECT_FALSE(equipped("Water_0"));
    std::vector<std::string> ids;
    for (const SeenEvent& e : seen)
        if (e.name == "ItemEquip") ids.push_back(textParam(e, "Id"));
    AnalyticsServices::reset(); // before `seen` goes
    EXPECT_EQ(ids, std::vector<std::string>{"Water_1"});
    EXPECT_EQ(gearChanges, 1) << "the leagues are told, as for any item put on";
}

TEST_F(GameplayCanvasTest, EveryMatchStartSpendsOneDrinkOfTheEquippedWater) {
    setWater("Water_0", 0, false);
    setWater("Water_1", 2, true);
    startRoom(0);
    // The drink is spent by the time play begins: Water_1 goes from 2 to 1, while the unequipped
    // Water_0 is left alone.
    passPreStart();
    EXPECT_EQ(cards("Water_1"), 1);
    EXPECT_EQ(cards("Water_0"), 0);
}

// The starting drink is shown without a count: matches played on it never use it up, and its
// cell shows the endless mark whatever count is stored.
TEST_F(GameplayCanvasTest, TheStartingDrinkIsNeverSpent) {
    setWater("Water_0", 3, true);
    for (int match = 0; match < 2; ++match) {
        startRoom(0);
        passPreStart();
        EXPECT_EQ(cards("Water_0"), 3) << match;
        EXPECT_TRUE(equipped("Water_0")) << match;
    }
    screen().updateViewWaterContent();
    GameObject* content = canvasChild(hud::waterContent);
    ASSERT_NE(content, nullptr);
    ASSERT_GT(content->childCount(), 0u);
    EXPECT_NE(content->child(0)->findChild("Infinity"), nullptr);
    EXPECT_EQ(content->child(0)->findChild("Count"), nullptr);
}

TEST_F(GameplayCanvasTest, FloatingPointsRiseFadeAndThenUpdateTheScore) {
    startRoom(0);
    passPreStart();
    onlyPosition(0, 4);
    gm().AddPlayerScore(false, false); // clean from z 4: 6 points
    Text* pts = gm().hudRefs().PlayerPoints.get();
    Text* score = gm().hudRefs().PlayerScore.get();
    ASSERT_TRUE(pts && score);
    EXPECT_TRUE(pts->gameObject().activeSelf());
    EXPECT_EQ(pts->text, "+6");
    runSeconds(0.45);
    EXPECT_FLOAT_EQ(pts->color.a, 1.0f); // the fade waits half a second
    EXPECT_EQ(score->text, "0");
    // Now 0.75 s in, about a quarter of a second into the fade, so the alpha must lie strictly
    // between its two ends.
    runSeconds(0.3);
    EXPECT_GT(pts->color.a, 0.0f);
    EXPECT_LT(pts->color.a, 1.0f);
    const float risen = RectTransform::of(pts->gameObject()).anchoredPosition().y;
    EXPECT_GT(risen, 200.0f);
    EXPECT_EQ(score->text, "0"); // the score changes when the "+" text has risen
    // At 1.05 s the animation is over: the floating text is hidden and its 6 points have reached
    // the score text.
    runSeconds(0.3);
    EXPECT_FALSE(pts->gameObject().activeSelf());
    EXPECT_EQ(score->text, "6");
}

TEST_F(GameplayCanvasTest, StagePreStartCountsThreeTwoOneAndSlidesTheWaterPanel) {
    // Set before the court loads so that the match starts in stages, with the stage banner and
    // countdown.
    FBManager::userGroupGameplayStage = 2;
    startRoom(0);
    GameObject* pre = canvasChild(hud::preStart);
    GameObject* waterPanel = canvasChild(hud::waterPanel);
    Text* count = gm().hudRefs().timerPrestartText.get();
    ASSERT_TRUE(pre && waterPanel && count);
    // Running out of time does not fail a test by itself, hence the assertion that follows.
    runUntil([&] { return pre->activeSelf(); }, 1);
    ASSERT_TRUE(pre->activeSelf());
    EXPECT_EQ(gm().hudRefs().stageText->text, "STAGE 1/" + std::to_string(gm().stageCount()));
    EXPECT_EQ(count->text, "3");
    EXPECT_LT(RectTransform::of(*waterPanel).anchoredPosition().y, -200.0f);
    runSeconds(0.35);
    EXPECT_NEAR(RectTransform::of(*waterPanel).anchoredPosition().y, 0.0f, 1.0f);

    // Starts with the number already on show and adds one only when the text changes, so a skipped
    // or repeated number breaks the final comparison.
    std::vector<std::string> shown{count->text};
    runUntil(
        [&] {
            if (count->text != shown.back()) shown.push_back(count->text);
            return !pre->activeSelf();
        },
        6);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(gm().GameOver);
    // The panel has made a full trip: from below -200 up to 0, then down to -300 as the countdown
    // closes.
    EXPECT_NEAR(RectTransform::of(*waterPanel).anchoredPosition().y, -300.0f, 1.0f);
}

struct CohortCase {
    int coreGroup;
    bool silverRow, powerBar, aimLine;
};

// Uses WithParamInterface because the fixture already derives from the test base class;
// TestWithParam would bring in a second one.
class ScreenByCohort : public GameplayCanvasTest,
                       public ::testing::WithParamInterface<CohortCase> {};

TEST_P(ScreenByCohort, ShowsOnlyTheElementsOfItsCohort) {
    const CohortCase c = GetParam();
    startRoom(0, 1, c.coreGroup);
    step(2);
    EXPECT_EQ(canvasChild(hud::silverBalls)->activeSelf(), c.silverRow);
    EXPECT_EQ(canvasChild(hud::processBar)->activeSelf(), c.powerBar);
    GameObject* line = canvasChild("AimLine");
    // The aim line is checked by existence, while the silver row and power bar exist in each
    // tested cohort and are only switched on or off.
    ASSERT_EQ(line != nullptr, c.aimLine);
    if (!line) return;
    UILine* stroke = line->getComponent<UILine>();
    ASSERT_NE(stroke, nullptr);
    RectTransform::of(*line->findChild("Start")).setAnchoredPosition({300, 400});
    RectTransform::of(*line->findChild("End")).setAnchoredPosition({520, 900});
    // The stroke takes its ends from the two marker objects during a frame, so moving them shows
    // only after a step.
    step(1);
    EXPECT_EQ(stroke->start, Vec2(300, 400));
    EXPECT_EQ(stroke->end, Vec2(520, 900));
}

INSTANTIATE_TEST_SUITE_P(Cohorts, ScreenByCohort,
                         ::testing::Values(CohortCase{0, false, false, false},
                                           CohortCase{2, false, false, true},
                                           CohortCase{3, false, false, false},
                                           CohortCase{4, false, true, false},
                                           CohortCase{5, false, false, false},
                                           CohortCase{6, false, true, false},
                                           CohortCase{7, true, false, false}));

TEST_F(GameplayCanvasTest, ScreenWithoutItsRivalHidesClockAndScores) {
    // Provided before the court loads, so the screen already finds no rival when it starts.
    matchLinks().mayRival.provide([] { return false; });
    startTutorial();
    EXPECT_FALSE(canvasChild(hud::timerPanel)->activeSelf());
    EXPECT_FALSE(canvasChild(hud::scorePanel)->activeSelf());
}

} // namespace
} // namespace swish::test
