#pragma once
#include "platform/core/component.hpp"
#include "platform/render/mesh_renderer.hpp"

#include <vector>

namespace swish {

// Draws a fading line behind its object as the object moves (a finger's stroke): the world
// positions it passed in the last `time` seconds of real time, as a flat ribbon turned to the
// eye, at full width and colour at the object and thinning and fading to nothing at the tail.
// With `emitting` off it records no new points and what is left fades away; clear() drops it
// at once (before a new stroke, so it does not join the last one).
class TrailRenderer : public Component {
public:
    Material material{.color = Color::white(), .texture = {}, .lit = false, .specular = 0,
                      .fadeAlongU = true, .overlay = false};
    float time = 0.25f;              // seconds a point stays on the line
    float width = 0.5f;              // at the head, in world units
    float minVertexDistance = 0.05f; // a new point only this far from the last one
    bool emitting = true;

    void lateUpdate() override;
    void clear();
    // Nothing left to draw.
    bool empty() const { return points_.empty(); }
    std::size_t pointCount() const { return points_.size(); }

    // Renderer side: the ribbon for an eye at `eye`, rebuilt in place; empty below two points.
    Mesh& rebuildMesh(Vec3 eye);

private:
    struct Point {
        Vec3 position;
        double born;
    };
    void dropExpired(double now);
    std::vector<Point> points_;
    Mesh mesh_;
};

} // namespace swish
