/*
 * Checks where UI elements end up, from the arithmetic of anchors, pivot and size to canvas
 * scaling, nested scales, lookup by path and the safe area, with hex colour parsing at the end.
 * Expected rects are written out as sums in a space whose origin is the bottom left and whose y
 * grows upwards. The tests on UiTest start from its engine and its 1080 × 1920 screen; the plain
 * rect tests make an engine of their own.
 */
#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/safe_area.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "ui_test_support.hpp"

#include <cmath>
#include <vector>

namespace swish {
namespace {

using testing::UiTest;
using UiLayoutTest = UiTest;

// Compares field by field within a thousandth, since the rects come out of float sums and scales
// and need not match exactly.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

TEST(RectTransformRect, AnchorsPivotAndOffsetsPlaceTheRectInItsParent) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect want; // inside a parent rect (100, 200, 1000, 500)
    };
    // Centred row: the anchor point is (600, 450), the position moves it to (610, 470), and half
    // the size comes off, giving (560, 445). Stretched row: the anchors span 1000 × 500, so
    // sizeDelta (-40, -60) shrinks it to 960 × 440, and the middle pivot splits that into margins
    // of 20 and 30.
    const std::vector<Case> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {100 + 500 + 10 - 50, 200 + 250 + 20 - 25, 100, 50}},
        {"top-left corner, top-left pivot",
         {0, 1},
         {0, 1},
         {0, 1},
         {30, -40},
         {200, 100},
         {100 + 30, 200 + 500 - 40 - 100, 200, 100}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -60},
         {100 + 20, 200 + 30, 960, 440}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {100, 200 + 10, 1000, 80}},
        {"right pivot",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-5, 0},
         {300, 100},
         {100 + 1000 - 5 - 300, 200 + 250 - 50, 300, 100}},
    };
    Engine engine;
    GameObject& obj = GameObject::create("Element");
    RectTransform& rt = obj.addComponent<RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same element serves every row, so each row sets all five inputs; one left out would
        // carry over from the row before.
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.setAnchoredPosition(c.position);
        expectRect(rt.computeRect({100, 200, 1000, 500}), c.want);
    }
}

TEST(RectTransformRect, StretchWithInsetsKeepsThoseMarginsForAnyPivot) {
    Engine engine;
    RectTransform& rt = GameObject::create("Element").addComponent<RectTransform>();
    for (Vec2 pivot : {Vec2(0.5f), Vec2(0, 0), Vec2(1, 0.25f)}) {
        rt.pivot = pivot;
        // The insets are left and bottom, then right and top: 500 - 10 - 30 = 460 and 400 - 20 -
        // 40 = 340. The pivot is set beforehand because the position that yields these margins
        // depends on it.
        rt.stretch({10, 20}, {30, 40});
        expectRect(rt.computeRect({0, 0, 500, 400}), {10, 20, 460, 340});
    }
}

TEST_F(UiLayoutTest, CanvasScalesWithTheScreenByTheLogBlendOfWidthAndHeight) {
    struct Case {
        Vec2 screen;
        float match;
    };
    const std::vector<Case> cases = {
        {{1080, 1920}, 0.5f}, {{2160, 3840}, 0.5f}, {{720, 1280}, 0.0f},  {{1080, 2340}, 0.5f},
        {{1080, 2340}, 0.0f}, {{1080, 2340}, 1.0f}, {{1536, 2048}, 0.5f}, {{1920, 1080}, 0.25f},
    };
    Canvas& canvas = *ui::makeCanvas("Canvas").getComponent<Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " m" << c.match);
        // The screen size is static and the canvas already exists, so this also shows that the
        // canvas follows a change without being rebuilt.
        Canvas::setScreenSize(c.screen);
        canvas.matchWidthOrHeight = c.match;
        const float wRatio = c.screen.x / 1080, hRatio = c.screen.y / 1920;
        // For 1080 × 2340 the ratios are 1 and 1.21875. Match 0 follows the width and gives 1,
        // match 1 follows the height and gives 1.21875, and 0.5 gives the square root, about
        // 1.104.
        const float want = std::pow(wRatio, 1 - c.match) * std::pow(hRatio, c.match);
        EXPECT_NEAR(canvas.scaleFactor(), want, 1e-4);
        EXPECT_NEAR(canvas.size().x * want, c.screen.x, 1e-2);
        EXPECT_NEAR(canvas.size().y * want, c.screen.y, 1e-2);
        const Vec2 centre = canvas.screenToCanvas({0.5f, 0.5f});
        EXPECT_NEAR(centre.x, canvas.size().x / 2, 1e-3);
        EXPECT_NEAR(centre.y, canvas.size().y / 2, 1e-3);
        // There and back from a point off both middle lines, where a wrong offset or scale in one
        // direction would show.
        const Vec2 back = canvas.canvasToScreen(canvas.screenToCanvas({0.25f, 0.9f}));
        EXPECT_NEAR(back.x, 0.25f, 1e-5);
        EXPECT_NEAR(back.y, 0.9f, 1e-5);
    }
}

