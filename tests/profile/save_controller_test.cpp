/*
 * Tests how SaveController writes preferences, counts its start-up tick and handles a change
 * coming from the cloud. A cloud change is first held in SaveController::result while the dialog
 * is shown, and preferences change only after okRestore() or dontRestore(). Accepting copies the
 * cloud entries by type, adds pending values the cloud lacks and reloads the preloader scene,
 * whereas declining writes the pending values and stays put. The pending maps, the result and the
 * tick count are static, so they are reached through the class and not through one controller.
 */
#include "profile_fixture.hpp"

#include <algorithm>

using namespace swish;
using swish::test::ProfileTest;

namespace {

struct SaveControllerTest : ProfileTest {
    // The test keeps its own share of the store so that it can fill it and raise changes from
    // outside the controller.
    std::shared_ptr<TestCloudStore> cloud = std::make_shared<TestCloudStore>();
    bool preloaderBuilt = false;

    void SetUp() override {
        // The base set-up must come first: it resets SaveController's process state and creates
        // the engine that the scene registration below uses.
        ProfileTest::SetUp();
        SaveController::setCloudStore(cloud);
        engine->registerScene("PreloaderScene", 0, [this] { preloaderBuilt = true; });
    }

    // Builds a controller with its dialog attached. The popup is assigned while the build scope is
    // still open, and it is inactive by the time this returns, without a frame being run.
    SaveController& makeController() {
        GameObject& popup = GameObject::create("RestorePopup");
        BuildScope scope;
        auto& controller = GameObject::create("SaveController").addComponent<SaveController>();
        controller.restorePopup = popup.ref();
        return controller;
    }

    // An absent key gives nullopt, which lets a test tell "not written" apart from every stored
    // type.
    static std::optional<PrefType> storedType(const std::string& key) {
        auto value = PlayerPrefs::Get(key);
        return value ? std::optional<PrefType>(value->type) : std::nullopt;
    }
};

} // namespace

// ---- the write gateway ----------------------------------------------------------------------

TEST_F(SaveControllerTest, WritesGoStraightThroughAndLogNothingWhileSyncedIsOff) {
    SaveController::save("A", 3);
    SaveController::save("B", 0.5f);
    SaveController::save("C", std::string("text"));
    EXPECT_EQ(PlayerPrefs::GetInt("A"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("B"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("C"), "text");
    EXPECT_EQ(countLogged("save: "), 0);
}

TEST_F(SaveControllerTest, StringWritesAreLoggedOnlyOnMenuOpponentAndTutorialScenes) {
    // Build index 0 already belongs to PreloaderScene, so Scene0 is registered under 100 and the
    // loop below starts at 1.
    for (int index = 0; index <= 11; ++index)
        engine->registerScene("Scene" + std::to_string(index), index == 0 ? 100 : index, [] {});
    SaveController::synced = true;
    for (int index = 1; index <= 11; ++index) {
        SCOPED_TRACE(index);
        engine->loadSceneNow("Scene" + std::to_string(index));
        // Drops whatever the scene load logged, so the counts below cover only these three saves.
        logLines.clear();
        SaveController::save("K", std::string("v"));
        SaveController::save("N", 4);
        SaveController::save("F", 0.25f);
        // The flag is compared with a count: true stands for exactly one line and false for none.
        // Scene 3 expects one string line and scene 4 expects zero, while the int and float lines
        // are expected in both.
        const bool stringLogged = index == 1 || index == 2 || index == 3 || index == 10;
        EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "save: K = v"), stringLogged);
        EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "save: N = 4"), 1);
        EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "save: F = 0.25"), 1);
    }
    engine->loadSceneNow("PreloaderScene");
    logLines.clear();
    SaveController::save("K", std::string("v"));
    EXPECT_EQ(countLogged("save: K"), 0) << "build index 0";
}

// ---- the start-up tick ----------------------------------------------------------------------

TEST_F(SaveControllerTest, TickCountsOnceAfterOneSecondOfRealTime) {
    makeController();
    // With scaled time frozen, only real time can bring the tick. The two runs add up to 1.1
    // seconds, so the one-second mark falls inside the second.
    Time::setTimeScale(0);
    runSeconds(0.9);
    EXPECT_EQ(SaveController::waitTimer, 0);
    runSeconds(0.2);
    EXPECT_EQ(SaveController::waitTimer, 1) << "real time, whatever the time scale";
    runSeconds(3);
    EXPECT_EQ(SaveController::waitTimer, 1) << "it does not repeat";
    // One tick alone does not allow saving; in the tests below it is answering the dialog that
    // does.
    EXPECT_FALSE(SaveController::canSave());
}

