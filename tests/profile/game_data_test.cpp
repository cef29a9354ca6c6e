#include "profile_fixture.hpp"

#include "items/item_list.hpp"
#include "platform/text/date_format.hpp"
#include "platform/ui/button.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace swish;
using swish::test::ProfileTest;

namespace {

// Needs the ordered JSON type, since the plain one sorts keys by name and would hide the order in
// which they were written.
std::vector<std::string> keysOf(const std::string& storedText) {
    std::vector<std::string> keys;
    const auto json = nlohmann::ordered_json::parse(storedText);
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    return keys;
}

} // namespace

// ---- first and second launch ----------------------------------------------------------------

TEST_F(ProfileTest, FirstLaunchStartsTheNewPlayerProfile) {
    GameData& data = launch();
    const auto& user = data.UserData;

    EXPECT_EQ(user.Cash, 350);
    EXPECT_EQ(user.Coins, 40);
    EXPECT_EQ(user.Points, 5);
    EXPECT_EQ(user.UserName, "Guest (You)");
    EXPECT_EQ(user.OpenBalls, "0");
    EXPECT_EQ(user.HourlyRewarded, "01-01-2017 12:00");
    // The list has 13 entries, one more than the 12 rooms in the shipped table.
    EXPECT_EQ(user.Trophies, std::vector<int>(13, 0));
    EXPECT_EQ(user.TrophiesAll(), 0);
    ASSERT_FALSE(data.Balls.empty());
    EXPECT_EQ(user.cards, std::vector<int>(data.Balls.size(), 0));
    // The default of -1 tells a missing key from a stored 0. The first launch counts as session 1.
    EXPECT_EQ(PlayerPrefs::GetInt("SESSION_NUMBER_TRUE", -1), 1);
    EXPECT_TRUE(data.IsFirstStart);
    EXPECT_TRUE(data.IsFirstStartCopy);
    // The legacy ball migration is marked done on a new profile too, so later launches skip it.
    EXPECT_EQ(PlayerPrefs::GetInt("OldBallsLoaded", 0), 1);
    EXPECT_EQ(user.freeGiftTimeStart, formatGeneral(startTime().addMinutes(-230)));
    EXPECT_EQ(user.goalGiftTimeStart, formatGeneral(startTime().addDays(-100)));
    // The division score grows by the cash earned since this mark, so it has to start at the
    // loaded cash. A mark of 0 would count the starting 350 as earned.
    EXPECT_EQ(DivisionsController::coinsLast, 350);
    EXPECT_EQ(GameData::instance(), &data);
}

TEST_F(ProfileTest, StoredTextHoldsEveryFieldButTheAssetHashesInDeclaredOrder) {
    GameData& data = launch();
    data.UserData.AssetsHash["court1"] = "abc";
    data.UserData.gifts[1] = {3, 2, 1};
    data.SaveUserData();

    const std::string text = PlayerPrefs::GetString(GameData::UserDataKey);
    const std::vector<std::string> expected = {
        "UserName",      "UserFBID",          "UserEmail",         "UserBall",
        "OpenBalls",     "HourlyRewarded",    "DailyRewarded",     "Cash",
        "TrophiesMax",   "Coins",             "Points",            "Winings",
        "Played",        "RaceRecord",        "Rank",              "Tutorial",
        "freeGiftTimeStart", "goalGiftTimeStart", "giftTimeStart", "OpenedGifts",
        "giftGoals",     "gifts",             "cards",             "Trophies",
        "RewardBallTimeStart", "RewardedWatches", "DailyWatchesCounter"};
    EXPECT_EQ(keysOf(text), expected);

    const auto json = nlohmann::json::parse(text);
    EXPECT_TRUE(json["Cash"].is_number_integer()) << "numbers are written as numbers";
    EXPECT_EQ(json["gifts"][1], nlohmann::json({{"rarity", 3}, {"league", 2}, {"state", 1}}));
}

