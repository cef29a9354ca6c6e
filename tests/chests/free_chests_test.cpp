// The menu's free and goal chests: their waits on the wall clock, the goal chest's count and
// need, their openings, and what a clock moved back or forward does to them.
#include "chest_fixture.hpp"

#include "chests/chest_timer_text.hpp"
#include "chests/free_chests.hpp"
#include "match/match_links.hpp"
#include "platform/text/date_format.hpp"

#include <filesystem>
#include <unistd.h>

namespace swish::test {
namespace {

namespace keys = standing_chest_keys;
constexpr int kWait = FreeChest::kWaitSeconds;
constexpr double kDay = 86400.0;

struct StandingChestTest : ChestTest {
    void SetUp() override {
        ChestTest::SetUp();
        onAWholeSecond();
    }
    std::string& freeStamp() { return data->UserData.freeGiftTimeStart; }
    std::string& goalStamp() { return data->UserData.goalGiftTimeStart; }
    static std::string nowText() { return formatGeneral(Clock::now()); }
    static int stored(const char* key) { return PlayerPrefs::GetInt(key, -1); }

    // The goal chest filled by scored balls as the match counts them.
    static void scoreBalls(int balls) {
        for (int i = 0; i < balls; ++i)
            if (matchLinks().goalTimeLeft() <= 0) matchLinks().hittedPlayerBall();
    }
    // Opens the goal chest after filling it, and reveals what it gave.
    static std::optional<ChestOpening> fillAndOpenGoal() {
        scoreBalls(GoalChest::NeedBallsToChest());
        auto opening = GoalChest::open();
        ChestOpenings::creditPending();
        return opening;
    }
    // Cards credited so far, over every item (the currencies' entries count theirs too).
    static int allCards() {
        int n = 0;
        for (const std::string& key : PlayerPrefs::Keys())
            if (key.rfind("ITEM_", 0) == 0 && key.size() > 6 &&
                key.compare(key.size() - 6, 6, "_CARDS") == 0)
                n += PlayerPrefs::GetInt(key);
        return n;
    }
};

TEST_F(StandingChestTest, ANewProfilesFreeChestIsReadyTenMinutesAfterItIsMade) {
    EXPECT_EQ(FreeChest::secondsLeft(), 10 * 60);
    EXPECT_EQ(FreeChest::state().timerText, chestTimeText(10 * 60));
    Clock::advance(10 * 60 - 1);
    EXPECT_FALSE(FreeChest::ready());
    EXPECT_EQ(FreeChest::state().timerText, "1s");
    Clock::advance(1);
    EXPECT_TRUE(FreeChest::ready());
    EXPECT_EQ(FreeChest::state().timerText, "OPEN");
}

// The countdowns show the whole seconds left: the last part of a second is not yet a second
// more, and a chest with part of a second to go is not yet ready.
TEST_F(StandingChestTest, TheCountdownsDropTheFractionOfASecondAndReadyOnlyAtTheEnd) {
    Clock::advance(10 * 60 - 300.5);
    EXPECT_EQ(FreeChest::state().timerText, "5m ");
    EXPECT_EQ(FreeChest::secondsLeft(), 300);
    Clock::advance(300);
    EXPECT_FALSE(FreeChest::ready()) << "half a second left";
    EXPECT_EQ(FreeChest::state().timerText, "");
    Clock::advance(0.5);
    EXPECT_EQ(FreeChest::state().timerText, "OPEN");

    PlayerPrefs::SetInt(keys::kCollected, 2);
    ASSERT_TRUE(fillAndOpenGoal().has_value()); // the third: its wait starts
    Clock::advance(kWait - 59.5);
    EXPECT_EQ(GoalChest::state().timerText, "59s");
    Clock::advance(59);
    scoreBalls(1);
    EXPECT_FALSE(GoalChest::state().counting) << "half a second of the wait is left";
    EXPECT_EQ(stored(keys::kHitBalls), 0);
    Clock::advance(0.5);
    scoreBalls(1);
    EXPECT_EQ(GoalChest::state().timerText, "1/" + std::to_string(GoalChest::NeedBallsToChest()));
}

TEST_F(StandingChestTest, AFreeChestWhoseStampIsLostIsReadyAtOnceNotHoursLater) {
    for (const char* stamp : {"", "not a date", "13/45/2026 99:00:00"}) {
        SCOPED_TRACE(stamp);
        freeStamp() = stamp;
        EXPECT_EQ(FreeChest::secondsLeft(), 0);
        // The repair is stored: the next start reads a stamp, and the chest is still ready.
        const auto repaired = parseGeneral(freeStamp());
        ASSERT_TRUE(repaired.has_value());
        EXPECT_NEAR(Clock::now().secondsSince(*repaired), kWait, 1.0);
        restart();
        data = &launch();
        onAWholeSecond();
        EXPECT_TRUE(FreeChest::ready());
        ASSERT_TRUE(FreeChest::open().has_value());
        ChestOpenings::creditPending();
        EXPECT_EQ(FreeChest::secondsLeft(), kWait) << "one wait after the opening, not more";
    }
}

TEST_F(StandingChestTest, OpeningTheFreeChestRollsItsRowAndRestartsItsWaitOnce) {
    Clock::advance(10 * 60);
    const int opened = data->UserData.OpenedGifts;
    const std::vector<GiftData> slotsBefore = gifts();
    const auto opening = FreeChest::open();
    ASSERT_TRUE(opening.has_value());
    EXPECT_EQ(opening->source, "free");
    EXPECT_EQ(opening->giftRarity, 0);
    EXPECT_EQ(opening->lootboxId,
              lootboxTable().find(1, LootboxType::Menu, LootboxRarity::Free)->id);
    EXPECT_FALSE(opening->rewards.empty());
    EXPECT_EQ(freeStamp(), nowText());
    EXPECT_EQ(FreeChest::secondsLeft(), kWait);
    EXPECT_EQ(FreeChest::state().timerText, "4h ");
    // A second press in the same moment finds nothing to open and credits nothing more.
    EXPECT_FALSE(FreeChest::open().has_value());
    EXPECT_EQ(sent("FreeChestOpen"), 1);
    EXPECT_EQ(sent("free_chest_open"), 1);
    EXPECT_EQ(data->UserData.OpenedGifts, opened) << "a standing chest is not a slot's";
    EXPECT_EQ(gifts(), slotsBefore);
    // The wait survives a restart: it is the profile's.
    const DateTime openedAt = Clock::now();
    restart();
    data = &launch();
    Clock::set(openedAt.addSeconds(kWait - 60));
    EXPECT_EQ(FreeChest::secondsLeft(), 60);
}

TEST_F(StandingChestTest, TheNeedStepsUpToAHundredAndAnyOtherNeedStartsAgain) {
    const struct {
        int stored;
        int shown; // the need the chest asks for
        int next;  // after an opening
    } cases[] = {{10, 10, 25}, {25, 25, 50},  {50, 50, 75}, {75, 75, 100},
                 {100, 100, 100}, {30, 30, 10}, {0, 10, 10},  {-5, 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt(keys::kNeedBalls, c.stored);
        EXPECT_EQ(GoalChest::NeedBallsToChest(), c.shown);
        GoalChest::IncrementNeedBallsToChest();
        EXPECT_EQ(stored(keys::kNeedBalls), c.next);
    }
    PlayerPrefs::DeleteKey(keys::kNeedBalls);
    EXPECT_EQ(GoalChest::NeedBallsToChest(), 10) << "a new player's need";
}

TEST_F(StandingChestTest, TheCountNeverLeavesZeroToTheNeed) {
    PlayerPrefs::SetInt(keys::kNeedBalls, 25);
    const struct {
        int written;
        int kept;
    } writes[] = {{-3, 0}, {0, 0}, {7, 7}, {25, 25}, {99, 25}};
    for (const auto& w : writes) {
        GoalChest::setHittedPlayerBall(w.written);
        EXPECT_EQ(stored(keys::kHitBalls), w.kept) << w.written;
    }
    // A count stored above the need (the need changed in a damaged store) reads as the need.
    PlayerPrefs::SetInt(keys::kHitBalls, 40);
    EXPECT_EQ(GoalChest::HittedPlayerBall(), 25);
    PlayerPrefs::SetInt(keys::kHitBalls, -4);
    EXPECT_EQ(GoalChest::HittedPlayerBall(), 0);
}

TEST_F(StandingChestTest, TenBallsFillTheFirstGoalChestAndAnEleventhIsNotCounted) {
    EXPECT_EQ(matchLinks().goalTimeLeft(), 0.0f) << "a new profile's wait lies 100 days back";
    scoreBalls(9);
    StandingChestState s = GoalChest::state();
    EXPECT_FALSE(s.ready);
    EXPECT_TRUE(s.counting);
    EXPECT_EQ(s.timerText, "9/10");
    EXPECT_FALSE(GoalChest::open().has_value());
    scoreBalls(2);
    EXPECT_EQ(stored(keys::kHitBalls), 10);
    s = GoalChest::state();
    EXPECT_TRUE(s.ready);
    EXPECT_EQ(s.hit, 10);
    EXPECT_EQ(s.timerText, "OPEN");
}

TEST_F(StandingChestTest, TheFirstThreeGoalChestsNeedBallsOnlyAndTheLaterOnesWaitFirst) {
    const struct {
        int need;       // the need of this chest
        bool waitAfter; // its opening starts a wait
    } chests[] = {{10, false}, {25, false}, {50, true}, {75, true}, {100, true}, {100, true}};
    int collected = 0;
    for (const auto& c : chests) {
        SCOPED_TRACE(collected + 1);
        ASSERT_EQ(GoalChest::NeedBallsToChest(), c.need);
        data->UserData.giftGoals = 7;
        const auto opening = fillAndOpenGoal();
        ASSERT_TRUE(opening.has_value());
        EXPECT_EQ(opening->source, "goal");
        EXPECT_EQ(opening->giftRarity, 2);
        EXPECT_EQ(stored(keys::kCollected), ++collected);
        EXPECT_EQ(stored(keys::kHitBalls), 0);
        EXPECT_EQ(data->UserData.giftGoals, 0);
        EXPECT_EQ(GoalChest::goalTimeLeft(), c.waitAfter ? float(kWait) : 0.0f);
        if (!c.waitAfter) continue;
        // Balls scored during the wait do not count; the countdown shows instead of the count.
        scoreBalls(5);
        EXPECT_EQ(stored(keys::kHitBalls), 0);
        EXPECT_EQ(GoalChest::state().timerText, "4h ");
        EXPECT_EQ(GoalChest::state().hit, 0);
        Clock::advance(kWait);
        EXPECT_TRUE(GoalChest::state().counting);
    }
    EXPECT_EQ(sent("GoalChestOpen"), int(std::size(chests)));
    EXPECT_EQ(sent("goal_chest_open"), int(std::size(chests)));
}

TEST_F(StandingChestTest, TheMatchReadsTheStoredWaitWithNoMenuSeenSinceTheStart) {
    PlayerPrefs::SetInt(keys::kCollected, 2);
    ASSERT_TRUE(fillAndOpenGoal().has_value()); // the third: its wait starts
    // A new start that goes straight to a match (a resumed one) sees the wait running.
    restart();
    data = &launch();
    onAWholeSecond();
    Clock::advance(60);
    EXPECT_EQ(matchLinks().goalTimeLeft(), float(kWait - 60));
    scoreBalls(3);
    EXPECT_EQ(stored(keys::kHitBalls), 0);
}

TEST_F(StandingChestTest, AGoalChestWhoseStampIsLostCountsBallsAndLosesNone) {
    PlayerPrefs::SetInt(keys::kCollected, 5);
    PlayerPrefs::SetInt(keys::kNeedBalls, 50);
    PlayerPrefs::SetInt(keys::kHitBalls, 12);
    for (const char* stamp : {"", "yesterday"}) {
        SCOPED_TRACE(stamp);
        goalStamp() = stamp;
        EXPECT_EQ(GoalChest::goalTimeLeft(), 0.0f);
        EXPECT_EQ(GoalChest::state().timerText, "12/50");
    }
}

TEST_F(StandingChestTest, AnOpeningIsOneCommitWithItsCountersAndItsWait) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("standing_chests_" + std::to_string(getpid()) + ".db"))
            .string();
    std::filesystem::remove(file);
    ASSERT_TRUE(PlayerPrefs::Open(file).ok);
    data->SaveUserData();
    PlayerPrefs::SetInt(keys::kCollected, 2);
    Clock::advance(10 * 60);
    scoreBalls(10);
    int commits = 0;
    PlayerPrefs::SetCommitListener([&] { ++commits; });

