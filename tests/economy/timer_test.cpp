#include "economy_fixture.hpp"

#include "menu/timer_manager.hpp"
#include "platform/text/date_format.hpp"

namespace swish::test {
namespace {

// 7 * 86,400 seconds, so addDays(7) lands exactly on the end.
constexpr int kWeek = 604800;

struct TimerTest : EconomyTest {
    int fired = 0;
    std::function<void()> countFire() {
        return [this] { ++fired; };
    }
};

TEST_F(TimerTest, StartIsStoredAndPickedUpAfterARestart) {
    const DateTime started = Clock::now();
    auto division = TimerManager::add("Division", kWeek, countFire());
    EXPECT_FALSE(division->enable) << "nothing stored yet: waits for its owner";
    division->init(true);
    EXPECT_EQ(PlayerPrefs::GetString("DivisionTimer"), formatGeneral(started));

    restart();
    Clock::set(started.addDays(3));
    auto resumed = TimerManager::add("Division", kWeek, countFire());
    ASSERT_TRUE(resumed->enable);
    // The expected start takes the same trip through text, since any precision the format drops is
    // lost in the stored start as well.
    EXPECT_EQ(resumed->start, *parseGeneral(formatGeneral(started)));
    frame();
    EXPECT_EQ(fired, 0);
    // Seven days less the three that passed; the second of slack covers the frame and the text
    // form.
    EXPECT_NEAR(resumed->timer.totalSeconds(), 4 * 86400.0, 1.0);

    Clock::set(started.addDays(7));
    frame();
    // The extra frame would count a second time if the timer went on after its end.
    frame();
    EXPECT_EQ(fired, 1) << "runs out once, then stays stopped";
    EXPECT_FALSE(resumed->enable);
}

TEST_F(TimerTest, AStartOlderThanTheLengthFiresOnTheFirstFrame) {
    // Written directly, as if an earlier session had started the timer eight days ago, one day
    // more than its length.
    PlayerPrefs::SetString("DivisionTimer", formatGeneral(Clock::now().addDays(-8)));
    auto timer = TimerManager::add("Division", kWeek, countFire());
    EXPECT_TRUE(timer->enable);
    frame();
    EXPECT_EQ(fired, 1);
    frame();
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, EndsWhenLessThanOneSecondIsLeft) {
    auto timer = TimerManager::add("DailyDeals", 86400, countFire());
    // Started 86,398.5 s ago, so 1.5 s of the day are left. After 0.6 s more, 0.9 s are left and
    // the timer ends: the limit is one second, not zero.
    timer->init(true, Clock::now().addSeconds(-86400 + 1.5));
    frame();
    EXPECT_EQ(fired, 0) << "1.5 s left";
    Clock::advance(0.6);
    frame();
    EXPECT_EQ(fired, 1) << "0.9 s left";
}

TEST_F(TimerTest, WithoutAStoredStartItStaysStoppedUntilStarted) {
    auto timer = TimerManager::add("BattlePass", 1814400, countFire());
    // Twice the length goes by, which must not matter to a timer that has no start.
    Clock::advance(1814400 * 2.0);
    frame();
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(timer->enable);
    timer->init(true);
    frame();
    EXPECT_TRUE(timer->enable);
    // 1,814,400 s are 21 days. At the frame slightly less is left, so the whole-day part reads 20.
    EXPECT_EQ(timer->timer.days(), 20);
}

TEST_F(TimerTest, StopFiresAtTheNextFrame) {
    auto timer = TimerManager::add("Division", kWeek, countFire());
    timer->init(true);
    frame();
    EXPECT_EQ(fired, 0);
    // Stopping is not cancelling: the end action still runs, but from the next update.
    timer->stop();
    EXPECT_EQ(fired, 0) << "not at once";
    frame();
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ADamagedStoredStartStopsTheTimerAndKeepsTheText) {
    PlayerPrefs::SetString("DivisionTimer", "not a date");
    auto timer = TimerManager::add("Division", kWeek, countFire());
    EXPECT_FALSE(timer->enable);
    frame();
    EXPECT_EQ(fired, 0);
    // The unreadable text is neither erased nor replaced, and a warning is recorded.
    EXPECT_EQ(PlayerPrefs::GetString("DivisionTimer"), "not a date");
    EXPECT_FALSE(warnings.empty());
}

TEST_F(TimerTest, AnEndActionMayReplaceItsOwnTimer) {
    // The season's end starts the next season under the same name, from inside the update.
    auto first = TimerManager::add("Division", kWeek, [this] {
        ++fired;
        // Adds 100 rather than 1, so a replacement that ended in the same pass would show as 101
        // instead of 1.
        TimerManager::add("Division", kWeek, [this] { fired += 100; })->init(true);
    });
    first->init(true);
    Clock::advance(kWeek);
    frame();
    EXPECT_EQ(fired, 1);
    auto next = TimerManager::find("Division");
    ASSERT_TRUE(next);
    EXPECT_NE(next, first);
    EXPECT_TRUE(next->enable);
    frame();
    EXPECT_EQ(fired, 1);
}

// The end is due in the last second before the boundary; an owner that starts the next period
// from the calendar's reading of that moment gets the period that just ended. It must end once,
// and the next period counts from the boundary.
TEST_F(TimerTest, AnEndActionRestartingOnItsOwnBoundaryRunsOnce) {
    const DateTime origin = Clock::now();
    auto periodStart = [origin] {
        const std::int64_t len = std::int64_t(kWeek) * 1000;
        return DateTime{origin.ms + (Clock::now().ms - origin.ms) / len * len};
    };
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "a new timer under the name" : "the same timer");
        fired = 0;
        Clock::set(origin);
        std::function<void()> restart;
        restart = [&] {
            ++fired;
            if (replace)
                TimerManager::add("Division", kWeek, restart)->init(true, periodStart());
            else
                TimerManager::find("Division")->init(true, periodStart());
        };
        TimerManager::add("Division", kWeek, restart)->init(true, origin);
        Clock::set(origin.addSeconds(kWeek - 0.9));
        for (int i = 0; i < 120; ++i) frame(); // the last second and on past the boundary
        EXPECT_EQ(fired, 1);
        auto next = TimerManager::find("Division");
        EXPECT_EQ(next->start, origin.addSeconds(kWeek));
        EXPECT_EQ(PlayerPrefs::GetString("DivisionTimer"),
                  formatGeneral(origin.addSeconds(kWeek)));
        EXPECT_TRUE(next->enable);
        Clock::set(origin.addSeconds(2.0 * kWeek - 0.5));
        frame();
        frame();
        EXPECT_EQ(fired, 2) << "the next period ends in its turn";
    }
}

TEST_F(TimerTest, ALaterRegistrationReplacesTheEarlierOne) {
    TimerManager::add("offer3", 100, countFire())->init(true);
    // Has no action of its own, so a count could come only from the first timer, whose 100 s are
    // over after the 200 s below.
    auto second = TimerManager::add("offer3", 5000, {});
    EXPECT_EQ(TimerManager::find("offer3"), second);
    EXPECT_TRUE(second->enable) << "picks up the start the first one stored";
    Clock::advance(200);
    frame();
    EXPECT_EQ(fired, 0) << "the replaced timer is no longer updated";
    EXPECT_EQ(TimerManager::find("nothing"), nullptr);
}

} // namespace
} // namespace swish::test