// ---- the restore flow -----------------------------------------------------------------------

TEST_F(SaveControllerTest, CloudChangeIsRecordedAndAsksTheQuestion) {
    SaveController& controller = makeController();
    ASSERT_FALSE(controller.restorePopup->activeSelf());

    cloud->raiseExternalChange({CloudChange::AccountChange, {{"Cash", "10"}, {"X", "y"}}});

    // This has to be a fatal check, because the next line dereferences the result.
    ASSERT_TRUE(SaveController::result);
    EXPECT_EQ(SaveController::result->entries.size(), 2u);
    EXPECT_TRUE(controller.restorePopup->activeSelf());
    EXPECT_EQ(countLogged("Updating reason 3"), 1);
    EXPECT_EQ(countLogged("kv.resp: Cash = 10"), 1);
    EXPECT_FALSE(preloaderBuilt) << "nothing is copied or reloaded before the answer";
    EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
}

TEST_F(SaveControllerTest, NewerControllerKeepsTheCloudSubscriptionWhenTheOlderDies) {
    SaveController& older = makeController();
    SaveController& newer = makeController();
    // The frame lets the destruction finish before the change is raised. After it, the older
    // reference must not be used. The older controller's teardown must leave the subscription that
    // the newer one has taken over.
    GameObject::destroy(older.gameObject());
    frame();

    cloud->raiseExternalChange({0, {{"Cash", "10"}}});
    EXPECT_TRUE(newer.restorePopup->activeSelf());
}

// One cloud entry, always text on arrival, with the preference type it should be stored as.
struct RestoreCase {
    const char* key;
    const char* value;
    std::optional<PrefType> type; // nullopt: not written
};

TEST_F(SaveControllerTest, RestoreTypesEachValueByTheFirstMatchingKeyPattern) {
    // String patterns are tried before float ones, and a key matching neither is read as an int.
    // RIVAL_3_START_PERIOD_Timer fits both START_PERIOD and Timer, so its "0.5" stays text
    // although it would parse as a float. RIVAL_44_SCORE likewise keeps "1520.5" as text.
    const RestoreCase cases[] = {
        {"RIVAL_44_SCORE", "1520.5", PrefType::String},
        {"sdfsdTimer", "03/14/2026 09:30:00", PrefType::String},
        {"FreeChestTimerStart", "x", PrefType::String},
        {"RIVALS_LAST_UPDATE", "03/14/2026", PrefType::String},
        {"userDataLocal", "{}", PrefType::String},
        {"LAST_MATCHES", "0;1", PrefType::String},
        {"RIVAL_sddd_FREQUENCY_UPDATE", "0.3", PrefType::Float},
        {"RIVAL_3_START_PERIOD", "0.25", PrefType::Float},
        {"LEAGUE_2_DIFFICULTY", "0.45", PrefType::Float},
        {"RIVAL_3_START_PERIOD_Timer", "0.5", PrefType::String}, // string and float: string
        {"TUTORIAL_STEP", "4", PrefType::Int},
        {"PAYING", "one", std::nullopt}, // not an int: skipped
        {"MATCH_COUNT", "12", PrefType::Int},
    };
    SaveController& controller = makeController();
    CloudChange change;
    for (const auto& c : cases) change.entries.push_back({c.key, c.value});
    // Hands the change straight to the controller, so the cloud store itself stays empty in this
    // test.
    controller.responceDataFromICloud(change);

    controller.okRestore();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(storedType(c.key), c.type);
        if (c.type == PrefType::String) {
            EXPECT_EQ(PlayerPrefs::GetString(c.key), c.value);
        }
    }
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("LEAGUE_2_DIFFICULTY"), 0.45f);
    EXPECT_EQ(PlayerPrefs::GetInt("MATCH_COUNT"), 12);
    // The log has one line per entry, including the skipped PAYING: 13 lines for 12 stored values.
    EXPECT_EQ(countLogged("kv.restore: "), static_cast<int>(std::size(cases)));
}

