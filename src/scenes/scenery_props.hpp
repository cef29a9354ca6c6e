#pragma once
#include "content/court_looks.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"

#include <string>
#include <vector>

namespace swish {

// Shapes of one material merged into one mesh: a fence of a hundred planks is one draw and one
// object.
class PropBatch {
public:
    void add(const Mesh& part, const Mat4& place);
    void box(Vec3 centre, Vec3 size);  // upright, sides along the axes
    void quad(Vec3 centre, Vec2 size); // upright, facing the court (toward -z)
    void sphere(Vec3 centre, Vec3 radii);
    void cylinder(Vec3 centre, float radius, float height);

    Mesh mesh;
};

// One piece of scenery to draw: a merged mesh and the material it shares.
struct SceneryLayer {
    std::string name;
    Material material;
    Mesh mesh;
};

// The scenery of `look`'s kind beyond the court's back line, in its colours. The same look always
// gives the same scenery: variation comes from each prop's index, never from the match's random
// numbers.
std::vector<SceneryLayer> buildScenery(const CourtLook& look);

} // namespace swish