    ASSERT_TRUE(FreeChest::open().has_value());
    EXPECT_EQ(commits, 1);
    const auto savedFree = GameData::fromStoredText(PlayerPrefs::GetString(GameData::UserDataKey));
    ASSERT_TRUE(savedFree.has_value());
    EXPECT_EQ(savedFree->freeGiftTimeStart, nowText());
    ChestOpenings::creditPending();

    commits = 0;
    ASSERT_TRUE(GoalChest::open().has_value());
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(PlayerPrefs::HasKey(chest_keys::kOpening));
    EXPECT_EQ(stored(keys::kNeedBalls), 25);
    EXPECT_EQ(stored(keys::kHitBalls), 0);
    EXPECT_EQ(stored(keys::kCollected), 3);
    const auto savedGoal = GameData::fromStoredText(PlayerPrefs::GetString(GameData::UserDataKey));
    EXPECT_EQ(savedGoal->goalGiftTimeStart, nowText());
    PlayerPrefs::SetCommitListener(nullptr);
    PlayerPrefs::Close();
    std::filesystem::remove(file);
}

// A clock moved to any of these, from a chest's wait that has just started: never a negative
// time, never more than the whole wait, and the countdown runs on from there.
TEST_F(StandingChestTest, AClockMovedBackOrForwardNeverShowsANegativeWait) {
    const struct {
        const char* what;
        double offset;
        int left; // seconds left just after the move
    } moves[] = {
        {"thirty days back", -30 * kDay, kWait}, {"a day back", -kDay, kWait},
        {"a second back", -1, kWait},            {"not moved", 0, kWait},
        {"an hour on", 3600, kWait - 3600},      {"the whole wait on", kWait, 0},
        {"thirty days on", 30 * kDay, 0},
    };
    PlayerPrefs::SetInt(keys::kCollected, 3); // the goal chest waits after every opening
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        freeStamp() = goalStamp() = nowText();
        Clock::advance(m.offset);
        for (const StandingChestState& s : {FreeChest::state(), GoalChest::state()}) {
            EXPECT_EQ(s.secondsLeft, m.left);
            EXPECT_EQ(s.timerText.find('-'), std::string::npos) << s.timerText;
        }
        // A stamp ahead of the clock is kept: the whole wait shows until the clock passes it,
        // and the wait then runs from the stamp.
        Clock::advance(600);
        const double sinceStamp = m.offset + 600;
        const int left = sinceStamp <= 0 ? kWait : std::clamp(kWait - int(sinceStamp), 0, kWait);
        EXPECT_EQ(FreeChest::secondsLeft(), left);
        EXPECT_EQ(int(GoalChest::goalTimeLeft()), left);
    }
}

