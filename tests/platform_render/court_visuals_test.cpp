#include "scenes/court_visuals.hpp"

#include "match/ball.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/cloth.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sprite_atlas.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <filesystem>

namespace swish {
namespace {

int renderersUnder(const GameObject& obj) {
    std::vector<MeshRenderer*> found;
    obj.getComponentsInChildren(found, true);
    return int(found.size());
}

class CourtVisualsTest : public ::testing::Test {
protected:
    CourtVisualsTest() {
        GameObject::create("Floor").setTag("Floor");
        GameObject::create("Board").transform().localPosition = {0, 3.9f, 12.9f};
        GameObject::create("Rim").transform().localPosition = {0, 3.3f, 12.25f};
        GameObject::create("Net").transform().localPosition = {0, 3.05f, 12.25f};
        GameObject::create("Main Camera").transform().localPosition = {0, 3, -2};
    }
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
    EXPECT_EQ(renderersUnder(*GameObject::find("Rim")), 1);
    EXPECT_NE(GameObject::find("Main Camera")->getComponent<Camera>(), nullptr);
    ASSERT_NE(GameObject::find("Directional Light", true), nullptr);
    EXPECT_NE(GameObject::find("Directional Light", true)->getComponent<DirectionalLight>(), nullptr);
}

TEST_F(CourtVisualsTest, StillNetHangsFromTheRim) {
    addCourtVisuals();
    GameObject* still = GameObject::find("Net")->findChild("StillNet");
    ASSERT_NE(still, nullptr);
    EXPECT_LT(glm::length(still->transform().position() - Vec3(0, 3.3f, 12.25f)), 1e-4f);
}

TEST_F(CourtVisualsTest, BallsThatAppearLaterGetTheirLookSizedToTheirCollider) {
    addCourtVisuals();
    frame();
    GameObject& ball = GameObject::create("PlayerBall");
    ball.addComponent<SphereCollider>(0.2f);
    GameObject& other = GameObject::create("Scoreboard");
    frame();
    auto* mr = ball.getComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    EXPECT_EQ(mr->material.texture, "ball");
    float farthest = 0;
    for (const Vertex& v : mr->mesh->vertices) farthest = std::max(farthest, glm::length(v.position));
    EXPECT_NEAR(farthest, 0.2f, 1e-4f);
    EXPECT_EQ(other.getComponent<MeshRenderer>(), nullptr);
    frame();
    EXPECT_EQ(renderersUnder(ball), 1);
}

TEST_F(CourtVisualsTest, ABallWearsTheSurfaceTheMatchGaveIt) {
    addCourtVisuals();
    GameObject& ball = GameObject::create("PlayerBall");
    ball.addComponent<Ball>().texture = "BallTexture3";
    frame();
    ASSERT_NE(ball.getComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(ball.getComponent<MeshRenderer>()->material.texture, "BallTexture3");
    EXPECT_TRUE(std::filesystem::exists(SpriteAtlas::defaultAssetDir() / "sprites/BallTexture3.png"));
}

TEST_F(CourtVisualsTest, ASimulatedNetReplacesTheStillOne) {
    addCourtVisuals();
    GameObject* net = GameObject::find("Net");
    Cloth& cloth = net->addComponent<Cloth>();
    cloth.buildTube(0.23f, 0.13f, 0.4f, 4, 8);
    frame();
    // Not stepped by any physics yet: its particles are not where the net is, keep the still net.
    auto* drawn = net->getComponent<ClothRenderer>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FALSE(drawn->visible);
    EXPECT_TRUE(net->findChild("StillNet")->activeSelf());
    cloth.resetToRest(); // what the physics does on its first step
    frame();
    EXPECT_TRUE(drawn->visible);
    EXPECT_FALSE(net->findChild("StillNet")->activeSelf());
    EXPECT_EQ(renderersUnder(*net), 1); // the still net's renderer, now inactive, is not doubled
}

TEST(CourtVisualsEmpty, AnEmptySceneIsLeftAlone) {
    Engine engine;
    addCourtVisuals(); // no court objects: nothing to find, nothing to break
    engine.frame(1.0f / 60);
    EXPECT_NE(GameObject::find("CourtVisuals"), nullptr);
}

} // namespace
} // namespace swish
