/*
 * Checks how the rival's aim error band, its throw timing and the leagues' difficulty react to
 * results, on a ThrowLab built from a fixed seed. The rival tests either call updateBand on a bare
 * AIPlayer or start a room and let the lab run until the throw count changes. The league tests
 * build a LeaguesController over two small tables and compare difficulties and stored results
 * after each call. Preferences, the league table and the rival's signal level are global, so a
 * test that changes one has to do so before the object that reads it is made, and restore what
 * later tests rely on.
 */
#include "content/content_loader.hpp"
#include "leagues/leagues_controller.hpp"
#include "match/ai_player.hpp"
#include "match/game_manager.hpp"
#include "items/item_links.hpp"
#include "match/match_links.hpp"
#include "testkit/throw_lab.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/storage/player_prefs.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace swish::test {
namespace {

// ---- the rival ------------------------------------------------------------------------------

struct BandCase {
    // The counts and the target are the input: hits / throws is compared with `rate`, and the band
    // from `a` to `b` should move to `expectA` and `expectB`.
    int throws, hits;
    float rate;
    float a, b;
    float expectA, expectB;
};

class RivalBand : public ::testing::TestWithParam<BandCase> {};

// Both ends move by 0.1 together, so the band shifts and keeps its width unless the floor cuts it.
// A rate above the target raises the error; a rate equal to it or below lowers it.
TEST_P(RivalBand, MovesOneStepTowardTheTargetAndNeverBelowZero) {
    const BandCase c = GetParam();
    ThrowLab lab(5);
    GameObject& obj = GameObject::create("Rival");
    AIPlayer& ai = obj.addComponent<AIPlayer>();
    ai.throws = c.throws;
    ai.hits = c.hits;
    ai.leagueRate = c.rate;
    ai.minDeltaThrow = c.a;
    ai.maxDeltaThrow = c.b;
    ai.updateBand();
    EXPECT_NEAR(ai.minDeltaThrow, c.expectA, 1e-5f);
    EXPECT_NEAR(ai.maxDeltaThrow, c.expectB, 1e-5f);
}

// First row: 3 / 4 = 0.75 is above 0.5, so 0.3 and 0.6 become 0.4 and 0.7. Third row: 1 / 4 is
// below 0.5, so 0.05 - 0.1 is floored at 0 while 0.15 - 0.1 leaves 0.05, and the band narrows.
INSTANTIATE_TEST_SUITE_P(
    Rates, RivalBand,
    ::testing::Values(BandCase{4, 3, 0.5f, 0.3f, 0.6f, 0.4f, 0.7f},    // 3 of 4 at 0.5: wider
                      BandCase{4, 2, 0.5f, 0.3f, 0.6f, 0.2f, 0.5f},    // equal: narrower
                      BandCase{4, 1, 0.5f, 0.05f, 0.15f, 0.0f, 0.05f}, // floored at 0
                      BandCase{10, 8, 0.7f, 0.0f, 0.0f, 0.1f, 0.1f}));

// Seconds from the start of the match's clock to the rival's first throw.
double firstThrowDelay(int signal, float& minDelay, float& maxDelay) {
    // The signal is a static of GameManager, so it is set before the room starts and put back to 3
    // at the end; otherwise the next test would inherit the lag.
    ThrowLab lab(11);
    GameManager::rivalInternetLevel = signal;
    lab.startRoom(0);
    minDelay = League::instance()->minDelayBetweenShoots;
    maxDelay = League::instance()->maxDelayBetweenShoots;
    const double start = Time::time();
    // The instance is tested first because the condition may run while there is no rival yet. If
    // no throw comes within the limit, the caller gets the whole waiting time and its upper bound
    // has to catch it.
    lab.runUntil([] { return AIPlayer::instance() && AIPlayer::instance()->throws > 0; }, 15);
    GameManager::rivalInternetLevel = 3;
    return Time::time() - start;
}

// Signal 3 is the control with no extra wait. The 0.05 of slack on both sides allows for the clock
// moving in whole frames.
TEST(RivalLag, SignalZeroWaitsFiveSecondsMoreBeforeEachThrow) {
    for (int signal : {3, 0}) {
        const double extra = signal == 0 ? 5 : 0;
        float lo = 0, hi = 0;
        const double delay = firstThrowDelay(signal, lo, hi);
        EXPECT_GE(delay, lo + extra - 0.05) << signal;
        EXPECT_LE(delay, hi + extra + 0.05) << signal;
    }
}

// The two waits bracket the rival's patience: no second throw within 5 seconds of the first, but
// one within the 6 after that.
TEST(RivalCaughtBall, ABallThatNeverReachesTheFloorDoesNotStopTheRival) {
    ThrowLab lab(5);
    lab.startRoom(0);
    lab.passPreStart();
    ASSERT_TRUE(lab.runUntil([] { return AIPlayer::instance()->throws == 1; }, 15));
    Rigidbody* body = AIPlayer::instance()->gameObject().getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Caught up there: it hangs where it is and never touches the floor.
    EXPECT_FALSE(lab.runUntil(
        [&] {
            // The condition doubles as the hand that holds the ball: it runs again and again
            // during the wait, so any speed the ball picks up is removed.
            body->setUseGravity(false);
            body->setVelocity(Vec3(0));
            return AIPlayer::instance()->throws == 2;
        },
        5));
    EXPECT_TRUE(lab.runUntil([] { return AIPlayer::instance()->throws == 2; }, 6));
}

// ---- leagues --------------------------------------------------------------------------------

League league(int n, float lo = 0.3f, float hi = 0.7f) {
    // A league without a saved difficulty starts in the middle of its range: 0.3 to 0.7 gives 0.5,
    // which the expected values below build on.
    League l;
    l.league = n;
    l.minDifficulty = lo;
    l.maxDifficulty = hi;
    return l;
}

class Leagues : public ::testing::Test {
protected:
    // Preferences are wiped after the lab is built, so that neither its setup nor an earlier test
    // leaves a cohort, a window or a difficulty behind.
    void SetUp() override {
        lab_ = std::make_unique<ThrowLab>(3);
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override { League::reloadTable(); } // a cohort's table stays with the run
    // The cohort must be stored before the component is added, because the controller returned has
    // already chosen its table. With -1 nothing is stored and the first table applies; cohort 0
    // selects the second.
    LeaguesController& make(int window = 10, int cohort = -1) {
        if (cohort != -1) PlayerPrefs::SetInt("USER_GROUP_LEAGUE1_DIFFICULTY", cohort);
        GameObject& obj = GameObject::create("Leagues");
        return obj.addComponent<LeaguesController>(
            window, std::vector<League>{league(1), league(2, 0.4f, 0.6f)},
            std::vector<League>{league(1, 0.2f, 0.5f), league(2, 0.1f, 0.3f)});
    }
    float difficulty(LeaguesController& c, int n) { return c.leagues[n - 1].currentDifficulty(); }
    std::unique_ptr<ThrowLab> lab_;
};

TEST_F(Leagues, ACourtPlaysTheTableOfThePlayersCohort) {
    const LeagueTables& authored = ContentLoader::content().leagues;
    ASSERT_NE(authored.leaguesForAI2[0].minDelayBetweenShoots,
              authored.leagues[0].minDelayBetweenShoots); // else this shows nothing
    PlayerPrefs::SetInt("USER_GROUP_LEAGUE1_DIFFICULTY", 0);
    lab_->startRoom(0);
    EXPECT_EQ(League::instance()->minDelayBetweenShoots,
              authored.leaguesForAI2[0].minDelayBetweenShoots);
}

// A new window of ten acts as 0;1;0;1 and so on. The win pushes out the oldest 0 and is appended,
// which leaves 6 wins in 10, above one half, so the league becomes harder by one step of 0.05.
TEST_F(Leagues, FirstMatchCreatesTheWindowAndAWinRaisesTheLeague) {
    LeaguesController& c = make();
    const float before = difficulty(c, 1);
    c.setWinrate(true, 1);
    EXPECT_EQ(PlayerPrefs::GetString("LAST_MATCHES"), "1;0;1;0;1;0;1;0;1;1");
    EXPECT_NEAR(c.getWinrate(), 0.6f, 1e-6f);
    EXPECT_NEAR(difficulty(c, 1), before + 0.05f, 1e-6f);
    EXPECT_NEAR(difficulty(c, 2), 0.5f, 1e-6f); // only the league played moves
}

TEST_F(Leagues, SteeringByTheWindow) {
    struct Case {
        const char* window;
        bool win;
        float start, expected;
    };
    // The result is recorded before the rate is judged. In the last row the window holds 4 wins;
    // the oldest loss drops out and the win makes 5 of 10, and since exactly 0.5 counts as low,
    // the difficulty falls although the match was won.
    const Case cases[] = {
        {"0;1;0;1;0;1;0;1;1;0", false, 0.5f, 0.45f}, // 0.5 exactly: lower
        {"1;1;1;1;1;1;1;1;1;1", true, 0.7f, 0.7f},   // at the top stays
        {"0;0;0;0;0;0;0;0;0;0", false, 0.3f, 0.3f},  // at the bottom stays
        {"0;0;0;0;0;0;1;1;1;1", true, 0.5f, 0.45f},  // 0.5 after the drop
    };
    // One controller serves all rows, so each row overwrites both the stored window and the
    // difficulty the previous row left.
    LeaguesController& c = make();
    for (const Case& k : cases) {
        PlayerPrefs::SetString("LAST_MATCHES", k.window);
        c.leagues[0].setCurrentDifficulty(k.start);
        c.setWinrate(k.win, 1);
        EXPECT_NEAR(difficulty(c, 1), k.expected, 1e-6f) << k.window;
    }
}

// Neither table has a league 9, so no difficulty can move, yet the window of three still goes from
// 0;1;0 to 1;0;1.
TEST_F(Leagues, UnknownLeagueStillRecordsTheResult) {
    LeaguesController& c = make(3);
    c.setWinrate(true, 9);
    EXPECT_EQ(PlayerPrefs::GetString("LAST_MATCHES"), "1;0;1");
}

// League 1 is the exception to the mid-range start: 0.2 to 0.5 would give 0.35, but this cohort
// begins at 0.4. League 2 follows the rule with 0.2. The controller also replaces the shared
// League::table().
TEST_F(Leagues, CohortZeroUsesItsTableAndStartsLeagueOneAtPointFour) {
    LeaguesController& c = make(10, 0);
    EXPECT_FLOAT_EQ(c.leagues[0].maxDifficulty, 0.5f);
    EXPECT_NEAR(difficulty(c, 1), 0.4f, 1e-6f);
    EXPECT_NEAR(difficulty(c, 2), 0.2f, 1e-6f);
    EXPECT_EQ(League::table().size(), 2u);
    EXPECT_FLOAT_EQ(League::table()[1].maxDifficulty, 0.3f);
}

// The drop depends on beating the stored record, not on the total having risen since the last
// call: 36 beats 30 and lowers both leagues from 0.5 to 0.45, then going back to 30 and up to 36
// again changes nothing.
TEST_F(Leagues, NewGearRecordLowersEveryLeagueOnce) {
    int total = 30;
    // The total is captured by reference, so assigning to it later acts as changing the equipped
    // gear.
    itemLinks().characteristicTotal.provide([&total](int type) { return type == 0 ? float(total) : 0; });
    LeaguesController& c = make();
    PlayerPrefs::SetInt("MAX_CHS_EQUIPPED", 30);
    total = 36;
    c.reduceCurrentDifficultyForItemCharacteristics();
    EXPECT_NEAR(difficulty(c, 1), 0.45f, 1e-6f);
    EXPECT_NEAR(difficulty(c, 2), 0.45f, 1e-6f);
    total = 30; // unequipped
    c.reduceCurrentDifficultyForItemCharacteristics();
    total = 36; // equipped again
    c.reduceCurrentDifficultyForItemCharacteristics();
    EXPECT_NEAR(difficulty(c, 1), 0.45f, 1e-6f);
    EXPECT_EQ(PlayerPrefs::GetInt("MAX_CHS_EQUIPPED", -1), 36);
}

} // namespace
} // namespace swish::test