// Opened at 15:00:03, then the clock set back and forward again, seconds later each time: no
// chest opens before its wait from 15:00:03 is over.
TEST_F(StandingChestTest, SettingTheClockBackAndForwardAgainNeverShortensAWait) {
    PlayerPrefs::SetInt(keys::kCollected, 3);
    Clock::set(DateTime::fromCivil(2026, 12, 22, 15, 0, 3));
    const DateTime opened = Clock::now();
    ASSERT_TRUE(FreeChest::open());
    ASSERT_TRUE(fillAndOpenGoal());
    ChestOpenings::creditPending();
    const double backs[] = {-kWait, -kWait - 6, -kDay, -365 * kDay};
    double later = 0;
    for (const double back : backs) {
        SCOPED_TRACE(back);
        later += 6;
        Clock::set(opened.addSeconds(back));
        EXPECT_EQ(FreeChest::secondsLeft(), kWait);
        EXPECT_FALSE(FreeChest::open());
        Clock::set(opened.addSeconds(later));
        EXPECT_FALSE(FreeChest::open());
        EXPECT_FALSE(fillAndOpenGoal());
        EXPECT_EQ(FreeChest::secondsLeft(), kWait - int(later));
    }
    Clock::set(opened.addSeconds(kWait));
    EXPECT_TRUE(FreeChest::open());
    ChestOpenings::creditPending();
    EXPECT_TRUE(fillAndOpenGoal());
}

