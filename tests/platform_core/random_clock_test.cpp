/*
 * Checks seeded random draws, calendar conversion with its text form, and a clock that can be
 * pinned. The generator and the clock hold process-wide state, so each test that reads them seeds
 * or pins first, and the clock test ends by going back to the system clock.
 */
#include "platform/core/clock.hpp"
#include "platform/core/date_time.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"

#include <gtest/gtest.h>

using namespace swish;

TEST(Random, IntegerRangeExcludesUpperBoundFloatRangeIncludesBoth) {
    Random::seed(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        const float f = Random::range(1.0f, 1.5f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // Equal bounds leave no value below the upper one, so the bound itself comes back.
    EXPECT_EQ(Random::range(5, 5), 5);
}

TEST(Random, SameSeedReplaysTheSameDraws) {
    Random::seed(7);
    const int a = Random::range(0, 1000000);
    const float b = Random::value();
    Random::seed(7);
    // Draws must be repeated in the same order, integer then float, to match.
    EXPECT_EQ(Random::range(0, 1000000), a);
    EXPECT_EQ(Random::value(), b);
}

TEST(DateTimeTest, CivilFieldsAndIsoRoundTrip) {
    const DateTime t = DateTime::fromCivil(2026, 12, 22, 10, 0, 5);
    EXPECT_EQ(toIso8601(t), "2026-12-22T10:00:05Z");
    EXPECT_EQ(t.dayOfWeek(), 2); // a Tuesday
    EXPECT_EQ(parseIso8601("2026-12-22T10:00:05Z"), t);
    // 12:00:05 at two hours ahead of UTC is 10:00:05 UTC.
    EXPECT_EQ(parseIso8601("2026-12-22T12:00:05+02:00"), t);
    // One second before the Unix epoch, where rounding toward zero would land in 1970.
    EXPECT_EQ(DateTime::fromCivil(1969, 12, 31, 23, 59, 59).year(), 1969);
    EXPECT_EQ(DateTime::fromCivil(2024, 2, 29).addDays(1).month(), 3);
    // The last entry has a day that fits some months but not February.
    for (const char* bad : {"", "2026-13-01", "2026-12-22T25:00:00Z", "yesterday", "2026-12-22Tx", "2026-02-30"})
        EXPECT_FALSE(parseIso8601(bad)) << bad;
}

TEST(ClockTest, PinnedClockAdvancesWithRealTime) {
    Time::reset();
    const DateTime start = DateTime::fromCivil(2026, 12, 22, 10);
    Clock::set(start);
    // Moves real time by hand instead of running frames; 90 and the later 30 make 120.
    Time::state().unscaledTime += 90;
    EXPECT_EQ(Clock::now(), start.addSeconds(90));
    Clock::advance(30);
    EXPECT_EQ(Clock::now(), start.addSeconds(120));
    Clock::useSystemClock();
    EXPECT_GT(Clock::now().year(), 2020);
}
