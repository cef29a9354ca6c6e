#include "platform/render/view_layout.hpp"
#include "platform/ui/canvas.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace swish {
namespace {

struct LetterboxCase {
    const char* name;
    Vec2 window;
    Rect view; // worked out by hand: the biggest 9:16 rect, centred
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, GameViewIsTheLargestCentredPortraitRect) {
    const LetterboxCase& c = GetParam();
    const ViewLayout layout = ViewLayout::letterbox(c.window);
    EXPECT_EQ(layout.view, c.view) << layout.view.x << "," << layout.view.y << " "
                                   << layout.view.width << "x" << layout.view.height;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    ::testing::Values(LetterboxCase{"exact", {540, 960}, {0, 0, 540, 960}},
                      LetterboxCase{"wide", {1000, 960}, {230, 0, 540, 960}},
                      LetterboxCase{"tall", {540, 1200}, {0, 120, 540, 960}},
                      LetterboxCase{"landscape_hd", {1920, 1080}, {656, 0, 608, 1080}},
                      LetterboxCase{"odd_bar", {541, 960}, {0, 0, 540, 960}},
                      LetterboxCase{"tiny", {1, 1}, {0, 0, 1, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ViewLayout, WindowPointsMapIntoTheViewWithTheOriginBottomLeft) {
    const ViewLayout layout = ViewLayout::letterbox({1000, 960}); // bars of 230 left and right
    const float h = 960;
    EXPECT_EQ(layout.windowToView({230, 960}, h), Vec2(0, 0));     // bottom-left of the view
    EXPECT_EQ(layout.windowToView({770, 0}, h), Vec2(540, 960));   // top-right
    EXPECT_EQ(layout.windowToView({500, 480}, h), Vec2(270, 480)); // the middle
    EXPECT_FALSE(layout.insideView(layout.windowToView({100, 480}, h))); // on the left bar
    EXPECT_FALSE(layout.insideView(layout.windowToView({900, 480}, h))); // on the right bar
    EXPECT_TRUE(layout.insideView(layout.windowToView({231, 1}, h)));
}

TEST(ViewLayout, CanvasCornersLandOnTheViewCorners) {
    // The view is 9:16 like the canvas's reference, so the canvas shows exactly its 1080 × 1920
    // units, scaled to the view, whatever the window.
    for (Vec2 window : {Vec2(540, 960), Vec2(1920, 1080), Vec2(700, 2000)}) {
        const ViewLayout layout = ViewLayout::letterbox(window);
        Canvas::setScreenSize(layout.view.size());
        Canvas canvas;
        const float k = canvas.scaleFactor();
        // Whole-pixel views are 9:16 to within a pixel, which is 1 / k canvas units.
        EXPECT_NEAR(canvas.size().x, 1080, 1 / k);
        EXPECT_NEAR(canvas.size().y, 1920, 1 / k);
        const Vec2 lo = layout.canvasToPixels({0, 0}, k);
        const Vec2 hi = layout.canvasToPixels({1080, 1920}, k);
        EXPECT_NEAR(lo.x, layout.view.x, 1e-3f);
        EXPECT_NEAR(lo.y, layout.view.y, 1e-3f);
        EXPECT_NEAR(hi.x, layout.view.x + layout.view.width, 0.5f);
        EXPECT_NEAR(hi.y, layout.view.y + layout.view.height, 0.5f);
    }
    Canvas::setScreenSize({1080, 1920});
}

} // namespace
} // namespace swish
