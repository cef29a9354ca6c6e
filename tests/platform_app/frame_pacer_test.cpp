/*
 * Checks how long the frame loop's pacer would wait after a frame, as plain arithmetic with no
 * real sleeping.
 */
#include "platform/app/frame_loop.hpp"

#include <gtest/gtest.h>

#include <string>

namespace swish {
namespace {

struct PaceCase {
    const char* name;
    int refreshHz;
    double spentSeconds;
    unsigned sleepMs; // what is left of one refresh period, rounded down
};

class FramePacerTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTest, SleepsOutTheRestOfOneRefresh) {
    const PaceCase& c = GetParam();
    // At 60 Hz a period is 16.67 ms: 0.5 ms spent leaves 16.17, so 16. A frame of 40 ms overruns
    // it and must give 0, not a negative number wrapped into a huge unsigned one. Rates of 0 or
    // below count as 60.
    EXPECT_EQ(FramePacer(c.refreshHz).millisecondsToSleep(c.spentSeconds), c.sleepMs);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FramePacerTest,
    ::testing::Values(PaceCase{"idle_60hz", 60, 0.0005, 16},
                      PaceCase{"busy_60hz", 60, 0.010, 6},
                      PaceCase{"held_by_vsync_60hz", 60, 0.0168, 0},
                      PaceCase{"late_60hz", 60, 0.040, 0},
                      PaceCase{"idle_144hz", 144, 0.0005, 6},
                      PaceCase{"idle_30hz", 30, 0.001, 32},
                      PaceCase{"rate_unknown_as_60hz", 0, 0.0005, 16},
                      PaceCase{"rate_nonsense_as_60hz", -5, 0.0005, 16}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace swish
