#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/sprite_atlas.hpp"
#include "platform/render/ui_batch.hpp"
#include "platform/render/view_layout.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builders.hpp"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace swish {
namespace {

using ui::Layout;

// The view is 1080 x 1920 pixels, so one canvas unit is one pixel and the canvas centre is
// (540, 960).
constexpr Vec2 kCentre{540, 960};

// For example, around(kCentre, {400, 400}) is {340, 760, 400, 400}: x from 340 to 740 and y from
// 760 to 1160.
Rect around(Vec2 centre, Vec2 size) { return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}; }

// What a run of triangles can colour: its vertices' box cut by its clip.
struct Drawn {
    Rect visible;
    Rect clip;
};

class UiClipTest : public ::testing::Test {
protected:
    UiClipTest() {
        // The canvas screen size and the tweens are global, so they are set afresh for each test
        // before a canvas exists.
        Canvas::setScreenSize({1080, 1920});
        Tweens::reset();
    }
    ~UiClipTest() override { engine.destroyAll(); }

    GameObject& canvas() {
        // Made on first use and then reused, so everything a test builds shares one canvas.
        if (!canvas_) canvas_ = &ui::makeCanvas("Canvas");
        return *canvas_;
    }

    // Every command whose triangles colour anything, after a frame.
    std::vector<Drawn> build() {
        engine.frame(1.0f / 60);
        ui.build(engine, ViewLayout::letterbox({1080, 1920}));
        std::vector<Drawn> out;
        for (const UiDrawCommand& cmd : ui.commands()) {
            // The box starts inside out, so the first vertex sets both corners. A command without
            // indices leaves it inside out and fails the area test below.
            Vec2 lo{1e9f}, hi{-1e9f};
            for (std::uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i) {
                const Vec2 p = ui.vertices()[ui.indices()[i]].position;
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            // The overlap of two boxes runs from the larger minimum to the smaller maximum. The
            // strict comparison that follows drops boxes that only touch: a shared edge gives zero
            // width or height.
            const Vec2 a = glm::max(lo, cmd.clip.min()), b = glm::min(hi, cmd.clip.max());
            if (b.x > a.x && b.y > a.y) out.push_back({Rect::fromMinMax(a, b), cmd.clip});
        }
        return out;
    }

    static bool inside(const Rect& r, const Rect& frame) {
        return r.x >= frame.x - 1e-3f && r.y >= frame.y - 1e-3f &&
               r.x + r.width <= frame.x + frame.width + 1e-3f &&
               r.y + r.height <= frame.y + frame.height + 1e-3f;
    }

    Engine engine;
    SpriteAtlas sprites;
    // Constructed from sprites, so it must stay declared after it: members are initialised in
    // declaration order.
    UiBatch ui{sprites, nullptr};
    GameObject* canvas_ = nullptr;
};

struct ChildCase {
    const char* name;
    Vec2 position; // of a 200 x 200 picture, from the 400 x 400 mask's centre
    bool shows;    // whether any of it is inside the mask
};

class MaskedChildTest : public UiClipTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(MaskedChildTest, DrawsOnlyInsideItsMask) {
    const ChildCase& c = GetParam();
    GameObject& mask = ui::makeMask(canvas(), "Mask", Layout::at({0, 0}, {400, 400}));
    ui::makeImage(mask, "Face", "card", Layout::at(c.position, {200, 200}));
    const Rect frame = around(kCentre, {400, 400});
    const std::vector<Drawn> drawn = build();
    // The picture is the only thing that may draw. If the mask itself coloured anything, the rows
    // lying wholly outside would not come back empty.
    EXPECT_EQ(!drawn.empty(), c.shows);
    for (const Drawn& d : drawn) {
        EXPECT_TRUE(inside(d.visible, frame)) << d.visible.x << "," << d.visible.y << " "
                                              << d.visible.width << "x" << d.visible.height;
        // The clip is the whole mask even when the picture fits inside it, as in the first row.
        EXPECT_EQ(d.clip, frame);
    }
}

// The mask reaches 200 units from its centre and a picture 100 from its own, with y pointing up.
// At {0, 200} the picture spans 100 to 300 and loses its upper half; at {-300, 0} it spans -400 to
// -200 and only meets the edge, so nothing shows.
INSTANTIATE_TEST_SUITE_P(
    Children, MaskedChildTest,
    ::testing::Values(ChildCase{"inside", {0, 0}, true},
                      ChildCase{"across_the_top_edge", {0, 200}, true},
                      ChildCase{"across_a_corner", {-250, -250}, true},
                      ChildCase{"wholly_above", {0, 600}, false},
                      ChildCase{"wholly_right", {500, 0}, false},
                      ChildCase{"touching_the_left_edge", {-300, 0}, false}),
    [](const auto& row) { return std::string(row.param.name); });

// A lifted element is drawn after the overlay canvas, and only once.
TEST_F(UiClipTest, ALiftedElementIsDrawnOnceAboveAHigherCanvas) {
    GameObject& target = ui::makePanel(canvas(), "Target", Layout::at({0, 0}, {200, 100}),
                                       Color::white());
    GameObject& overlay = ui::makeCanvas("Overlay", {.sortingOrder = 70});
    ui::makePanel(overlay, "Dim", Layout::fill(), Color::black());
    // Quads in drawing order (commands may merge them, the vertices keep the order).
    auto quadsOf = [&] {
        build();
        std::vector<Rect> out;
        const auto& v = ui.vertices();
        for (std::size_t i = 0; i + 3 < v.size(); i += 4)
            out.push_back(Rect::fromMinMax(glm::min(v[i].position, v[i + 2].position),
                                           glm::max(v[i].position, v[i + 2].position)));
        return out;
    };
    const Rect targetRect = around(kCentre, {200, 100});
    std::vector<Rect> drawn = quadsOf();
    ASSERT_FALSE(drawn.empty());
    EXPECT_NE(drawn.back(), targetRect) << "the overlay is drawn last before lifting";

    Canvas& lift = target.addComponent<Canvas>();
    lift.overrideSorting = true;
    lift.sortingOrder = 80;
    drawn = quadsOf();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), targetRect);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), targetRect), 1);
}

