#pragma once
#include "platform/core/component.hpp"
#include "platform/render/mesh.hpp"
#include "platform/ui/color.hpp"

#include <memory>
#include <string>

namespace swish {

struct Material {
    Color color = Color::white();
    std::string texture; // a sprite name; empty or missing draws the plain colour
    bool lit = true;
    float specular = 0.15f; // strength of the highlight, 0 for matte surfaces
    bool fadeAlongU = false;  // the alpha is multiplied by the texture's u (a line fading out)
    bool overlay = false;     // drawn over the scene after everything else, depth ignored
};

// Draws a mesh with the object's transform. Meshes are shared: many balls can draw one sphere.
class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    Material material;
    bool visible = true;

    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> m, Material mat)
        : mesh(std::move(m)), material(std::move(mat)) {}
};

// Draws the Cloth on the same object as thin strips along its constraints, rebuilt each frame
// from the simulated particles (a net, a flag).
class ClothRenderer : public Component {
public:
    Material material{.color = Color::white(), .texture = {}, .lit = false, .specular = 0};
    float strandWidth = 0.012f;
    bool visible = true;

    // Renderer side: the strips, rebuilt in place (no allocation once the sizes settle).
    Mesh& scratch() { return scratch_; }

private:
    Mesh scratch_;
};

} // namespace swish
