#include "scenes/court_visuals.hpp"

#include "match/ai_player.hpp"
#include "match/ball.hpp"
#include "scenes/court_fire.hpp"
#include "scenes/court_scene.hpp"
#include "scenes/court_scenery.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/cloth.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <string_view>

namespace swish {
namespace {

// Sizes of the court pieces, in metres.
constexpr float kBoardWidth = 1.8f, kBoardHeight = 1.05f, kBoardThickness = 0.05f;
constexpr float kRimRadius = 0.2295f, kRimTube = 0.011f;
constexpr float kNetLength = 0.42f, kNetBottomRadius = 0.13f;
constexpr float kDefaultBallRadius = 0.12f;
constexpr std::array<std::string_view, 3> kBallNames{"PlayerBall", "RivalBall", "Ball"};

const Color kOrange = Color::fromBytes(240, 96, 24);
const Color kPostGrey = Color::fromBytes(70, 76, 86);

std::shared_ptr<const Mesh> share(Mesh m) { return std::make_shared<const Mesh>(std::move(m)); }

GameObject& visualChild(GameObject& parent, const char* name, Vec3 localPosition) {
    GameObject& obj = GameObject::create(name, &parent);
    obj.transform().localPosition = localPosition;
    return obj;
}

// The painted court; the look's tint shades the floor picture for the room.
void dressFloor(GameObject& floor, const CourtLook& look) {
    const float depth = kCourtFar - kCourtNear;
    GameObject& court = visualChild(floor, "CourtSurface", {0, 0, (kCourtFar + kCourtNear) / 2});
    court.addComponent<MeshRenderer>(share(Mesh::plane({kCourtWidth, depth})),
                                     Material{.color = look.floorTint, .texture = "court_floor",
                                              .lit = true, .specular = 0.25f});
    addCourtScenery(floor, look);
}

void dressBoard(GameObject& board, const GameObject* rim) {
    dressBoardIndicators(board);
    board.addComponent<MeshRenderer>(share(Mesh::box({kBoardWidth, kBoardHeight, kBoardThickness})),
                                     Material{.color = Color::white(), .texture = "board",
                                              .lit = true, .specular = 0.4f});
    // The post stands behind the board and holds it on an arm.
    const Vec3 boardPos = board.transform().position();
    const float postBack = 1.0f, postHeight = boardPos.y;
    GameObject& post = visualChild(board, "Post", {0, -postHeight / 2, postBack});
    post.addComponent<MeshRenderer>(share(Mesh::cylinder(0.09f, postHeight, 20)),
                                    Material{.color = kPostGrey, .texture = {}, .lit = true,
                                             .specular = 0.3f});
    GameObject& arm = visualChild(board, "Arm", {0, 0, postBack / 2});
    arm.addComponent<MeshRenderer>(share(Mesh::box({0.12f, 0.12f, postBack})),
                                   Material{.color = kPostGrey, .texture = {}, .lit = true,
                                            .specular = 0.3f});
    if (rim) { // the bracket that joins the rim to the board
        const Vec3 rimPos = rim->transform().position();
        const float from = rimPos.z + kRimRadius, to = boardPos.z - kBoardThickness / 2;
        if (to > from) {
            GameObject& bracket =
                visualChild(board, "RimBracket", {rimPos.x - boardPos.x, rimPos.y - boardPos.y,
                                                  (from + to) / 2 - boardPos.z});
            bracket.addComponent<MeshRenderer>(share(Mesh::box({0.14f, 0.04f, to - from})),
                                               Material{.color = kOrange, .texture = {},
                                                        .lit = true, .specular = 0.5f});
        }
    }
}

void dressRim(GameObject& rim) {
    rim.addComponent<MeshRenderer>(share(Mesh::torus(kRimRadius, kRimTube, 48, 10)),
                                   Material{.color = kOrange, .texture = {}, .lit = true,
                                            .specular = 0.6f});
}

// A still net for courts whose net is not simulated: strands down a narrowing tube and zigzags
// across it, as the real cords run.
Mesh staticNet(Vec3 eye) {
    constexpr int kColumns = 12, kRings = 5;
    std::vector<Vec3> points;
    std::vector<std::uint32_t> segments;
    for (int r = 0; r < kRings; ++r) {
        const float t = float(r) / (kRings - 1);
        const float radius = kRimRadius + (kNetBottomRadius - kRimRadius) * t;
        for (int c = 0; c < kColumns; ++c) {
            const float a = 2 * glm::pi<float>() * (float(c) + 0.5f * float(r % 2)) / kColumns;
            points.push_back({std::cos(a) * radius, -kNetLength * t, std::sin(a) * radius});
        }
    }
    for (int r = 0; r + 1 < kRings; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const auto here = std::uint32_t(r * kColumns + c);
            const auto below = std::uint32_t((r + 1) * kColumns + c);
            const auto belowNext = std::uint32_t((r + 1) * kColumns + (c + 1) % kColumns);
            const auto belowPrev = std::uint32_t((r + 1) * kColumns + (c + kColumns - 1) % kColumns);
            const bool odd = r % 2 != 0;
            segments.insert(segments.end(), {here, odd ? belowNext : below, here,
                                             odd ? below : belowPrev});
        }
    Mesh m;
    Mesh::ribbons(points, segments, 0.012f, eye, m);
    return m;
}

const Material kCord{.color = Color::fromBytes(245, 245, 245), .texture = {}, .lit = true,
                    .specular = 0};

// Until the net is simulated it hangs still; once a Cloth is on it, the cloth is drawn instead.
void dressNet(GameObject& net, const GameObject* rim, Vec3 eye) {
    // Hung from the rim: the net object may sit a little below it.
    const Vec3 top = rim ? rim->transform().position() : net.transform().position();
    GameObject& still = GameObject::create("StillNet", &net);
    still.transform().setPosition(top);
    still.addComponent<MeshRenderer>(share(staticNet(eye - top)), kCord);
}

// Shows the simulated net once the physics has placed its cloth, else the still net; true when
// the swap is done.
bool showClothNet(GameObject& net) {
    Cloth* cloth = net.getComponent<Cloth>();
    if (!cloth) return false;
    auto* r = net.getComponent<ClothRenderer>();
    if (!r) {
        r = &net.addComponent<ClothRenderer>();
        r->material = kCord;
    }
    r->visible = cloth->placed();
    if (GameObject* still = net.findChild("StillNet")) still->setActive(!r->visible);
    return r->visible;
}

void dressCamera(GameObject& cameraObj, const CourtLook& look) {
    if (cameraObj.getComponent<Camera>()) return;
    Camera& cam = cameraObj.addComponent<Camera>();
    cam.fieldOfView = 60;
    cam.skyTop = look.skyTop;
    cam.skyHorizon = look.skyHorizon;
}

void dressLight(GameObject* lightObj, const CourtLook& look) {
    GameObject& obj = lightObj ? *lightObj : GameObject::create("Directional Light");
    if (obj.getComponent<DirectionalLight>()) return;
    // From high behind the shooter's right shoulder, so the board and the ball's face are lit.
    obj.transform().lookAt(obj.transform().position() + Vec3(-0.35f, -1.0f, 0.55f));
    auto& light = obj.addComponent<DirectionalLight>();
    light.color = look.light;
    light.intensity = look.lightIntensity;
    light.ambient = look.ambient;
}

bool isBall(const GameObject& obj) {
    for (std::string_view n : kBallNames)
        if (obj.name() == n || obj.tag() == n) return true;
    return false;
}

// Dresses what the match adds after the scene is built: each ball that appears gets a textured
// sphere sized to its collider, the fire it carries and the fire it leaves its flames, and a net
// that becomes simulated is drawn from its cloth.
class LateDresser : public Component {
public:
    Ref<GameObject> net;

