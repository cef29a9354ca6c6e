/*
 * Tests the dressing of a court scene with meshes, camera, light, net, balls, sky and scenery. The
 * first group builds bare named objects, calls addCourtVisuals and then runs frames, because balls
 * and nets that appear later are dressed during a frame. The second group loads whole scenes by
 * name and checks which look each receives from the content folder. Those tests redirect the
 * content folder and the log, both process-wide settings, through an object that restores them
 * when it goes out of scope.
 */
#include "scenes/court_visuals.hpp"

#include "content/content_loader.hpp"
#include "match/ball.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/cloth.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sprite_atlas.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace swish {
namespace {

// Counts inactive children as well, so a hidden duplicate is still noticed.
int renderersUnder(const GameObject& obj) {
    std::vector<MeshRenderer*> found;
    obj.getComponentsInChildren(found, true);
    return int(found.size());
}

// The names matter: the dressing and the tests look these objects up by name. An Engine must be
// alive before this is called.
void makeCourtPieces() {
    GameObject::create("Floor").setTag("Floor");
    GameObject::create("Board").transform().localPosition = {0, 3.9f, 12.9f};
    GameObject::create("Rim").transform().localPosition = {0, 3.3f, 12.25f};
    GameObject::create("Net").transform().localPosition = {0, 3.05f, 12.25f};
    GameObject::create("Main Camera").transform().localPosition = {0, 3, -2};
}

class CourtVisualsTest : public ::testing::Test {
protected:
    // The engine member is constructed before this body runs, so the pieces have somewhere to
    // live.
    CourtVisualsTest() { makeCourtPieces(); }
    void frame() { engine.frame(1.0f / 60); }
    Engine engine;
};

TEST_F(CourtVisualsTest, EveryCourtPieceIsDrawnOnce) {
    addCourtVisuals();
    addCourtVisuals(); // a second call must not stack a second look
    for (const char* name : {"Floor", "Board", "Rim", "Net"}) {
        GameObject* obj = GameObject::find(name, true);
        ASSERT_NE(obj, nullptr);
        EXPECT_GT(renderersUnder(*obj), 0) << name;
    }
    // The rim is made of one mesh, so a second look stacked by the second call would show here as
    // 2.
    EXPECT_EQ(renderersUnder(*GameObject::find("Rim")), 1);
    EXPECT_NE(GameObject::find("Main Camera")->getComponent<Camera>(), nullptr);
    ASSERT_NE(GameObject::find("Directional Light", true), nullptr);
    EXPECT_NE(GameObject::find("Directional Light", true)->getComponent<DirectionalLight>(), nullptr);
}

TEST_F(CourtVisualsTest, StillNetHangsFromTheRim) {
    addCourtVisuals();
    GameObject* still = GameObject::find("Net")->findChild("StillNet");
    ASSERT_NE(still, nullptr);
    // The net object sits at height 3.05 but the rim at 3.3, so the child must be placed 0.25
    // above its parent.
    EXPECT_LT(glm::length(still->transform().position() - Vec3(0, 3.3f, 12.25f)), 1e-4f);
}

TEST_F(CourtVisualsTest, BallsThatAppearLaterGetTheirLookSizedToTheirCollider) {
    addCourtVisuals();
    // This frame passes with no ball present, so the ball made next really does arrive late.
    frame();
    GameObject& ball = GameObject::create("PlayerBall");
    ball.addComponent<SphereCollider>(0.2f);
    GameObject& other = GameObject::create("Scoreboard");
    frame();
    auto* mr = ball.getComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    EXPECT_EQ(mr->material.texture, "ball");
    float farthest = 0;
    // The mesh itself must have the collider's radius: the farthest vertex is measured in mesh
    // space, before any scaling by the transform.
    for (const Vertex& v : mr->mesh->vertices) farthest = std::max(farthest, glm::length(v.position));
    EXPECT_NEAR(farthest, 0.2f, 1e-4f);
    EXPECT_EQ(other.getComponent<MeshRenderer>(), nullptr);
    // A further frame must recognise the dressed ball and not add another renderer.
    frame();
    EXPECT_EQ(renderersUnder(ball), 1);
}

TEST_F(CourtVisualsTest, ABallWearsTheSurfaceTheMatchGaveIt) {
    addCourtVisuals();
    GameObject& ball = GameObject::create("PlayerBall");
    // The texture is set before the first frame, since that frame is when the look is chosen.
    // Without a Ball component the plain "ball" texture is used, as in the test above.
    ball.addComponent<Ball>().texture = "BallTexture3";
    frame();
    ASSERT_NE(ball.getComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(ball.getComponent<MeshRenderer>()->material.texture, "BallTexture3");
    // A texture name alone proves little, so the picture behind it must exist among the shipped
    // sprites.
    EXPECT_TRUE(std::filesystem::exists(SpriteAtlas::defaultAssetDir() / "sprites/BallTexture3.png"));
}

TEST_F(CourtVisualsTest, ASimulatedNetReplacesTheStillOne) {
    addCourtVisuals();
    GameObject* net = GameObject::find("Net");
    Cloth& cloth = net->addComponent<Cloth>();
    // The cloth is built but not yet placed, which is the state of a net in the frame before
    // physics first runs.
    cloth.buildTube(0.23f, 0.13f, 0.4f, 4, 8);
    frame();
    // Not stepped by any physics yet: its particles are not where the net is, keep the still net.
    auto* drawn = net->getComponent<ClothRenderer>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FALSE(drawn->visible);
    EXPECT_TRUE(net->findChild("StillNet")->activeSelf());
    cloth.resetToRest(); // what the physics does on its first step
    frame();
    // The two nets swap in the same frame, so there is never a moment with both or neither.
    EXPECT_TRUE(drawn->visible);
    EXPECT_FALSE(net->findChild("StillNet")->activeSelf());
    EXPECT_EQ(renderersUnder(*net), 1); // the still net's renderer, now inactive, is not doubled
}

TEST(CourtVisualsEmpty, AnEmptySceneIsLeftAlone) {
    Engine engine;
    addCourtVisuals(); // no court objects: nothing to find, nothing to break
    engine.frame(1.0f / 60);
    // The helper object is created even when there is nothing to dress.
    EXPECT_NE(GameObject::find("CourtVisuals"), nullptr);
}

// ---- court looks ----------------------------------------------------------------------------

// What a dressed court shows of its room.
struct DrawnCourt {
    Color skyTop;
    // Empty when the floor has no back wall.
    std::optional<Color> wall;
    std::set<std::string> scenery; // the names of the scenery's pieces
    std::size_t colliders = 0;
};

// Builds the court pieces in a scene called `scene`, as the game's court scenes are named, and
// dresses them.
DrawnCourt drawCourt(Engine& engine, const std::string& scene) {
    // The pieces are built inside the scene's own loader, so the dressing runs while that scene is
    // being loaded and can choose a look by its name.
    engine.registerScene(scene, 0, [] {
        makeCourtPieces();
        addCourtVisuals();
    });
    engine.loadSceneNow(scene);
    DrawnCourt drawn;
    drawn.skyTop = GameObject::find("Main Camera")->getComponent<Camera>()->skyTop;
    // Looked up by name, so when a second court is drawn on the same engine the first court's
    // floor must already be gone.
    GameObject* floor = GameObject::find("Floor");
    if (GameObject* wall = floor->findChild("BackWall"))
        drawn.wall = wall->getComponent<MeshRenderer>()->material.color;
    if (GameObject* scenery = floor->findChild("Scenery"))
        for (std::size_t i = 0; i < scenery->childCount(); ++i)
            drawn.scenery.insert(scenery->child(i)->name());
    std::vector<Collider*> colliders;
    // Inactive children are included, so a disabled collider on the scenery counts too.
    floor->getComponentsInChildren(colliders, true);
    drawn.colliders = colliders.size();
    return drawn;
}

// Points the content folder elsewhere for one test and catches the log meanwhile.
class LookContent {
public:
    explicit LookContent(const std::filesystem::path& dir) {
        ContentLoader::setContentDir(dir);
        // The sink keeps a pointer to this object, so the object must not be copied or moved while
        // it is installed.
        Log::setSink([this](LogLevel, std::string_view line) { said.append(line).append("\n"); });
    }
    ~LookContent() {
        // The sink is removed before the member string is destroyed; a line logged later would
        // otherwise be written to a dead object.
        Log::setSink({});
        ContentLoader::setContentDir(std::nullopt);
    }
    std::string said;
};

// Pass null for looksText to get a folder without the file. The folder is emptied first, so a file
// from an earlier run cannot turn that case into a different one.
std::filesystem::path lookFolder(const char* name, const char* looksText) {
    const auto dir = std::filesystem::temp_directory_path() / ("swish_looks_" + std::string(name));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (looksText) std::ofstream(dir / "court_looks.json") << looksText;
    return dir;
}

TEST(CourtLooks, TwoRoomsGetTheirOwnSkyAndScenery) {
    LookContent content(SWISH_CONTENT_DIR);
    Engine engine;
    Random::seed(7);
    // Remembers the first number after seeding, then seeds again. If dressing either court drew
    // even one number, the draw after both would differ.
    const std::uint64_t firstDraw = Random::next();
    Random::seed(7);
    const DrawnCourt backyard = drawCourt(engine, "Court1");
    const DrawnCourt downtown = drawCourt(engine, "Court4");
    EXPECT_EQ(Random::next(), firstDraw) << "the scenery drew from the match's random numbers";

    const auto& looks = ContentLoader::courtLooks();
    EXPECT_EQ(backyard.skyTop, findCourtLook(looks, "Court1")->skyTop);
    EXPECT_EQ(downtown.skyTop, findCourtLook(looks, "Court4")->skyTop);
    EXPECT_NE(backyard.skyTop, downtown.skyTop);
    EXPECT_FALSE(backyard.scenery.empty());
    EXPECT_FALSE(downtown.scenery.empty());
    // The sets hold names, so this asks for different kinds of pieces and not merely different
    // positions.
    EXPECT_NE(backyard.scenery, downtown.scenery);
    EXPECT_EQ(backyard.colliders + downtown.colliders, 0u) << "scenery is drawn, never felt";
    EXPECT_EQ(content.said.find("drawn plain"), std::string::npos) << content.said;
}

TEST(CourtLooks, ACourtWithoutALookIsDrawnPlainAndTheLogSaysWhy) {
    struct Case {
        const char* name;
        // A function rather than a path, so each folder is prepared only when its case runs.
        std::function<std::filesystem::path()> folder;
        const char* court;
        const char* said;
    };
    const Case cases[] = {
        {"no row", [] { return std::filesystem::path(SWISH_CONTENT_DIR); }, "CourtNobodyDrew",
         "court_looks.json has no look for the court \"CourtNobodyDrew\""},
        {"no file", [] { return lookFolder("none", nullptr); }, "Court1",
         "court_looks.json: cannot open"},
        {"broken file", [] { return lookFolder("broken", "{\"looks\": ["); }, "Court1",
         "court_looks.json: expected JSON text"},
        {"broken row", [] { return lookFolder("row", R"({"looks": [{"court": "Court1"}]})"); },
         "Court1", "court_looks.json row 0 field skyTop: expected a value"},
    };
    const CourtLook plain = CourtLook::plain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the engine and so destroyed after it: lines logged while the engine
        // shuts down still reach a live sink.
        LookContent content(c.folder());
        Engine engine;
        const DrawnCourt drawn = drawCourt(engine, c.court);
        // A row that breaks off halfway must give the complete plain look, not a mixture of read
        // and default fields.
        EXPECT_EQ(drawn.skyTop, plain.skyTop);
        EXPECT_EQ(drawn.wall, plain.wall);
        EXPECT_TRUE(drawn.scenery.empty());
        // Searched for as a part of the log, since other text may surround it.
        EXPECT_NE(content.said.find(c.said), std::string::npos) << content.said;
    }
}

} // namespace
} // namespace swish
