/*
 * Picks a court's look by scene name and turns it into drawn objects under the court's floor. The
 * court dressing calls courtLookFor first and passes the result to addCourtScenery, which adds the
 * ground, then the wall and sun if the look has them, and last the merged layers from
 * buildScenery. The pieces are children of the floor or of its children, so their positions are
 * relative to it. The set of court names already warned about outlasts a call: courtLookFor fills
 * it and forgetReportedCourtLooks empties it.
 */
#include "scenes/court_scenery.hpp"

#include "scenes/court_scene.hpp"

#include "content/content_loader.hpp"
#include "scenes/scenery_props.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/mesh_renderer.hpp"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace swish {
namespace {

constexpr float kGroundBeforeCourt = 27; // the ground runs this far behind the shooter too
constexpr float kWallZ = kCourtFar + 5;
constexpr float kSunDistance = 150, kSunRadius = 7;
const Vec3 kSkyCentre{0, 2.5f, 0}; // about where the camera stands

std::shared_ptr<const Mesh> share(Mesh m) {
    return std::make_shared<const Mesh>(std::move(m));
}

GameObject& drawn(GameObject& parent, const char* name, Vec3 at, Mesh mesh, Material material) {
    GameObject& obj = GameObject::create(name, &parent);
    obj.transform().localPosition = at;
    obj.addComponent<MeshRenderer>(share(std::move(mesh)), std::move(material));
    return obj;
}

Material surface(Color c, float specular) {
    return Material{.color = c, .texture = {}, .lit = true, .specular = specular};
}

// Just below the court so the two never fight for depth.
void addGround(GameObject& floor, const CourtLook& look) {
    // The plane is centred on its object, so the ground sits midway between its edges: a
    // groundDepth of 46 gives edges at -30 and 60, hence centre 15 and depth 90.
    const float nearEdge = kCourtNear - kGroundBeforeCourt, farEdge = kCourtFar + look.groundDepth;
    drawn(floor, "HallFloor", {0, -0.005f, (nearEdge + farEdge) / 2},
          Mesh::plane({80, farEdge - nearEdge}), surface(look.ground, 0));
}

// A low wall behind the hoop gives the eye a sense of depth.
void addWall(GameObject& floor, const CourtLook& look) {
    if (!look.wall) return;
    GameObject& wall = drawn(floor, "BackWall", {0, 0.6f, kWallZ}, Mesh::box({40, 1.2f, 0.3f}),
                             surface(*look.wall, 0.05f));
    // The cap's height counts from the wall's centre: 0.6 + 0.62 = 1.22, so its underside at 1.19
    // sinks slightly into the wall's top at 1.2. A look with a cap but no wall gets neither.
    if (look.wallCap)
        drawn(wall, "WallCap", {0, 0.62f, 0}, Mesh::box({40, 0.06f, 0.34f}),
              surface(*look.wallCap, 0.1f));
}

void addSun(GameObject& floor, const CourtLook& look) {
    if (!look.sun) return;
    const float azimuth = glm::radians(look.sunAzimuth),
                elevation = glm::radians(look.sunElevation);
    // Azimuth 0 points along +z, past the hoop, and 90 along +x. Azimuth 0 with elevation 30 gives
    // (0, 0.5, 0.87), which puts the sun near (0, 77.5, 130).
    const Vec3 direction{std::sin(azimuth) * std::cos(elevation), std::sin(elevation),
                         std::cos(azimuth) * std::cos(elevation)};
    drawn(floor, "Sun", kSkyCentre + direction * kSunDistance, Mesh::sphere(kSunRadius, 12, 24),
          Material{.color = *look.sun, .texture = {}, .lit = false, .specular = 0});
}

} // namespace

namespace {
// The courts already warned about: once a process each.
std::set<std::string, std::less<>>& reportedCourts() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}
} // namespace

CourtLook courtLookFor(std::string_view court) {
    if (const CourtLook* look = findCourtLook(ContentLoader::courtLooks(), court)) return *look;
    // insert reports true only for a name not yet in the set, so building the same court again
    // stays quiet.
    if (reportedCourts().insert(std::string(court)).second)
        Log::warn("content: court_looks.json has no look for the court \"{}\"; it is drawn plain",
                  court);
    CourtLook plain = CourtLook::plain();
    plain.court = std::string(court);
    return plain;
}

void forgetReportedCourtLooks() { reportedCourts().clear(); }

void addCourtScenery(GameObject& floor, const CourtLook& look) {
    addGround(floor, look);
    addWall(floor, look);
    addSun(floor, look);
    std::vector<SceneryLayer> layers = buildScenery(look);
    if (layers.empty()) return;
    GameObject& scenery = GameObject::create("Scenery", &floor);
    for (SceneryLayer& layer : layers) {
        // A layer without triangles would only add an object that draws nothing.
        if (layer.mesh.indices.empty()) continue;
        // Merged meshes grow as they are built; they are kept for the whole match.
        layer.mesh.vertices.shrink_to_fit();
        layer.mesh.indices.shrink_to_fit();
        drawn(scenery, layer.name.c_str(), Vec3(0), std::move(layer.mesh),
              std::move(layer.material));
    }
}

} // namespace swish