    void lateUpdate() override {
        if (!netShown_)
            if (GameObject* n = net.get()) netShown_ = showClothNet(*n);
        dressNewBalls();
    }

private:
    // Balls are roots: only a frame that added roots can have brought one.
    void dressNewBalls() {
        Engine& engine = Engine::get();
        Scene& active = engine.activeScene();
        Scene& kept = engine.persistentScene();
        const std::uint64_t added = active.rootsAdded() + kept.rootsAdded();
        if (&active == scene_ && added == rootsAdded_) return;
        scene_ = &active;
        rootsAdded_ = added;
        for (Scene* scene : {&active, &kept})
            for (auto& root : scene->roots()) {
                if (root->destroyed()) continue;
                if (isBall(*root) && !root->getComponent<MeshRenderer>()) dress(*root);
                // The match's fire: carried by a ball, or left where a burning ball scored.
                if (isBall(*root))
                    if (GameObject* fire = root->findChild("FireEffect")) dressFireEffect(*fire);
                if (root->name() == "FireExplosion") dressFireExplosion(*root);
            }
    }

private:
    void dress(GameObject& ball) {
        float radius = kDefaultBallRadius;
        if (auto* sphere = ball.getComponent<SphereCollider>()) radius = sphere->radius();
        if (!mesh_ || radius != meshRadius_) {
            mesh_ = share(Mesh::sphere(radius, 24, 48));
            meshRadius_ = radius;
        }
        ball.addComponent<MeshRenderer>(mesh_, Material{.color = Color::white(),
                                                        .texture = surfaceOf(ball),
                                                        .lit = true, .specular = 0.2f});
    }
    // The look the match gave the ball (the equipped ball's, the rival's), else the plain one.
    static std::string surfaceOf(const GameObject& ball) {
        std::string texture;
        if (const Ball* b = ball.getComponent<Ball>()) texture = b->texture;
        if (const AIPlayer* rival = ball.getComponent<AIPlayer>()) texture = rival->ballTexture;
        return texture.empty() ? "ball" : texture;
    }
    std::shared_ptr<const Mesh> mesh_;
    float meshRadius_ = 0;
    bool netShown_ = false;
    const Scene* scene_ = nullptr;
    std::uint64_t rootsAdded_ = 0;
};

} // namespace

void addCourtVisuals() {
    if (GameObject::find("CourtVisuals", true)) return;
    GameObject* rim = GameObject::find("Rim", true);
    GameObject* cameraObj = GameObject::find("Main Camera", true);
    const Vec3 eye = cameraObj ? cameraObj->transform().position() : Vec3(0, 2, 0);
    const CourtLook look = courtLookFor(Engine::get().activeScene().name());
    if (GameObject* floor = GameObject::find("Floor", true)) dressFloor(*floor, look);
    if (GameObject* board = GameObject::find("Board", true)) dressBoard(*board, rim);
    if (rim) dressRim(*rim);
    GameObject* net = GameObject::find("Net", true);
    if (net) {
        dressNet(*net, rim, eye);
        showClothNet(*net);
    }
    if (cameraObj) dressCamera(*cameraObj, look);
    dressLight(GameObject::find("Directional Light", true), look);
    auto& late = GameObject::create("CourtVisuals").addComponent<LateDresser>();
    if (net) late.net = net->ref();
}

} // namespace swish
