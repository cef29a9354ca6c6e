#include "match/swipe_trail.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/scene_draw_list.hpp"
#include "platform/render/trail_renderer.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace swish {
namespace {

// A fixed step turns frame counts into times: 6 frames are 0.1 s, 12 are 0.2 s and 30 are 0.5 s.
constexpr float kFrame = 1.0f / 60;

// What the 3D pass would draw over the scene this frame.
struct Overlay {
    std::size_t triangles = 0;
    float brightest = 0; // the largest fade factor (u) of any vertex: 1 fresh, 0 gone
    float widest = 0;    // the largest gap between a point's two edge vertices
    float tailWidth = 0; // the gap at the oldest point
};

Overlay overlayOf(Engine& engine) {
    SceneDrawList list;
    list.build(engine, 9.0f / 16.0f);
    Overlay o;
    for (const SceneDrawList::Item& item : list.overlay) {
        const auto& v = item.mesh->vertices;
        o.triangles += item.mesh->triangleCount();
        // Vertices come in pairs, the two edges of one trail point, so the index moves by two.
        // Testing i + 1 rather than size() - 1 keeps an empty mesh from wrapping the unsigned
        // size.
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
            o.brightest = std::max(o.brightest, v[i].uv.x);
            const float gap = glm::length(v[i + 1].position - v[i].position);
            o.widest = std::max(o.widest, gap);
            // The first pair belongs to the oldest point. With several overlay meshes the last
            // non-empty one sets this value.
            if (i == 0) o.tailWidth = gap;
        }
    }
    return o;
}

class TrailTest : public ::testing::Test {
protected:
    TrailTest() {
        Time::reset();
        Input::reset();
        Input::setScreenSize({540, 960});
        GameObject& cam = GameObject::create("Main Camera");
        cam.addComponent<Camera>();
        camera = &cam;
    }
    ~TrailTest() override {
        // Runs before the members are destroyed, so the objects go while the engine still exists.
        engine.destroyAll();
        Input::reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine.frame(kFrame);
        }
    }
    Engine engine;
    GameObject* camera = nullptr;
};

TEST_F(TrailTest, AMovingObjectLeavesALineThatThinsTowardItsTailAndFadesWhenItStops) {
    GameObject& head = GameObject::create("Head");
    head.transform().localPosition = {0, 0, 10};
    TrailRenderer& trail = head.addComponent<TrailRenderer>();
    // overlayOf reads list.overlay alone, so the trail has to be marked as overlay to be counted.
    trail.material.overlay = true;
    trail.time = 0.25f;
    trail.width = 0.4f;
    // Ten frames last about 0.17 s, less than trail.time, so the first points are still alive but
    // old enough to have thinned below 70% of the 0.4 width.
    for (int i = 0; i < 10; ++i) {
        head.transform().localPosition.x += 0.2f;
        frames(1);
    }
    const Overlay moving = overlayOf(engine);
    EXPECT_GT(moving.triangles, 4u);
    EXPECT_NEAR(moving.brightest, 1.0f, 1e-4f);
    EXPECT_NEAR(moving.widest, 0.4f, 1e-3f);
    EXPECT_LT(moving.tailWidth, moving.widest * 0.7f);
    // With emission off, age alone decides: 0.1 s is within the 0.25 s lifetime, and the 18 frames
    // in total, 0.3 s, are past it.
    trail.emitting = false;
    frames(6); // 0.1 s: the line is still there
    EXPECT_GT(overlayOf(engine).triangles, 0u);
    frames(12); // 0.3 s after the last point
    EXPECT_EQ(overlayOf(engine).triangles, 0u);
    EXPECT_TRUE(trail.empty());
}

// A finger dragged across the court: one phase of the stroke per row.
struct StrokeCase {
    const char* name;
    // Negative stops the test before the release; 0 looks right after the frame that sees the
    // release.
    int framesAfterRelease;
    bool lineShown;   // trail geometry in the draw list
    bool objectShown; // the trail object still active
};

class SwipeTrailStrokeTest : public TrailTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(SwipeTrailStrokeTest, ADragDrawsALineThatFadesAfterRelease) {
    const StrokeCase& c = GetParam();
    GameObject& holder = GameObject::create("SwipeTrail");
    GameObject& knife = GameObject::create("KnifeTrail", &holder);
    SwipeTrail& swipe = holder.addComponent<SwipeTrail>();
    swipe.camShow = camera->ref();
    swipe.knifeTrail = knife.ref();
    frames(1);
    EXPECT_FALSE(knife.activeSelf()) << "no trail before a touch";
    EXPECT_EQ(overlayOf(engine).triangles, 0u);

    Input::pointerDown({270, 200});
    frames(1);
    for (int i = 1; i <= 12; ++i) {
        Input::pointerMove({270 + i * 4.0f, 200 + i * 40.0f});
        frames(1);
    }
    if (c.framesAfterRelease < 0) {
        const Overlay drag = overlayOf(engine);
        EXPECT_GT(drag.triangles, 4u) << "the line follows the finger";
        EXPECT_NEAR(drag.brightest, 1.0f, 1e-4f);
        EXPECT_TRUE(knife.activeSelf());
        return;
    }
    Input::pointerUp({318, 680});
    frames(1 + c.framesAfterRelease);
    const Overlay after = overlayOf(engine);
    EXPECT_EQ(after.triangles > 0, c.lineShown);
    if (c.lineShown) {
        EXPECT_LT(after.brightest, 1.0f) << "fading once the finger is up";
    }
    EXPECT_EQ(knife.activeSelf(), c.objectShown);
}

INSTANTIATE_TEST_SUITE_P(
    Stroke, SwipeTrailStrokeTest,
    ::testing::Values(StrokeCase{"while_dragging", -1, true, true},
                      StrokeCase{"just_released", 0, true, true},
                      StrokeCase{"a_tenth_of_a_second_later", 6, true, true},
                      StrokeCase{"half_a_second_later", 30, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TrailTest, ANewStrokeDoesNotJoinTheLastOne) {
    GameObject& holder = GameObject::create("SwipeTrail");
    GameObject& knife = GameObject::create("KnifeTrail", &holder);
    SwipeTrail& swipe = holder.addComponent<SwipeTrail>();
    swipe.camShow = camera->ref();
    swipe.knifeTrail = knife.ref();
    frames(1);
    const auto stroke = [&](float x) {
        Input::pointerDown({x, 200});
        frames(1);
        for (int i = 1; i <= 6; ++i) {
            Input::pointerMove({x, 200 + i * 50.0f});
            frames(1);
        }
        Input::pointerUp({x, 500});
        frames(1);
    };
    // The screen is 540 wide, so x = 100 lies left of the middle and x = 440 right of it. A line
    // joined to the first stroke would have vertices at negative x.
    stroke(100);
    stroke(440); // at once, while the first line is still fading
    SceneDrawList list;
    list.build(engine, 9.0f / 16.0f);
    ASSERT_EQ(list.overlay.size(), 1u);
    // Every point of the line lies on the second stroke's side of the screen.
    for (const Vertex& v : list.overlay[0].mesh->vertices) EXPECT_GT(v.position.x, 0.0f);
}

} // namespace
} // namespace swish
