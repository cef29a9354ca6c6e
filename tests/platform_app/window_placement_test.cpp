#include "platform/app/window_placement.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace swish {
namespace {

struct DisplayCase {
    const char* name;
    ScreenRect usable;   // the display less its taskbars
    int expectedHeight;  // worked out by hand from the usable height and the frame
};

class WindowPlacementTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(WindowPlacementTest, FirstWindowFitsTheUsableAreaInPortrait) {
    const DisplayCase& c = GetParam();
    const WindowFrame frame;
    const ScreenRect w = fitWindowToDisplay(c.usable, 540, 960, frame);
    EXPECT_EQ(w.height, c.expectedHeight);
    // Nine by sixteen to a pixel.
    EXPECT_LE(std::abs(w.width * 16 - w.height * 9), 16) << w.width << "x" << w.height;
    // The client area and its title bar and borders are all on the usable area.
    EXPECT_GE(w.x - frame.side, c.usable.x);
    EXPECT_GE(w.y - frame.top, c.usable.y);
    EXPECT_LE(w.x + w.width + frame.side, c.usable.x + c.usable.width);
    EXPECT_LE(w.y + w.height + frame.side, c.usable.y + c.usable.height);
    // Centred across, to a pixel.
    const int left = w.x - c.usable.x, right = c.usable.x + c.usable.width - (w.x + w.width);
    EXPECT_LE(std::abs(left - right), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WindowPlacementTest,
    ::testing::Values(
        // 768 - 40 - 16 = 712 points of height for the client area.
        DisplayCase{"laptop_1366x768", {0, 0, 1366, 768}, 712},
        DisplayCase{"laptop_with_bottom_taskbar", {0, 0, 1366, 728}, 672},
        // A taskbar on top and one on the left move the usable area's origin.
        DisplayCase{"taskbars_top_left", {64, 32, 1302, 736}, 680},
        DisplayCase{"full_hd", {0, 0, 1920, 1080}, 960},
        DisplayCase{"full_hd_with_taskbar", {0, 0, 1920, 1040}, 960},
        DisplayCase{"old_800x600", {0, 0, 800, 600}, 544},
        DisplayCase{"uhd_4k", {0, 0, 3840, 2160}, 960},
        DisplayCase{"second_monitor_right", {1920, 0, 1366, 768}, 712},
        // Narrower than tall: the width is what limits (390 - 32 = 358 wide, 636 high).
        DisplayCase{"narrow_portrait", {0, 0, 390, 844}, 636}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WindowPlacement, ALargeDisplayKeepsTheWantedSizeCentredBelowItsTitleBar) {
    const ScreenRect w = fitWindowToDisplay({0, 0, 1920, 1080}, 540, 960);
    EXPECT_EQ(w, (ScreenRect{690, 40 + (1080 - 1016) / 2, 540, 960}));
}

} // namespace
} // namespace swish
