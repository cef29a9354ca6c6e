#pragma once
#include "platform/core/transform.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/color.hpp"

#include <vector>

namespace swish {

class Engine;
class GameObject;

// What the 3D pass draws this frame, gathered from the scene graph: the view from "Main Camera",
// the sun, and every visible mesh with its world matrix. Opaque meshes come first; see-through
// ones (colour alpha below 1) after them, farthest first; overlay ones (a finger's trail) last,
// over everything, in the order they were found.
struct SceneDrawList {
    struct Item {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        Mat4 model{1};
        float distance = 0; // from the eye, for sorting see-through items
    };

    bool hasCamera = false;
    Vec3 eye{0};
    Mat4 view{1}, projection{1};
    Color clearColor{};
    bool gradientSky = false;
    Color skyTop{}, skyHorizon{};
    Vec3 lightDirection = glm::normalize(Vec3(0.3f, -1.0f, 0.5f)); // where the light travels
    Color lightColor = Color::white();
    Color ambient = Color::fromBytes(95, 100, 115);
    std::vector<Item> opaque, transparent, overlay;

    // Fills the list from the loaded scenes; `aspect` is the view's width / height.
    void build(Engine& engine, float aspect);

private:
    void collect(GameObject& obj);
};

} // namespace swish