TEST_F(UiLayoutTest, ATallerPhoneShowsMoreCanvasHeightAtMatchHalf) {
    Canvas& canvas = *ui::makeCanvas("Canvas").getComponent<Canvas>();
    Canvas::setScreenSize({1080, 2340});
    // The scale is about 1.104, so the canvas is roughly 978 wide and 2120 tall.
    EXPECT_LT(canvas.size().x, 1080);
    EXPECT_GT(canvas.size().y, 1920);
}

TEST_F(UiLayoutTest, WorldRectAppliesScalesAboutEachPivotUpToTheCanvas) {
    GameObject& canvas = ui::makeCanvas("Canvas");
    GameObject& panel = ui::makeElement(canvas, "Panel", ui::Layout::at({0, 0}, {800, 400}));
    GameObject& icon = ui::makeElement(
        panel, "Icon",
        {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {100, 100}});
    // Unscaled: the panel is centred on the 1080 × 1920 canvas, the icon in its top-right corner.
    expectRect(panel.getComponent<RectTransform>()->worldRect(), {140, 760, 800, 400});
    // The panel's top-right corner is (940, 1160), and the icon's own top-right pivot sits on it,
    // 100 units back to (840, 1060).
    expectRect(icon.getComponent<RectTransform>()->worldRect(), {840, 1060, 100, 100});

    panel.transform().localScale = Vec3(0.5f);
    expectRect(panel.getComponent<RectTransform>()->worldRect(), {340, 860, 400, 200});
    // The panel shrinks about its middle, which brings its corner to (740, 1060). The icon
    // inherits the half scale and is 50 wide, so it starts at (690, 1010).
    expectRect(icon.getComponent<RectTransform>()->worldRect(), {690, 1010, 50, 50});

    icon.transform().localScale = Vec3(2);
    // The two scales multiply, 0.5 × 2 = 1, so the icon is 100 wide again and grows from its pivot
    // at (740, 1060).
    expectRect(icon.getComponent<RectTransform>()->worldRect(), {640, 960, 100, 100});
    EXPECT_EQ(icon.getComponent<RectTransform>()->canvas(), canvas.getComponent<Canvas>());
}

TEST_F(UiLayoutTest, ElementsAreFoundByPathWithInactiveOnesOnlyThroughFindChild) {
    GameObject& canvas = ui::makeCanvas("PauseCanvas");
    GameObject& body = ui::makeElement(canvas, "Body");
    ui::makeButton(body, "ContinueBtn", "CONTINUE");
    // findChild paths start below the object they are called on, while GameObject::find needs the
    // root's name as well.
    GameObject* label = canvas.findChild("Body/ContinueBtn/Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<Text>()->text, "CONTINUE");
    EXPECT_EQ(GameObject::find("PauseCanvas/Body/ContinueBtn"), label->parent());

    // Only the parent is switched off, yet the button below it must also vanish from
    // GameObject::find.
    body.setActive(false);
    EXPECT_EQ(canvas.findChild("Body/ContinueBtn/Text"), label);
    EXPECT_EQ(GameObject::find("PauseCanvas/Body/ContinueBtn"), nullptr);
    EXPECT_EQ(canvas.findChild("Body/Missing"), nullptr);
}

TEST_F(UiLayoutTest, SafeAreaFitsItsElementToTheSafeRectOrTheWholeScreen) {
    GameObject& canvas = ui::makeCanvas("Canvas");
    GameObject& safe = ui::makeSafeArea(canvas);
    EXPECT_EQ(safe.name(), "SafeArea_");
    auto* rt = safe.getComponent<RectTransform>();
    expectRect(rt->worldRect(), {0, 0, 1080, 1920});

    // Leaves 96 free at the bottom and 132 at the top, so 1692 of the height remains.
    SafeArea::setScreenSafeArea({0, 96, 1080, 1920 - 96 - 132});
    // Called by hand because this test runs no engine frame; the element takes up the new area
    // here.
    safe.getComponent<SafeArea>()->lateUpdate();
    expectRect(rt->worldRect(), {0, 96, 1080, 1920 - 96 - 132});
}

TEST(ColorHex, ParsesBothLengthsAndRejectsJunk) {
    // The # is optional and letters may be of either case. Six digits give the same colour as
    // three bytes, and two more add alpha, so 40 is 64. A wrong length or a character that is no
    // hex digit gives an empty result.
    EXPECT_EQ(Color::fromHex("#FF8000"), Color::fromBytes(255, 128, 0));
    EXPECT_EQ(Color::fromHex("ff800040"), Color::fromBytes(255, 128, 0, 64));
    EXPECT_FALSE(Color::fromHex("#FF80"));
    EXPECT_FALSE(Color::fromHex("#GG8000"));
    EXPECT_FALSE(Color::fromHex(""));
}

} // namespace
} // namespace swish
