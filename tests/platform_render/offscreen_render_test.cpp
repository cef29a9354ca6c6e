/*
 * Renders small scenes into a hidden window and judges the pictures by their pixels. A test builds
 * its objects, then shoot() steps the engine once, renders, writes a PNG and reads it back, so the
 * screenshot path is exercised as well. Positions are given as fractions from the bottom-left
 * corner, which lets canvas units (1080 x 1920) be compared with the 540 x 960 picture without
 * conversion. Other tests watch the renderer's answers and its texture counts instead, to see when
 * it draws and what it keeps loaded. Without a GL context the fixture's tests are skipped.
 */
#include "platform/app/window.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace swish {
namespace {

// The background that camera() sets and that the tests take to mean nothing was drawn here. Scene
// colours must differ from it by more than the tolerance.
const Color kClear = Color::fromBytes(51, 51, 51);

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Fractions of the picture from its bottom-left corner, like canvas and screen fractions.
    Color at(float fx, float fy) const {
        // The clamp is for fx = 1, which would land on column 540 of a picture whose last column
        // is 539. Negative fractions are not caught, so callers stay within 0 to 1.
        const int x = std::min(width - 1, int(fx * float(width)));
        // Image rows run from the top while fy runs from the bottom, hence 1 - fy: fy = 0.97 lands
        // on about row 28 of 960, close to the top edge.
        const int y = std::min(height - 1, int((1 - fy) * float(height)));
        const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        return Color::fromBytes(p[0], p[1], p[2], p[3]);
    }
};

void expectColor(const Picture& pic, float fx, float fy, Color want, const char* what) {
    const Color got = pic.at(fx, fy);
    // Three steps of 255 leave room for rounding in blending and in the 8-bit picture. Alpha is
    // not compared.
    const float tol = 3.0f / 255;
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
}

GameObject& uiImage(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Color color,
                    std::string sprite = {}) {
    GameObject& obj = GameObject::create(name, &parent);
    auto& rt = obj.addComponent<RectTransform>();
    // With both anchors and the pivot on one point, the image's own corner sits on the same corner
    // of its parent: {1, 1} tucks it into the top right, {0.5, 0.5} centres it. Equal anchors also
    // make sizeDelta the full size.
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.sizeDelta = size;
    auto& img = obj.addComponent<Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    return obj;
}

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = GameWindow::open({.offscreen = true}, error);
        if (!window_) GTEST_SKIP() << "no GL context for an offscreen render: " << error;
    }
    void TearDown() override {
        // Runs after a skipped SetUp too, when window_ is null. The objects go first, while the
        // window and its GL context still exist.
        engine_.destroyAll();
        window_.reset();
        // The screen size is static and outlives the test, so it is put back for whichever test
        // runs next.
        Canvas::setScreenSize({1080, 1920});
    }

    Picture shoot() {
        // SWISH_RENDER_TEST_OUT keeps the pictures in that folder for a look.
        const char* keep = std::getenv("SWISH_RENDER_TEST_OUT");
        const std::filesystem::path dir = keep ? keep : std::filesystem::temp_directory_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the test, so tests do not overwrite each other's pictures. A test that
        // shoots more than once reuses its file, and when pictures are kept the last one remains.
        const auto file = dir / (std::string("swish_render_") + info->name() + ".png");
        // Taking a picture also moves the game on by one frame, 1/60 s, so anything that changes
        // over time will differ between two shots.
        engine_.frame(1.0f / 60);
        window_->renderer().render(engine_);
        std::string error;
        // Not fatal, because an ASSERT cannot be used in a function that returns a value. After a
        // failed screenshot the test goes on with whatever could be read.
        EXPECT_TRUE(window_->renderer().screenshot(file, error)) << error;
        Picture pic;
        int n = 0;
        // The 4 asks for RGBA whatever the file holds, which matches the four bytes per pixel that
        // Picture::at steps by.
        stbi_uc* data = stbi_load(file.string().c_str(), &pic.width, &pic.height, &n, 4);
        if (data) {
            pic.rgba.assign(data, data + std::size_t(pic.width) * std::size_t(pic.height) * 4);
            stbi_image_free(data);
        }
        if (!keep) std::filesystem::remove(file);
        return pic;
    }

    GameObject& camera() {
        GameObject& cam = GameObject::create("Main Camera");
        cam.transform().localPosition = {0, 1, -5};
        auto& c = cam.addComponent<Camera>();
        // The sky gradient would give the background a different colour at each height; one flat
        // colour can be compared anywhere.
        c.gradientSky = false;
        c.clearColor = kClear;
        return cam;
    }

    // Members are destroyed in reverse order, the window before the engine. That is why TearDown
    // empties the engine by hand first.
    Engine engine_;
    std::unique_ptr<GameWindow> window_;
};

