#include "platform/app/ui_input_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/ui_builders.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace swish {
namespace {

struct PressCase {
    const char* name;
    Vec2 down, up; // screen pixels; the button covers 440..640 × 860..1060
    std::vector<Vec2> movesBetween;
    bool interactable;
    int clicks;
};

class UIInputSystemTest : public ::testing::TestWithParam<PressCase> {
protected:
    UIInputSystemTest() {
        Input::reset();
        Input::setScreenSize({1080, 1920});
        Canvas::setScreenSize({1080, 1920});
        UIInputSystem::install(engine);
        GameObject& canvas = GameObject::create("Canvas");
        canvas.addComponent<Canvas>();
        RectTransform::of(canvas).stretch();
        GameObject& obj = GameObject::create("Button", &canvas);
        RectTransform::of(obj).sizeDelta = {200, 200};
        obj.addComponent<Image>();
        button = &obj.addComponent<Button>();
        button->onClick.addListener([this] { ++clicks; });
        frames(1);
    }
    ~UIInputSystemTest() override { Input::reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine.frame(1.0f / 60);
        }
    }

    Engine engine;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_P(UIInputSystemTest, AClickNeedsDownAndUpOnTheSameLiveButton) {
    const PressCase& c = GetParam();
    button->interactable = c.interactable;
    Input::pointerDown(c.down);
    frames(1);
    for (Vec2 p : c.movesBetween) {
        Input::pointerMove(p);
        frames(1);
    }
    Input::pointerUp(c.up);
    // More frames than the release needs, so a click that fired again on a later frame would show
    // up in the count.
    frames(3);
    EXPECT_EQ(clicks, c.clicks);
}

// Only the two ends of a press matter: off_and_back leaves the button and still clicks, while
// slide_on ends on it without having started there. The edge row presses one corner and releases
// on the opposite one, so the border counts as inside.
INSTANTIATE_TEST_SUITE_P(
    Presses, UIInputSystemTest,
    ::testing::Values(PressCase{"tap", {540, 960}, {540, 960}, {}, true, 1},
                      PressCase{"tap_and_wobble", {540, 960}, {560, 950}, {{550, 955}}, true, 1},
                      PressCase{"slide_off", {540, 960}, {900, 300}, {{700, 600}}, true, 0},
                      PressCase{"slide_on", {900, 300}, {540, 960}, {{700, 600}}, true, 0},
                      PressCase{"off_and_back", {540, 960}, {540, 960}, {{900, 300}}, true, 1},
                      PressCase{"locked", {540, 960}, {540, 960}, {}, false, 0},
                      PressCase{"edge", {440, 860}, {640, 1060}, {}, true, 1}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace swish

namespace swish {
namespace {

// The wheel scrolls the list under the pointer, also through a button drawn on it, a sideways
// strip sideways, and nothing where no list is.
TEST(UIInputWheel, TheWheelScrollsTheListUnderThePointer) {
    Input::reset();
    Input::setScreenSize({1080, 1920});
    Canvas::setScreenSize({1080, 1920});
    Engine engine;
    UIInputSystem::install(engine);
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine.frame(1.0f / 60);
        }
    };
    GameObject& canvas = ui::makeCanvas("Canvas");
    ScrollRect& list = *ui::makeScrollView(canvas, "List", ui::Layout::at({0, 0}, {600, 800}),
                                           false, true)
                            .getComponent<ScrollRect>();
    list.content->sizeDelta = {0, 1200}; // 2000 tall in an 800 viewport
    ui::makeButton(list.content->gameObject(), "Card", "",
                   {.layout = {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                               .position = {0, -400}, .size = {200, 200}}});
    ScrollRect& strip = *ui::makeScrollView(canvas, "Strip", ui::Layout::at({0, -700}, {600, 200}),
                                            true, false)
                             .getComponent<ScrollRect>();
    strip.content->sizeDelta = {1200, 0};
    frames(1);
    const float step = ScrollRect::kWheelStep;

    Input::turnWheel({540, 960}, -2); // toward the player: further down the list
    frames(1);
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1 - 2 * step / 1200, 1e-5);
    Input::turnWheel({540, 960}, 1);
    frames(1);
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1 - step / 1200, 1e-5);
    EXPECT_FLOAT_EQ(strip.horizontalNormalizedPosition(), 0);

    Input::turnWheel({540, 260}, -1);
    frames(1);
    EXPECT_NEAR(strip.horizontalNormalizedPosition(), step / 1200, 1e-5);
    Input::turnWheel({100, 100}, -5);
    frames(1);
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1 - step / 1200, 1e-5);
    EXPECT_NEAR(strip.horizontalNormalizedPosition(), step / 1200, 1e-5);
    Input::reset();
}

} // namespace
} // namespace swish