// Decades past a stamp are more seconds than an int holds: still a chest that is ready.
TEST_F(StandingChestTest, AStampDecadesOldReadsAsReady) {
    PlayerPrefs::SetInt(keys::kCollected, 3);
    freeStamp() = goalStamp() = nowText();
    Clock::advance(100 * 365 * kDay);
    EXPECT_EQ(FreeChest::secondsLeft(), 0);
    EXPECT_EQ(GoalChest::goalTimeLeft(), 0);
}

TEST_F(StandingChestTest, AClockMovedAroundTheOpeningsGivesEachRewardOnce) {
    PlayerPrefs::SetInt(keys::kCollected, 3);
    Clock::advance(10 * 60);
    const int cardsBefore = allCards();
    int freeOpened = 0, goalOpened = 0, rolledCards = 0;
    auto rolled = [&](const std::optional<ChestOpening>& o) {
        if (!o) return 0;
        for (const StoredReward& r : o->rewards) rolledCards += r.amount;
        return 1;
    };
    auto tryBoth = [&] {
        for (int press = 0; press < 2; ++press) { // a double press
            freeOpened += rolled(FreeChest::open());
            scoreBalls(GoalChest::NeedBallsToChest());
            goalOpened += rolled(GoalChest::open());
            ChestOpenings::creditPending();
        }
    };
    tryBoth(); // both ready: each opens once
    EXPECT_EQ(freeOpened, 1);
    EXPECT_EQ(goalOpened, 1);
    Clock::advance(-kDay); // back a day: both wait their whole wait again
    tryBoth();
    EXPECT_EQ(freeOpened, 1);
    EXPECT_EQ(goalOpened, 1);
    EXPECT_EQ(FreeChest::secondsLeft(), kWait);
    Clock::advance(30 * kDay); // on thirty days: one more each, not thirty days' worth
    tryBoth();
    EXPECT_EQ(freeOpened, 2);
    EXPECT_EQ(goalOpened, 2);
    Clock::advance(-30 * kDay); // and back again: nothing more
    tryBoth();
    EXPECT_EQ(freeOpened, 2);
    EXPECT_EQ(goalOpened, 2);
    EXPECT_EQ(allCards() - cardsBefore, rolledCards) << "every rolled card credited once";
    EXPECT_EQ(sent("FreeChestOpen"), 2);
    EXPECT_EQ(sent("GoalChestOpen"), 2);
}

} // namespace
} // namespace swish::test