TEST_F(OffscreenRender, WorldRightIsScreenRight) {
    camera();
    GameObject& box = GameObject::create("Box");
    box.transform().localPosition = {0.8f, 1, 0}; // right of the camera's line of sight
    // Unlit and without a highlight, so the box shows its plain red and the colour check does not
    // depend on the light.
    box.addComponent<MeshRenderer>(std::make_shared<const Mesh>(Mesh::box({0.6f, 0.6f, 0.6f})),
                                   Material{.color = Color::red(), .texture = {}, .lit = false,
                                            .specular = 0});
    const Picture pic = shoot();
    // Half the canvas size in each direction, so the picture keeps the 9:16 shape the sums below
    // rely on.
    ASSERT_EQ(pic.width, 540);
    ASSERT_EQ(pic.height, 960);
    // At 5 m with a 60° vertical view on 9:16, x = 0.8 is about 0.75 of the width across.
    expectColor(pic, 0.75f, 0.5f, Color::red(), "the box, right of centre");
    expectColor(pic, 0.25f, 0.5f, kClear, "its mirror place is empty");
    expectColor(pic, 0.5f, 0.9f, kClear, "above it is empty");
}

TEST_F(OffscreenRender, LitFacesTowardTheLightAreBrighter) {
    GameObject& cam = camera();
    cam.transform().localPosition = {0, 3, -3};
    cam.transform().lookAt({0, 0, 1});
    GameObject& sun = GameObject::create("Sun");
    // The sun stands at the origin, so looking at (0, -1, 0) aims it straight down. The top face
    // meets the light head on; the front face is edge on to it and gets nothing but ambient.
    sun.transform().lookAt(Vec3(0, -1, 0)); // straight down
    auto& light = sun.addComponent<DirectionalLight>();
    light.ambient = Color::fromBytes(40, 40, 40);
    GameObject& box = GameObject::create("Box");
    box.transform().localPosition = {0, 0, 1};
    box.addComponent<MeshRenderer>(std::make_shared<const Mesh>(Mesh::box({1.5f, 1.5f, 1.5f})),
                                   Material{.color = Color::white(), .texture = {}, .lit = true,
                                            .specular = 0});
    const Picture pic = shoot();
    // Looking down on it: the top face (lit from above) is over the front face (lit from the side).
    bool seen = false;
    Color top{}, front{};
    // Walks down the middle column. The first pixel that is not background belongs to the top
    // face, and the last one kept belongs to the front face.
    for (float fy = 0.95f; fy > 0.05f; fy -= 0.01f) {
        const Color c = pic.at(0.5f, fy);
        // An ambient-only front near 40 differs from the background's 51 by 11/255, about 0.043,
        // so it is not taken for background. Moving the two colours closer together would break
        // this scan.
        if (std::abs(c.r - kClear.r) < 0.02f) continue; // background
        if (!seen) top = c;
        seen = true;
        front = c;
    }
    ASSERT_TRUE(seen) << "the box is not on screen";
    EXPECT_GT(top.r, front.r + 0.3f) << "the top should take the light, the front only ambient";
}

