/*
 * Tests that the fingerprint of a frame changes when the visible picture changes and stays the
 * same otherwise. Each case builds a small scene, takes a fingerprint, applies one change and
 * takes another. A fingerprint is made by running one engine frame, rebuilding the 3D draw list
 * and the UI batch from the result, and hashing both together with the framebuffer size.
 */
#include "platform/render/frame_fingerprint.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/scene_draw_list.hpp"
#include "platform/render/sprite_atlas.hpp"
#include "platform/render/ui_batch.hpp"
#include "platform/render/view_layout.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builders.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace swish {
namespace {

// A court-like frame: a camera, a box, a canvas with a button-like image and a hidden panel.
struct Frame {
    Engine engine;
    SpriteAtlas sprites;
    // Built from sprites, so it must be declared after it.
    UiBatch ui{sprites, nullptr};
    SceneDrawList scene;
    // A member, not a constant, so that a case can resize the window between two fingerprints.
    Vec2 framebuffer{1080, 1920};

    Frame() {
        Canvas::setScreenSize(framebuffer);
        GameObject::create("Main Camera").addComponent<Camera>();
        GameObject& box = GameObject::create("Box");
        box.transform().localPosition = {0, 0, 5};
        box.addComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::box({1, 1, 1})), Material{});
        GameObject& canvas = ui::makeCanvas("Canvas");
        ui::makePanel(canvas, "Button", ui::Layout::at({0, 0}, {300, 120}), Color::red());
        // Fills the whole canvas but is inactive, so changes to it must not count until it is
        // shown.
        ui::makePanel(canvas, "Hidden", ui::Layout::fill()).setActive(false);
    }
    // Removes the scene objects while the sprites, UI batch and draw list still exist; the members
    // are destroyed only after this body.
    ~Frame() { engine.destroyAll(); }

    // The order matters: the engine frame applies pending changes, and both builds must finish
    // before the hash reads them. Every call also advances time by 1/60 s, so the "nothing" case
    // shows that passing time alone leaves the value unchanged.
    std::uint64_t fingerprint() {
        engine.frame(1.0f / 60);
        const ViewLayout layout = ViewLayout::letterbox(framebuffer);
        scene.build(engine, layout.view.width / layout.view.height);
        ui.build(engine, layout);
        return frameFingerprint(framebuffer, scene, ui);
    }
    // Includes inactive objects, which "Canvas/Hidden" needs. The path must exist, because the
    // result is dereferenced unchecked.
    GameObject& find(const char* path) { return *GameObject::find(path, true); }
};

struct ChangeCase {
    // Becomes part of the test's name, where only letters, digits and underscores are allowed.
    const char* name;
    std::function<void(Frame&)> change;
    bool looksDifferent;
};

class FrameFingerprintTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FrameFingerprintTest, ChangesWithWhatTheFrameShowsOnly) {
    const ChangeCase& c = GetParam();
    Frame frame;
    const std::uint64_t before = frame.fingerprint();
    c.change(frame);
    // Compares both ways, so a missed change and a false alarm fail alike.
    EXPECT_EQ(frame.fingerprint() != before, c.looksDifferent);
}

// Two rows expect no difference; the others use mostly small changes, such as one canvas unit or
// 0.01 in world space, so that coarse rounding in the hash would be caught.
INSTANTIATE_TEST_SUITE_P(
    Changes, FrameFingerprintTest,
    ::testing::Values(
        ChangeCase{"nothing", [](Frame&) {}, false},
        ChangeCase{"a_hidden_panel_changes_colour",
                   [](Frame& f) { f.find("Canvas/Hidden").getComponent<Image>()->color = Color::blue(); },
                   false},
        ChangeCase{"a_button_moves_one_unit",
                   [](Frame& f) { f.find("Canvas/Button").transform().localPosition.x += 1; }, true},
        ChangeCase{"a_button_fades",
                   [](Frame& f) { f.find("Canvas/Button").getComponent<Image>()->color.a = 0.5f; },
                   true},
        ChangeCase{"a_panel_is_shown",
                   [](Frame& f) { f.find("Canvas/Hidden").setActive(true); }, true},
        ChangeCase{"the_camera_turns",
                   [](Frame& f) {
                       // A turn of 0.01 rad is a little over half a degree. It moves no object, so
                       // only the camera's view can carry the change into the hash.
                       f.find("Main Camera").transform().localRotation =
                           glm::angleAxis(0.01f, Vec3(0, 1, 0));
                   },
                   true},
        ChangeCase{"a_box_moves",
                   [](Frame& f) { f.find("Box").transform().localPosition.y += 0.01f; }, true},
        ChangeCase{"a_box_changes_colour",
                   [](Frame& f) {
                       f.find("Box").getComponent<MeshRenderer>()->material.color = Color::green();
                   },
                   true},
        ChangeCase{"the_window_is_resized",
                   [](Frame& f) { f.framebuffer = {1080, 2000}; }, true}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace swish