TEST_F(ProfileTest, SecondLaunchKeepsTheProfileButNotItsRunOnlyFields) {
    {
        GameData& data = launch();
        data.UserData.Cash = 777;
        // These fields do have keys in the stored text, yet the next launch must show them at
        // their starting values, while Cash comes back as saved. The eleven watch counters return
        // as eleven zeros and not as an empty list.
        data.UserData.RewardedWatches = std::vector<int>(11, 2);
        data.UserData.DailyWatchesCounter = 3;
        data.UserData.UserFBID = "123456";
        data.SaveUserData();
    }
    newProcess();
    GameData& data = launch();

    EXPECT_FALSE(data.IsFirstStart);
    EXPECT_EQ(PlayerPrefs::GetInt("SESSION_NUMBER_TRUE", -1), 2);
    EXPECT_EQ(data.UserData.Cash, 777);
    EXPECT_EQ(data.UserData.RewardedWatches, std::vector<int>(11, 0));
    EXPECT_EQ(data.UserData.DailyWatchesCounter, 0);
    EXPECT_EQ(data.UserData.UserFBID, "0");
}

TEST_F(ProfileTest, NewerHolderReplacesTheOlderAndReloadsTheProfile) {
    GameData& first = launch();
    first.UserData.Cash = 1;
    // This handle turns false once its object is destroyed, so it can be asked afterwards, when
    // the plain reference to the first holder may no longer be used.
    Ref<GameObject> firstObject = first.gameObject().ref();

    GameData& second = launch();
    // Gives the engine a frame to remove the older object before the test asks for it.
    frame();
    EXPECT_FALSE(firstObject) << "the older holder is destroyed";
    EXPECT_EQ(GameData::instance(), &second);
    EXPECT_EQ(second.UserData.Cash, 350) << "unsaved changes of the old holder are not kept";
}

// ---- unreadable profile ---------------------------------------------------------------------

TEST_F(ProfileTest, UnreadableProfileIsKeptAsideAndTheGameStartsOnANewOne) {
    // Cut off inside the Cash number, so no field of it may be taken over, not even the complete
    // name.
    const std::string broken = "{\"UserName\":\"Ann\",\"Cash\":98";
    storeProfile(broken);

    GameData& data = launch();

    EXPECT_EQ(data.UserData.Cash, 350);
    // The backup key carries the time of the load, which the test can work out because the clock
    // is simulated.
    const std::string backupKey = "userDataLocal_corrupt_" + toIso8601(startTime());
    EXPECT_EQ(PlayerPrefs::GetString(backupKey), broken);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [&](const std::string& w) {
                                return w.find(backupKey) != std::string::npos;
                            }),
              1);

    // A second bad load in the same second must not overwrite the first copy.
    storeProfile("[1,2]");
    // Loads again without moving the clock, so the second backup would get the same key. It takes
    // the suffix "-2" instead. The text "[1,2]" is valid JSON but not an object, which counts as
    // unreadable as well.
    data.GetUserData();
    EXPECT_EQ(PlayerPrefs::GetString(backupKey), broken);
    EXPECT_EQ(PlayerPrefs::GetString(backupKey + "-2"), "[1,2]");
}

// The stored texts of the launches in order; each stays unreadable until a save replaces it.
struct RepeatedBadLaunches {
    const char* name;
    std::vector<std::string> texts;
    // One entry for each different text, in any order, since both sides are sorted before they are
    // compared.
    std::vector<std::string> keptCopies;
};

class UnreadableProfileLaunchesTest : public ProfileTest,
                                      public ::testing::WithParamInterface<RepeatedBadLaunches> {};