TEST_F(OffscreenRender, CanvasImagesFollowOrderAlphaFillAndActivity) {
    camera();
    GameObject& canvasObj = GameObject::create("Canvas");
    canvasObj.addComponent<Canvas>();
    RectTransform::of(canvasObj).stretch();
    // Bottom-left corner: a green square, 200 units of the 1080 wide canvas.
    uiImage(canvasObj, "Green", {0, 0}, {200, 200}, Color::green());
    // Top-right: white at half alpha through a group over the clear colour.
    GameObject& group = GameObject::create("Faded", &canvasObj);
    RectTransform::of(group).stretch();
    group.addComponent<CanvasGroup>().alpha = 0.5f;
    // The image itself is opaque white. The half alpha comes from its parent group, so this fails
    // if the group is ignored.
    uiImage(group, "White", {1, 1}, {200, 200}, Color::white());
    // Middle: two overlapping siblings, the later one on top.
    uiImage(canvasObj, "Under", {0.5f, 0.5f}, {300, 300}, Color::yellow());
    uiImage(canvasObj, "Over", {0.5f, 0.5f}, {150, 150}, Color::blue());
    // A sprite that does not exist still draws as its colour.
    uiImage(canvasObj, "NoSprite", {1, 0}, {200, 200}, Color::fromBytes(0, 255, 255),
            "no_such_sprite");
    // A half-filled bar across the top-left.
    GameObject& bar = uiImage(canvasObj, "Bar", {0, 1}, {540, 100}, Color::red());
    auto* img = bar.getComponent<Image>();
    img->type = Image::Type::Filled;
    // The bar covers half the canvas width, so half of it ends at 0.25 across. The samples at 0.1
    // and 0.4 fall on the filled and the empty part, both inside the bar.
    img->fillAmount = 0.5f;
    // Hidden: would cover everything.
    uiImage(canvasObj, "Hidden", {0.5f, 0.5f}, {1080, 1920}, Color::black()).setActive(false);

    const Picture pic = shoot();
    expectColor(pic, 0.05f, 0.03f, Color::green(), "bottom-left square");
    expectColor(pic, 0.25f, 0.03f, kClear, "right of the square");
    // Halfway from 0.2 to 1 is 0.6 in each channel.
    const Color faded = lerp(kClear, Color::white(), 0.5f);
    expectColor(pic, 0.95f, 0.97f, faded, "half-transparent group");
    expectColor(pic, 0.5f, 0.5f, Color::blue(), "later sibling on top");
    // 120 units from the centre is between the half widths of the two squares, 75 for the blue and
    // 150 for the yellow, so only the earlier one covers this spot.
    expectColor(pic, 0.5f + 120.0f / 1080, 0.5f, Color::yellow(), "earlier sibling around it");
    expectColor(pic, 0.95f, 0.03f, Color::fromBytes(0, 255, 255), "missing sprite as colour");
    expectColor(pic, 0.1f, 0.98f, Color::red(), "filled part of the bar");
    expectColor(pic, 0.4f, 0.98f, kClear, "unfilled part of the bar");
}

TEST_F(OffscreenRender, AMaskKeepsTheColourOfWhatCrossesItsEdgeInside) {
    camera();
    GameObject& canvasObj = GameObject::create("Canvas");
    canvasObj.addComponent<Canvas>();
    RectTransform::of(canvasObj).stretch();
    // A 400 x 400 window in the middle; a tall red strip runs through it, top to bottom.
    GameObject& mask = GameObject::create("Mask", &canvasObj);
    RectTransform::of(mask).sizeDelta = {400, 400};
    mask.addComponent<Mask>();
    // The strip reaches 900 units above and below the centre, far past the mask's 200, so it would
    // show at the outer samples if it were not cut. Cutting must shorten it without changing the
    // colour close to the edge.
    uiImage(mask, "Strip", {0.5f, 0.5f}, {200, 1800}, Color::red(), "no_such_sprite");
    const Picture pic = shoot();
    expectColor(pic, 0.5f, 0.5f, Color::red(), "the strip inside the window");
    expectColor(pic, 0.5f, 0.5f + 150.0f / 1920, Color::red(), "near the window's top edge");
    // 250 units from the centre is 50 past the window's edge; the sample before it, at 150, is 50
    // inside.
    expectColor(pic, 0.5f, 0.5f + 250.0f / 1920, kClear, "above the window");
    expectColor(pic, 0.5f, 0.5f - 250.0f / 1920, kClear, "below the window");
}