TEST_F(SaveControllerTest, RestoreWithoutANotificationStillFinishesTheFlow) {
    SaveController& controller = makeController();
    // No notification arrives here to open the dialog, so the test opens it by hand to see it
    // closed again.
    controller.restorePopup->setActive(true);
    bool tutorialPopupHidden = false;
    profileLinks().hideTutorialPopup.provide([&] { tutorialPopupHidden = true; });
    SaveController::intPull = {{"P_INT", 5}};
    SaveController::floatPull = {{"P_FLOAT", 0.5f}, {"IN_CLOUD", 0.7f}};
    SaveController::stringPull = {{"P_TEXT", "t"}};
    // IN_CLOUD is both pending as 0.7 and held by the cloud as 0.1. With no recorded result
    // nothing is copied from the cloud, and the pending value is passed over, so the key ends up
    // absent.
    cloud->setString("IN_CLOUD", "0.1");

    controller.okRestore();
    // Must be checked before the next frame, while the controller and its popup still exist.
    EXPECT_FALSE(controller.restorePopup->activeSelf());
    frame(); // the scene switch destroys the controller and its dialog

    EXPECT_EQ(PlayerPrefs::GetInt("P_INT"), 5);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("P_FLOAT"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("P_TEXT"), "t");
    EXPECT_FALSE(PlayerPrefs::HasKey("IN_CLOUD")) << "the cloud holds it: not re-applied";
    EXPECT_TRUE(tutorialPopupHidden);
    EXPECT_EQ(events, std::vector<std::string>{"RestoreAccount"});
    EXPECT_TRUE(preloaderBuilt);
    EXPECT_EQ(engine->activeScene().buildIndex(), 0);
    EXPECT_TRUE(SaveController::canSave());
}

TEST_F(SaveControllerTest, RestoreStopsTheTick) {
    SaveController& controller = makeController();
    engine->dontDestroyOnLoad(controller.gameObject()); // outlive the reload to watch the tick
    // Restoring sets the count to 11. A tick still running would fall due within the 1.5 seconds
    // and move the count off that value.
    controller.okRestore();
    runSeconds(1.5);
    EXPECT_EQ(SaveController::waitTimer, 11);
}

TEST_F(SaveControllerTest, DeclineWritesThePendingValuesAndStaysInTheScene) {
    SaveController& controller = makeController();
    controller.responceDataFromICloud({0, {{"Cash", "99"}}});
    SaveController::intPull = {{"P_INT", 5}};
    SaveController::stringPull = {{"P_TEXT", "t"}};
    // The cloud also holds P_INT, as "1". A restore would leave out such a pending value, but
    // declining must still write the 5.
    cloud->setString("P_INT", "1");

    controller.dontRestore();
    // Gives a requested scene switch the chance to happen, so that the preloader check below means
    // something.
    frame();

    EXPECT_EQ(PlayerPrefs::GetInt("P_INT"), 5) << "every pending value, cloud or not";
    EXPECT_EQ(PlayerPrefs::GetString("P_TEXT"), "t");
    EXPECT_FALSE(PlayerPrefs::HasKey("Cash")) << "nothing restored";
    EXPECT_FALSE(controller.restorePopup->activeSelf());
    EXPECT_TRUE(SaveController::result) << "the notification stays recorded";
    EXPECT_FALSE(preloaderBuilt);
    EXPECT_TRUE(SaveController::canSave());
    EXPECT_TRUE(events.empty());
}

TEST(CloudEntryTest, ValuesReadAsNumbersOnlyWhenTheWholeTextIsOne) {
    // Trailing text as in "12abc" rules out both readings, and so does empty text. "0.5" is a
    // float only. "99999999999" is above the largest int, 2147483647, so it has no int value but
    // still reads as the nearest float.
    const std::tuple<const char*, std::optional<int>, std::optional<float>> cases[] = {
        {"12", 12, 12.0f},   {"-3", -3, -3.0f},   {"0.5", std::nullopt, 0.5f},
        {"12abc", std::nullopt, std::nullopt},   {"", std::nullopt, std::nullopt},
        {"99999999999", std::nullopt, 99999999999.0f},
    };
    for (const auto& [text, asInt, asFloat] : cases) {
        CloudEntry e{"k", text};
        EXPECT_EQ(e.asInt(), asInt) << text;
        EXPECT_EQ(e.asFloat(), asFloat) << text;
    }
}
