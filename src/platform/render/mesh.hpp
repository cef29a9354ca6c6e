#pragma once
#include "platform/core/transform.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace swish {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
};

// Triangles in the object's local frame. The shapes wind counter-clockwise seen from the side
// their normals face (in plain x, y, z terms), so one winding rule serves every shape. A mesh
// that changes bumps `version` so the GPU copy is refreshed.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
    // Unique over the process: a mesh made at the address of a dead one still reads as new.
    std::uint64_t version = nextVersion();
    static std::uint64_t nextVersion();

    // A box of `size` centred on the origin, each face with its own normals and a full 0..1 UV.
    static Mesh box(Vec3 size);
    // A UV sphere: u runs once round the equator, v from the south pole (0) to the north (1).
    static Mesh sphere(float radius, int rings = 24, int segments = 48);
    // Upright along y, centred on the origin, capped at both ends.
    static Mesh cylinder(float radius, float height, int segments = 32);
    // A ring lying in the x-z plane: `majorRadius` to the tube's centre, `minorRadius` the tube.
    static Mesh torus(float majorRadius, float minorRadius, int majorSegments = 48,
                      int minorSegments = 12);
    // A horizontal rectangle facing +y, UVs repeated `uvRepeat` times over it.
    static Mesh plane(Vec2 size, Vec2 uvRepeat = {1, 1});
    // An upright rectangle in the x-y plane facing -z (toward a camera looking along +z).
    static Mesh quad(Vec2 size);

    // Flat strips along the given segments (index pairs into `points`), each `width` wide and
    // turned to face `eye`, two triangles per segment. Rebuilds `out` in place, reusing its
    // storage, and gives it a new version.
    static void ribbons(std::span<const Vec3> points, std::span<const std::uint32_t> segments,
                        float width, Vec3 eye, Mesh& out);

    std::size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace swish