TEST_F(OffscreenRender, AFrameThatLooksLikeTheLastIsNotDrawnAgain) {
    camera();
    GameObject& canvasObj = GameObject::create("Canvas");
    canvasObj.addComponent<Canvas>();
    RectTransform::of(canvasObj).stretch();
    GameObject& square = uiImage(canvasObj, "Square", {0.5f, 0.5f}, {200, 200}, Color::green());
    Renderer& renderer = window_->renderer();
    // Steps the engine and reports whether the renderer drew. The engine runs every time, so a
    // false answer means that the frame looked the same, not that the game stood still.
    const auto frame = [&] {
        engine_.frame(1.0f / 60);
        return renderer.renderIfChanged(engine_);
    };
    EXPECT_TRUE(frame()) << "the first frame";
    EXPECT_FALSE(frame()) << "nothing moved";
    EXPECT_FALSE(frame()) << "still nothing moved";
    square.getComponent<Image>()->color = Color::red();
    // The property is simply assigned, with no call to the renderer, so the change has to be
    // noticed from what the frame would show.
    EXPECT_TRUE(frame()) << "the square turned red";
    EXPECT_FALSE(frame()) << "red again";
    renderer.invalidate();
    EXPECT_TRUE(frame()) << "the window lost its pixels";
    renderer.render(engine_); // a screenshot draws on its own
    // The scene is still the same, but the last picture was not drawn by renderIfChanged, so it
    // must not be taken as the one to compare with.
    EXPECT_TRUE(frame()) << "after a frame drawn outside the pacing";
    const Picture pic = shoot();
    expectColor(pic, 0.5f, 0.5f, Color::red(), "the square as last changed");
}

TEST_F(OffscreenRender, PicturesOffTheViewAreNotLoadedAndUnusedOnesAreGivenBack) {
    // Texture and sprite counts exist on the GL renderer only. Casting to a reference throws if
    // the window has another kind, which fails the test at once.
    auto& gl = dynamic_cast<GlRenderer&>(window_->renderer());
    GameObject& canvasObj = GameObject::create("Canvas");
    canvasObj.addComponent<Canvas>();
    RectTransform::of(canvasObj).stretch();
    GameObject& card = uiImage(canvasObj, "Card", {0.5f, 0.5f}, {400, 400}, Color::white(), "ball");
    auto& rt = *card.getComponent<RectTransform>();
    // The canvas ends 540 units from its centre and the card's left edge is at 2000 - 200 = 1800,
    // so no part of it is in view.
    rt.setAnchoredPosition({2000, 0}); // a carousel card far to the right
    const Picture empty = shoot();
    // The sprite count shows that the file was not even read, not just that no texture was made.
    EXPECT_EQ(gl.sprites().loadedCount(), 0u);
    EXPECT_EQ(gl.textureCount(), 0u);

    rt.setAnchoredPosition({0, 0});
    const Picture first = shoot();
    EXPECT_EQ(gl.textureCount(), 1u);
    card.setActive(false);
    // Only renders are counted here; the engine does not advance. After 181 of them without the
    // card, its texture and sprite must both be gone. If the renderer is made to keep pictures
    // longer, this number has to rise with it.
    for (int i = 0; i < 181; ++i) window_->renderer().render(engine_);
    EXPECT_EQ(gl.textureCount(), 0u);
    EXPECT_EQ(gl.sprites().loadedCount(), 0u);

    card.setActive(true); // back: made again from the file, drawn the same
    const Picture again = shoot();
    EXPECT_EQ(gl.textureCount(), 1u);
    for (float f : {0.45f, 0.5f, 0.55f}) {
        const Color a = first.at(f, f), b = again.at(f, f);
        EXPECT_NEAR(a.r, b.r, 1e-3f);
        EXPECT_NEAR(a.g, b.g, 1e-3f);
        EXPECT_NEAR(a.b, b.b, 1e-3f);
    }
    // Guards the comparison above, which two blank pictures would also pass.
    EXPECT_NE(first.at(0.5f, 0.5f).r, empty.at(0.5f, 0.5f).r);
}