TEST_F(UiClipTest, NestedMasksClipToTheirOverlap) {
    GameObject& outer = ui::makeMask(canvas(), "Outer", Layout::at({0, 0}, {400, 400}));
    // Half of it hangs out of the outer mask on the right.
    GameObject& inner = ui::makeMask(outer, "Inner", Layout::at({200, 0}, {400, 200}));
    // Larger than both masks, so the visible part is limited by the clips alone. Outer spans x
    // from -200 to 200 and Inner from 0 to 400, which leaves 0 to 200; in y the narrower Inner
    // decides, -100 to 100.
    ui::makeImage(inner, "Face", "card", Layout::at({0, 0}, {1000, 1000}));
    const std::vector<Drawn> drawn = build();
    ASSERT_EQ(drawn.size(), 1u);
    const Rect overlap = Rect::fromMinMax(kCentre + Vec2(0, -100), kCentre + Vec2(200, 100));
    EXPECT_EQ(drawn[0].clip, overlap);
    EXPECT_EQ(drawn[0].visible, overlap);
}

// The search screen's strip: a tall picture-less image scrolling under a small window.
TEST_F(UiClipTest, APicturelessStripUnderAMaskDrawsNothing) {
    GameObject& mask = ui::makeMask(canvas(), "Mask", Layout::at({270, -260}, {300, 300}));
    // Anchor and pivot both sit at the top centre, so the strip hangs from the mask's top edge and
    // runs 2880 units past its bottom.
    GameObject& strip = ui::makeImage(mask, "Image", "",
                                      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                       .pivot = {0.5f, 1}, .size = {300, 3180}});
    EXPECT_TRUE(build().empty());
    // Given a picture, it shows inside the window only.
    strip.getComponent<Image>()->sprite = "card";
    const std::vector<Drawn> drawn = build();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].visible, around(kCentre + Vec2(270, -260), {300, 300}));
}

TEST_F(UiClipTest, APlainPanelOutsideAnyMaskStillDraws) {
    ui::makePanel(canvas(), "Panel", Layout::at({0, 0}, {300, 300}), Color::red());
    const std::vector<Drawn> drawn = build();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].visible, around(kCentre, {300, 300}));
}

struct RowCase {
    const char* name;
    // Measured downwards, while canvas y points up, hence the minus sign where the row is placed.
    float top; // of a 900 x 200 row, below the content's top edge
    bool shows;
};

class ScrollRowTest : public UiClipTest, public ::testing::WithParamInterface<RowCase> {};

// A list of plain rows in a 1000 x 600 scroll view: only what lies in the viewport is drawn,
// and the rows keep their colour (a scroll view is not a picture mask).
TEST_P(ScrollRowTest, RowsShowOnlyThroughTheViewport) {
    const RowCase& c = GetParam();
    GameObject& view = ui::makeScrollView(canvas(), "List", Layout::at({0, 0}, {1000, 600}),
                                          false, true);
    GameObject* content = view.findChild("Viewport/Content");
    ASSERT_NE(content, nullptr);
    // Tall enough to contain every row: the furthest spans 1700 to 1900. A row that doesn't show
    // is therefore hidden by the viewport and not by the end of the content.
    content->getComponent<RectTransform>()->sizeDelta.y = 2000;
    ui::makePanel(*content, "Row", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                    .pivot = {0.5f, 1}, .position = {0, -c.top},
                                    .size = {900, 200}},
                  Color::red());
    const Rect viewport = around(kCentre, {1000, 600});
    const std::vector<Drawn> drawn = build();
    EXPECT_EQ(!drawn.empty(), c.shows);
    for (const Drawn& d : drawn) {
        EXPECT_TRUE(inside(d.visible, viewport));
        EXPECT_EQ(d.clip, viewport);
    }
}

// The viewport is 600 high. A row at 500 spans 500 to 700 and shows its upper half; one at 700
// starts below the viewport.
INSTANTIATE_TEST_SUITE_P(Rows, ScrollRowTest,
                         ::testing::Values(RowCase{"first", 0, true},
                                           RowCase{"across_the_bottom", 500, true},
                                           RowCase{"below", 700, false},
                                           RowCase{"far_below", 1700, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(UiClipTest, ACarouselShowsThePagesBesideTheCurrentOne) {
    GameObject& carousel = ui::makeCarousel(canvas(), "Rooms", Layout::at({0, 0}, {600, 600}));
    for (const char* name : {"Page0", "Page1"}) {
        GameObject& page = ui::makeCarouselPage(carousel, name, 600);
        ui::makeImage(page, "Card", "card", Layout::at({0, 0}, {560, 560}));
    }
    const std::vector<Drawn> drawn = build();
    float right = 0;
    // The current page's card ends at 540 + 280 = 820, short of the carousel's own edge at 840.
    // Only a neighbouring page drawn beyond that edge can pass the check.
    for (const Drawn& d : drawn) right = std::max(right, d.visible.x + d.visible.width);
    EXPECT_GT(right, kCentre.x + 300) << "the next page peeks in at the right";
}

} // namespace
} // namespace swish