TEST_P(UnreadableProfileLaunchesTest, KeepOneCopyOfEachText) {
    for (std::size_t launchNo = 0; launchNo < GetParam().texts.size(); ++launchNo) {
        newProcess();
        // Every launch gets its own minute and so its own backup key. Repeated copies can then be
        // avoided only by comparing the texts, not by keys that happen to collide.
        Clock::set(startTime().addMinutes(double(launchNo)));
        storeProfile(GetParam().texts[launchNo]);
        EXPECT_EQ(launch().UserData.Cash, 350);
    }
    std::vector<std::string> kept;
    // Backups are found by their key prefix, because the rest of the key depends on the time of
    // the launch.
    for (const std::string& key : PlayerPrefs::Keys())
        if (key.rfind("userDataLocal_corrupt_", 0) == 0)
            kept.push_back(PlayerPrefs::GetString(key));
    std::vector<std::string> expected = GetParam().keptCopies;
    std::sort(kept.begin(), kept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(kept == expected) << kept.size() << " copies kept"; // a mismatch would dump 1 MB
}

// Over a million letters with no closing quote or brace. At this size, a copy for each launch
// would make the store grow quickly.
const std::string kBigBadText = "{\"UserName\":\"" + std::string(1 << 20, 'n'); // never closed

INSTANTIATE_TEST_SUITE_P(
    Launches, UnreadableProfileLaunchesTest,
    ::testing::Values(
        RepeatedBadLaunches{"SameTextTwentyTimes", std::vector<std::string>(20, kBigBadText),
                            {kBigBadText}},
        RepeatedBadLaunches{"ASecondTextAddsOne",
                            {kBigBadText, kBigBadText, "[1,2]", kBigBadText, "[1,2]"},
                            {kBigBadText, "[1,2]"}},
        RepeatedBadLaunches{"ANumberBeyondTheDoubleRange",
                            {R"({"Cash":1e400})", R"({"Cash":1e400})"},
                            {R"({"Cash":1e400})"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ProfileTest, ProfileKeyHoldingANumberIsKeptAsideToo) {
    // The key exists but holds an integer where text is expected. The number must be kept as the
    // text "42" and not be taken for a missing profile.
    PlayerPrefs::SetInt(GameData::UserDataKey, 42);
    GameData& data = launch();
    EXPECT_EQ(data.UserData.Cash, 350);
    EXPECT_EQ(PlayerPrefs::GetString("userDataLocal_corrupt_" + toIso8601(startTime())), "42");
}

// ---- legacy migration -----------------------------------------------------------------------

TEST_F(ProfileTest, OwnedLegacyBallsGiveTheirBallItemsOneCardOnce) {
    // Ball 3 and ball 5 are owned and earn a card, ball 0 is owned but earns none, ball 1 is not
    // owned, and 99 lies beyond the 11 shipped balls.
    storeProfile(R"({"OpenBalls":"0,3,5,99"})");

    launch();
    EXPECT_EQ(cardsOf("Ball_3"), 1);
    EXPECT_EQ(cardsOf("Ball_5"), 1);
    EXPECT_EQ(cardsOf("Ball_0"), 0);
    EXPECT_EQ(cardsOf("Ball_1"), 0);
    // Asks for the key itself, because a card count of 0 would look the same whether or not
    // something had been written.
    EXPECT_FALSE(PlayerPrefs::HasKey("ITEM_Ball_99_CARDS")) << "an unknown ball is skipped";
    EXPECT_EQ(PlayerPrefs::GetInt("OldBallsLoaded", 0), 1);

    newProcess();
    launch();
    EXPECT_EQ(cardsOf("Ball_3"), 1) << "a later load changes nothing";
    EXPECT_EQ(cardsOf("Ball_5"), 1);
}

TEST_F(ProfileTest, MigrationWaitsWhileTheBallItemsAreUnknown) {
    storeProfile(R"({"OpenBalls":"0,3"})");
    ItemList empty;
    profileLinks().ballItems.provide([&empty]() -> BallItemLookup* { return &empty; });

    launch();
    EXPECT_EQ(PlayerPrefs::GetInt("OldBallsLoaded", 0), 0) << "not marked done without items";

    newProcess();
    launch();
    EXPECT_EQ(cardsOf("Ball_3"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("OldBallsLoaded", 0), 1);
}

TEST_F(ProfileTest, LegacyCardListIsPaddedToOneEntryPerBall) {
    const std::size_t balls = ContentLoader::content().balls.size();
    // Covers an empty list, a short one, an exact one and one that is too long. Stored entries are
    // 7 and padding is 0, so with 11 balls a list of 3 becomes three sevens and eight zeros.
    for (std::size_t stored : {std::size_t(0), std::size_t(3), balls, balls + 2}) {
        SCOPED_TRACE(stored);
        GameData::UserDataModel profile;
        profile.cards = std::vector<int>(stored, 7);
        storeProfile(GameData::toStoredText(profile));

        GameData& data = launch();

        std::vector<int> expected(stored, 7);
        // The list only grows. Two entries more than there are balls stay in place, so no stored
        // cards are lost.
        if (expected.size() < balls) expected.resize(balls, 0);
        EXPECT_EQ(data.UserData.cards, expected);
        newProcess();
    }
}

TEST_F(ProfileTest, RoomTrophiesAlwaysCoverEveryRoom) {
    // Thirteen is the wanted length. Four nines get nine zeros added and sum to 36, while fifteen
    // nines stay as they are and sum to 135.
    for (std::size_t stored : {0u, 4u, 13u, 15u}) {
        SCOPED_TRACE(stored);
        GameData::UserDataModel profile;
        profile.Trophies = std::vector<int>(stored, 9);
        storeProfile(GameData::toStoredText(profile));

        GameData& data = launch();

        std::vector<int> expected(stored, 9);
        if (expected.size() < 13) expected.resize(13, 0);
        EXPECT_EQ(data.UserData.Trophies, expected);
        EXPECT_EQ(data.UserData.TrophiesAll(), 9 * static_cast<int>(stored));
        newProcess();
    }
}

// ---- saving and the division score ----------------------------------------------------------

TEST_F(ProfileTest, EarnedCashRaisesThePlayersDivisionScoreAndSpendingNeverLowersIt) {
    storeProfile(R"({"Cash":1000})");
    // The player is the rival with id 0 and stands second here, so the row has to be found by its
    // id and not by its position.
    DivisionsController::rivals = {DivisionRival(7), DivisionRival(0)};
    DivisionsController::rivals[1].setScore(50);
    GameData& data = launch();
    ASSERT_EQ(DivisionsController::coinsLast, 1000);

    // Spending 300 leaves the score at 50 but moves the mark from 1000 to 700. The 200 earned next
    // is measured from there: 900 - 700 = 200, and 50 + 200 = 250. Had the mark stayed at 1000,
    // those earnings would not have counted.
    data.UserData.Cash -= 300;
    data.SaveUserData();
    EXPECT_DOUBLE_EQ(DivisionRival(0).score(), 50);
    EXPECT_EQ(DivisionsController::coinsLast, 700);

    data.UserData.Cash += 200;
    data.SaveUserData();
    // A new object with the same id returns the saved score, so scores are kept by id outside the
    // objects in the rivals list.
    EXPECT_DOUBLE_EQ(DivisionRival(0).score(), 250);
    EXPECT_DOUBLE_EQ(DivisionRival(7).score(), 0) << "only the player's row";
    EXPECT_EQ(DivisionsController::coinsLast, 900);
    EXPECT_EQ(GameData::fromStoredText(PlayerPrefs::GetString("userDataLocal"))->Cash, 900);
}

// The child caps its file size, so the profile text of this save cannot reach the disk.
TEST_F(ProfileTest, ASaveThatCannotBeWrittenLeavesBothTheScoreAndTheProfileOnDiskAsTheyWere) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("swish_profile_save_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.db";
    // Needs a store in a real file, since the failure under test is a write to disk.
    ASSERT_TRUE(PlayerPrefs::Open(file).ok);
    storeProfile(R"({"Cash":1000})");
    DivisionsController::rivals = {DivisionRival(0)};
    DivisionsController::rivals[0].setScore(50);
    GameData& data = launch();
    // The death test below normally forks this process. Closing first lets the child open the file
    // for itself and not share an open one with its parent.
    PlayerPrefs::Close();

    // What the statement changes in memory stays in the child, so the file limit does not reach
    // later tests. SIGXFSZ has to be ignored, or a write past the limit would kill the child and
    // not return an error. The 1 MiB name cannot fit under the 256 KiB cap. Exit code 0 means that
    // unsaved changes remained, and _exit leaves without running exit handlers.
    EXPECT_EXIT(
        {
            PlayerPrefs::Open(file);
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit capped{};
            getrlimit(RLIMIT_FSIZE, &capped);
            capped.rlim_cur = 256 * 1024;
            setrlimit(RLIMIT_FSIZE, &capped);
            data.UserData.Cash += 200;
            data.UserData.UserName = std::string(1 << 20, 'n');
            data.SaveUserData();
            _exit(PlayerPrefs::HasUnsavedChanges() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");

    ASSERT_TRUE(PlayerPrefs::Open(file).ok);
    // The 200 earned in the child would have made the score 250. Score and cash must stay in step:
    // a score raised without its saved cash could be earned a second time.
    EXPECT_DOUBLE_EQ(DivisionRival(0).score(), 50);
    EXPECT_EQ(GameData::fromStoredText(PlayerPrefs::GetString("userDataLocal"))->Cash, 1000);
    // Leaves the file before its folder is deleted and gives the rest of the run a store without a
    // file.
    PlayerPrefs::OpenInMemory();
    std::filesystem::remove_all(dir);
}

// ---- level interstitial ---------------------------------------------------------------------

struct InterstitialCase {
    int group; // -2: key absent
    int matchCount;
    int paying;
    bool forFreeCash;
    bool shown;
    const char* report; // "" = none
};

TEST_F(ProfileTest, LevelInterstitialFollowsTheCohortMatchCountAndPayingState) {
    // Group 1 needs more than three matches, so 3 hides and 4 shows, while group 2 shows from the
    // first match on. A paying player sees none of these, and an absent group or group 3 only
    // reports. A free cash request ignores matches and paying and works without a group, but group
    // 0 turns off both display and report.
    const InterstitialCase cases[] = {
        {1, 3, 0, false, false, "Level"}, {1, 4, 0, false, true, "Level"},
        {2, 0, 0, false, true, "Level"},  {2, 9, 1, false, false, "Level"},
        {1, 9, 1, false, false, "Level"}, {-2, 9, 0, false, false, "Level"},
        {3, 9, 0, false, false, "Level"}, {0, 9, 0, false, false, ""},
        {0, 9, 0, true, false, ""},       {1, 0, 1, true, true, "FreeCash"},
        {-2, 0, 0, true, true, "FreeCash"},
    };
    GameData& data = launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " matches " << c.matchCount
                                        << " paying " << c.paying << " free " << c.forFreeCash);
        // The key must be deleted and not just left alone, because the case before has set it.
        if (c.group == -2) PlayerPrefs::DeleteKey("USER_GROUP_INTERSTITIAL");
        else PlayerPrefs::SetInt("USER_GROUP_INTERSTITIAL", c.group);
        PlayerPrefs::SetInt("MATCH_COUNT", c.matchCount);
        PlayerPrefs::SetInt("PAYING", c.paying);
        interstitialsShown.clear();
        interstitialReports.clear();

        data.ShowInterstitial(c.forFreeCash);

        EXPECT_EQ(interstitialsShown,
                  c.shown ? std::vector<std::string>{"level_interstitial"}
                          : std::vector<std::string>{});
        // The first character of an empty report text is the terminating zero, which counts as
        // false and so expects an empty list.
        EXPECT_EQ(interstitialReports, *c.report ? std::vector<std::string>{c.report}
                                                 : std::vector<std::string>{});
    }
}

// ---- league and cohort thresholds -----------------------------------------------------------

TEST_F(ProfileTest, CurrentLeagueIsTheLeagueOfTheLastOpenRoom) {
    GameData& data = launch();
    // Three made-up rooms replace the loaded ones, so the thresholds below do not depend on the
    // shipped table.
    data.ScenesList.assign(3, GameData::Scenes{});
    for (int i = 0; i < 3; ++i) data.ScenesList[i].league = i + 1;
    data.ScenesList[0].trophyOpen = 0;
    data.ScenesList[1].trophyOpen = 100;
    data.ScenesList[2].trophyOpen = 300;

    // A room opens at exactly its threshold: 99 trophies are still league 1 and 100 are league 2.
    // From 300 on, where no further threshold follows, the expected value is 1.
    const std::pair<int, int> cases[] = {{0, 1}, {99, 1}, {100, 2}, {150, 2},
                                         {299, 2}, {300, 1}, {5000, 1}};
    for (auto [trophies, league] : cases) {
        data.UserData.TrophiesMax = trophies;
        EXPECT_EQ(data.getLeague(), league) << trophies << " trophies";
    }
}

TEST_F(ProfileTest, GameplayCohortsOneAndSixOpenRoomsAtTheSecondThresholds) {
    const auto& authored = ContentLoader::content().rooms;
    for (auto [stage, second] : {std::pair{6, true}, {1, true}, {0, false}, {2, false}}) {
        SCOPED_TRACE(stage);
        // Has to be set before the launch, which copies one of the two authored threshold pairs
        // into ScenesList.
        FBManager::userGroupGameplayStage = stage;
        GameData& data = launch();
        ASSERT_EQ(data.ScenesList.size(), authored.size());
        for (std::size_t i = 0; i < authored.size(); ++i) {
            EXPECT_EQ(data.ScenesList[i].trophyOpen,
                      second ? authored[i].trophyOpen2 : authored[i].trophyOpen);
            EXPECT_EQ(data.ScenesList[i].trophyMax,
                      second ? authored[i].trophyMax2 : authored[i].trophyMax);
        }
        newProcess();
    }
}

// ---- settings and match values --------------------------------------------------------------

TEST_F(ProfileTest, SettingsAreReadWithDefaultsAndWrittenBack) {
    GameData& data = launch();
    EXPECT_FLOAT_EQ(data.Music, 0.75f);
    EXPECT_FLOAT_EQ(data.Sounds, 0.75f);
    EXPECT_EQ(data.SpecialEfects, 1);
    EXPECT_EQ(data.Vibration, 1);

    // All four values differ from the defaults checked above, so a setting that was not saved
    // would show up after the restart.
    data.Music = 0.2f;
    data.Sounds = 0.4f;
    data.SpecialEfects = 0;
    data.Vibration = 0;
    data.SaveSettings();
    newProcess();
    GameData& again = launch();
    EXPECT_FLOAT_EQ(again.Music, 0.2f);
    EXPECT_FLOAT_EQ(again.Sounds, 0.4f);
    EXPECT_EQ(again.SpecialEfects, 0);
    EXPECT_EQ(again.Vibration, 0);
}

TEST_F(ProfileTest, RateCohortNamesTheRateWindow) {
    // A group without a name of its own, such as 3, gives an empty text.
    for (auto [group, name] : {std::pair{1, "FirstCohort"}, {2, "SecondCohort"}, {3, ""}}) {
        PlayerPrefs::SetInt("RATE_GROUP", group);
        EXPECT_EQ(launch().RateWindowCohort, name) << group;
        newProcess();
    }
}

TEST_F(ProfileTest, ResetGameTempVarsClearsTheMatchValues) {
    GameData& data = launch();
    data.PlayerScore = 12;
    data.RivalScore = 9;
    data.RivalName = "Zed";
    data.RivalFBID = "55";
    data.resetGameTempVars();
    EXPECT_EQ(data.PlayerScore, 0);
    EXPECT_EQ(data.RivalScore, 0);
    EXPECT_EQ(data.RivalName, "Guest (Rival)");
    EXPECT_EQ(data.RivalFBID, "0");
}

// ---- waiting routines, logo and routing -----------------------------------------------------

TEST_F(ProfileTest, LaunchEventWaitsForTheSocialService) {
    bool ready = false;
    // The link reads the local flag by reference, so changing the flag later is enough to let the
    // waiting routine go on.
    profileLinks().socialInitialised.provide([&ready] { return ready; });
    launch();
    runSeconds(1.0);
    EXPECT_TRUE(std::find(events.begin(), events.end(), "game_launch") == events.end());

    ready = true;
    runSeconds(0.3);
    // Counting the entries also catches a routine that sends the event again on each later check.
    EXPECT_EQ(std::count(events.begin(), events.end(), "game_launch"), 1);
}

TEST_F(ProfileTest, LogoMovesUpThenRoutingRunsOnce) {
    // The logo has to exist before the launch for start-up to move it. The move is still running
    // after 1.0 s and is over by 1.4 s, and routing follows its end.
    GameObject& logo = GameObject::create("LogoImage");
    launch();
    runSeconds(1.0);
    EXPECT_EQ(routed, 0) << "not before the move ends";
    runSeconds(0.4);
    EXPECT_EQ(routed, 1);
    EXPECT_FLOAT_EQ(logo.transform().localPosition.y, 80.0f);
}

TEST_F(ProfileTest, DefaultRoutingSendsAnUnfinishedTutorialToTheTutorialCourt) {
    for (auto [tutorial, scene] : {std::pair{0, "_1SportHoll"}, {1, "MenuScene"}}) {
        SCOPED_TRACE(tutorial);
        storeProfile("{\"Tutorial\":" + std::to_string(tutorial) + "}");
        engine->registerScene("_1SportHoll", 10, [] {});
        engine->registerScene("MenuScene", 1, [] {});
        // Takes the place of the fixture's own routing, which only counts calls, and must do so
        // before the launch. No logo exists in this test, so there is no move to wait for and one
        // frame is enough.
        provideProfileLinks(); // the app's routing
        launch();
        frame();
        EXPECT_EQ(engine->activeScene().name(), scene);
        newProcess();
    }
}

// ---- connection dialog ----------------------------------------------------------------------

TEST_F(ProfileTest, NoInternetRequestOpensOneDialogAndPlayOfflineReloadsTheProfile) {
    GameObject::create("Canvas");
    GameData& data = launch();
    data.UserData.Cash = 5; // not saved: must be lost on reload

    // This static text works like a letter box: the running holder looks into it, acts on the
    // request and empties it, which is why the test lets a little time pass before it checks.
    GameData::OutsideCommand = "NOINTERNET";
    runSeconds(0.1);
    EXPECT_TRUE(GameData::OutsideCommand.empty());
    ASSERT_TRUE(data.NetDialog);
    EXPECT_EQ(data.NetDialog->parent()->name(), "Canvas");
    // The dialog grows to its full size, so the scale is read only after this time.
    runSeconds(0.8);
    GameObject* body = data.NetDialog->findChild("InternetDialog");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->transform().localScale.x, 1.0f);

    GameData::OutsideCommand = "NOINTERNET";
    runSeconds(0.1);
    EXPECT_EQ(GameObject::find("Canvas")->childCount(), 1u) << "one dialog at a time";

    // The press closes the dialog and loads the stored profile again, so the unsaved 5 gives way
    // to the stored 350.
    body->findChild("OfflineButton")->getComponent<Button>()->press();
    runSeconds(0.4);
    EXPECT_FALSE(data.NetDialog);
    EXPECT_EQ(data.UserData.Cash, 350);
}

TEST_F(ProfileTest, ConnectAgainRerunsTheWholeStartUp) {
    GameData& data = launch();
    GameData::OutsideCommand = "NOINTERNET";
    runSeconds(1.0);
    ASSERT_TRUE(data.NetDialog);
    // Memory now holds 0.1 and the store 0.3, so finding 0.3 afterwards proves that the settings
    // were read from the store again.
    data.Music = 0.1f;
    PlayerPrefs::SetFloat("MusicVolume", 0.3f);

    data.NetDialog->findChild("InternetDialog/ConnectAgain")->getComponent<Button>()->press();
    runSeconds(0.4);
    EXPECT_FALSE(data.NetDialog);
    EXPECT_FLOAT_EQ(data.Music, 0.3f) << "settings are read again";
}

TEST_F(ProfileTest, SocialConnectRequestIsConsumedWithoutADialog) {
    GameData& data = launch();
    GameData::OutsideCommand = "FBCONNECT";
    runSeconds(0.1);
    // The request is taken out of the box even though it opens nothing, so it cannot block the
    // next one.
    EXPECT_TRUE(GameData::OutsideCommand.empty());
    EXPECT_FALSE(data.NetDialog);
}

// ---- background moment and start-up latches -------------------------------------------------

TEST_F(ProfileTest, BackgroundMomentIsKeptUntilThirtySecondsHavePassed) {
    // Both this cohort value and an ads controller are needed, or no background moment is
    // recorded.
    PlayerPrefs::SetInt("BACKGROUND_INTERSTITIAL", 2);
    profileLinks().adsControllerExists.provide([] { return true; });
    GameData& data = launch();

    data.onApplicationPause(true);
    ASSERT_TRUE(data.backgroundSince());
    const DateTime first = *data.backgroundSince();
    Clock::advance(10);
    data.onApplicationPause(true);
    EXPECT_EQ(*data.backgroundSince(), first) << "an earlier moment is not replaced";
    data.onApplicationPause(false);
    EXPECT_TRUE(data.backgroundSince()) << "back after 10 s";
    // The second stay lasts only 20 s, but the time runs from the first pause: 10 + 20 = 30 s,
    // which reaches the limit and clears the moment. Counting from the latest pause would have
    // kept it.
    data.onApplicationPause(true);
    Clock::advance(20);
    data.onApplicationPause(false);
    EXPECT_FALSE(data.backgroundSince()) << "back 30 s after the first moment";
}

TEST_F(ProfileTest, BackgroundMomentNeedsTheCohortAndTheAdsController) {
    // Each case meets one of the two conditions and lacks the other.
    for (auto [cohort, ads] : {std::pair{1, true}, {2, false}}) {
        PlayerPrefs::SetInt("BACKGROUND_INTERSTITIAL", cohort);
        profileLinks().adsControllerExists.provide([ads] { return ads; });
        GameData& data = launch();
        data.onApplicationPause(true);
        EXPECT_FALSE(data.backgroundSince()) << cohort << " " << ads;
        newProcess();
    }
}

TEST_F(ProfileTest, BothStartUpLatchesRerunTheEnvironmentStepOnce) {
    GameData& data = launch();
    // "TitleBg" and "NoAvatar" must not turn into players. The other names keep their order, with
    // those of the women's set after the first set.
    data.streamingAssets.fakeAvatars = {"Ann", "TitleBg", "Bob"};
    data.streamingAssets.fakeAvatarsNewWomens = {"NoAvatar", "Cleo"};

    data.setIsInitPurchaser(true);
    runSeconds(0.5);
    EXPECT_TRUE(data.listPlayerFake.empty()) << "one latch is not enough";

    data.setIsLoadedServerData(true);
    // At 0.2 s the latch is still set, and at 0.4 s it has been cleared, which places the step
    // between the two checks.
    runSeconds(0.2);
    EXPECT_TRUE(data.IsLoadedServerData()) << "cleared only after 0.3 s";
    runSeconds(0.2);
    EXPECT_FALSE(data.IsLoadedServerData());
    EXPECT_EQ(data.listPlayerFake,
              (std::vector<FakePlayer>{{"Ann", "Ann"}, {"Bob", "Bob"}, {"Cleo", "Cleo"}}));

    // Sets the latch again while the list is already filled. Appending would give six players
    // instead of three.
    data.setIsLoadedServerData(true);
    runSeconds(0.5);
    EXPECT_EQ(data.listPlayerFake.size(), 3u) << "rebuilt, not appended twice";
}

TEST_F(ProfileTest, BrokenBytesInAnyTextFieldAreSavedAsTheReplacementLetter) {
    struct Case {
        const char* name;
        void (*spoil)(GameData::UserDataModel&);
    };
    // Three ways to break UTF-8: 0xC3 opens a two-byte letter that never ends, 0xFF occurs in no
    // letter, and 0x80 is a following byte without a first one. By default the JSON library throws
    // on such text when writing it, so the save has to replace the bytes.
    const Case cases[] = {
        {"a name cut inside a letter", [](GameData::UserDataModel& u) { u.UserName = "Zo\xC3"; }},
        {"a stray byte in a date", [](GameData::UserDataModel& u) { u.HourlyRewarded = "\xFF"; }},
        {"a broken asset hash", [](GameData::UserDataModel& u) { u.OpenBalls = "0\x80"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData& data = launch();
        c.spoil(data.UserData);
        data.UserData.Cash = 4321;
        EXPECT_NO_THROW(data.SaveUserData());
        const std::string text = PlayerPrefs::GetString(GameData::UserDataKey);
        // These three bytes are U+FFFD, the Unicode replacement character, in UTF-8.
        EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos) << text;
        const auto saved = GameData::fromStoredText(text);
        ASSERT_TRUE(saved.has_value()) << "the saved text reads back";
        EXPECT_EQ(saved->Cash, 4321) << "the rest of the profile is saved with it";
    }
}