TEST_F(OffscreenRender, ANewSceneDrawsWithoutTheLastScenesPictures) {
    auto& gl = dynamic_cast<GlRenderer&>(window_->renderer());
    auto sceneShowing = [](const char* sprite) {
        // The inner function holds its own copy of the pointer, because it runs later, when the
        // scene loads. The names are string literals, so the pointer stays valid.
        return [sprite] {
            GameObject& canvasObj = GameObject::create("Canvas");
            canvasObj.addComponent<Canvas>();
            RectTransform::of(canvasObj).stretch();
            uiImage(canvasObj, "Picture", {0.5f, 0.5f}, {400, 400}, Color::white(), sprite);
        };
    };
    engine_.registerScene("Menu", 0, sceneShowing("logo"));
    engine_.registerScene("Court", 1, sceneShowing("ball"));
    engine_.loadSceneNow("Menu");
    // The picture is thrown away; the shot is taken so that the menu's texture is really loaded
    // before the scene changes.
    shoot();
    EXPECT_EQ(gl.textureCount(), 1u);
    engine_.loadSceneNow("Court");
    const Picture court = shoot();
    // One render after the change is enough here. Pictures of the old scene are not left to wait
    // out the idle frames that a merely hidden one gets.
    EXPECT_EQ(gl.textureCount(), 1u) << "the menu's picture was kept alongside the court's";
    EXPECT_EQ(gl.sprites().loadedCount(), 1u);
    EXPECT_NE(court.at(0.5f, 0.5f).r, kClear.r);
}

TEST_F(OffscreenRender, LargePicturesDrawnCompressedLookLikeTheExactOnes) {
    auto& gl = dynamic_cast<GlRenderer&>(window_->renderer());
    if (!gl.compressesLargePictures()) GTEST_SKIP() << "the GL driver samples no S3TC";
    GameObject& canvasObj = GameObject::create("Canvas");
    canvasObj.addComponent<Canvas>();
    RectTransform::of(canvasObj).stretch();
    // Baked compressed at build time; drawn smaller than its size, so the mip levels count too.
    GameObject& court =
        uiImage(canvasObj, "Court", {0.5f, 0.5f}, {700, 800}, Color::white(), "court_floor");
    // Must come before the first shot, since the choice takes effect when a picture is loaded.
    gl.setCompressLargePictures(false);
    const Picture exact = shoot();
    court.setActive(false);
    // Lets the exact texture run out of use and be dropped. If it were still held, the second shot
    // could draw it again and the test would compare a picture with itself.
    for (int i = 0; i < 181; ++i) window_->renderer().render(engine_);
    ASSERT_EQ(gl.textureCount(), 0u);
    gl.setCompressLargePictures(true);
    court.setActive(true);
    const Picture compressed = shoot();
    float sum = 0, worst = 0;
    int n = 0;
    // The court spans about 0.18 to 0.82 across and 0.29 to 0.71 up, so this grid stays inside it
    // and no background pixels dilute the average.
    for (float fy = 0.32f; fy < 0.68f; fy += 0.01f)
        for (float fx = 0.22f; fx < 0.78f; fx += 0.01f) {
            const Color a = exact.at(fx, fy), b = compressed.at(fx, fy);
            for (float d : {a.r - b.r, a.g - b.g, a.b - b.b}) {
                sum += std::abs(d), worst = std::max(worst, std::abs(d));
                ++n;
            }
        }
    // Two limits, because block compression can miss single pixels by a lot while the whole still
    // looks right: the mean must stay within 3 steps of 255, one channel of one pixel within 40.
    EXPECT_LT(sum / float(n), 3.0f / 255) << "mean difference per channel";
    EXPECT_LT(worst, 40.0f / 255) << "largest difference";
    EXPECT_NE(exact.at(0.5f, 0.5f).r, kClear.r) << "the court was drawn";
}

TEST_F(OffscreenRender, TextIsDrawnInsideItsBox) {
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    GameObject& canvasObj = GameObject::create("Canvas");
    canvasObj.addComponent<Canvas>();
    RectTransform::of(canvasObj).stretch();
    GameObject& label = GameObject::create("Label", &canvasObj);
    auto& rt = label.addComponent<RectTransform>();
    // The pivot is left alone and the box is taken as centred on this point, which is what the
    // inside test below assumes.
    rt.anchorMin = rt.anchorMax = {0.5f, 0.75f};
    rt.sizeDelta = {800, 200};
    auto& text = label.addComponent<Text>();
    text.text = "HHHH";
    text.fontSize = 120;
    text.bold = true;
    const Picture pic = shoot();
    int inkInside = 0, inkOutside = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            // Half a pixel is added so that the fraction points at the pixel's centre. Picture::at
            // then turns it back into the same column and row instead of a neighbour.
            const float fx = (float(x) + 0.5f) / float(pic.width);
            const float fy = 1 - (float(y) + 0.5f) / float(pic.height);
            // Counts pixels close to full white and ignores the faint ones at the edges of
            // letters, as well as the dark background.
            if (pic.at(fx, fy).r < 0.8f) continue;
            // Half the box's size in canvas units, 400 and 100, as fractions of 1080 and 1920
            // around its centre.
            const bool inside = std::abs(fx - 0.5f) < 400.0f / 1080 && std::abs(fy - 0.75f) < 100.0f / 1920;
            (inside ? inkInside : inkOutside)++;
        }
    // The lower limit matters as much as the zero below: with no text drawn at all, nothing would
    // be outside the box either.
    EXPECT_GT(inkInside, 1000);
    EXPECT_EQ(inkOutside, 0);
}

TEST_F(OffscreenRender, ScreenshotReportsAnUnwritablePath) {
    camera();
    // A frame is drawn first, so that the path is the one thing left that can fail.
    window_->renderer().render(engine_);
    std::string error;
    // Folders cannot be created under /proc, even by root, so this fails whatever rights the tests
    // run with.
    EXPECT_FALSE(window_->renderer().screenshot("/proc/no/such/dir/shot.png", error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
}

TEST_F(OffscreenRender, DriveDrawAnswersWithTheSceneOnlyWhenItCanDraw) {
    camera();
    NullRenderer headless;
    struct Case {
        Renderer* renderer;
        bool ok;
    };
    // A renderer that draws, one that does not, and none at all. The last two must give an
    // ordinary error reply instead of a crash.
    for (const Case c : {Case{&window_->renderer(), true}, Case{&headless, false},
                         Case{nullptr, false}}) {
        // A new protocol for each case, so that the commands registered for one renderer do not
        // carry over to the next.
        DriveProtocol drive([](int) {});
        registerRenderDriveCommands(drive, c.renderer);
        const auto reply = nlohmann::json::parse(drive.handleLine(R"({"cmd":"draw"})"));
        EXPECT_EQ(reply["ok"], c.ok) << reply;
        // The scene name is looked at only on success; a refusal has to carry its reason as a
        // string instead.
        if (c.ok) EXPECT_EQ(reply["scene"], engine_.activeScene().name()) << reply;
        else EXPECT_TRUE(reply["error"].is_string()) << reply;
    }
}

// A plain test outside the fixture: it needs no window, so it still runs on machines where the
// others are skipped.
TEST(NullRendererTest, RefusesScreenshotsWithAReason) {
    NullRenderer r;
    std::string error;
    EXPECT_FALSE(r.screenshot("x.png", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(r.drawsPixels());
}

} // namespace
} // namespace swish
