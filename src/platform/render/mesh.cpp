#include "platform/render/mesh.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace swish {
namespace {

constexpr float kPi = glm::pi<float>();

// Adds a grid of (cols + 1) × (rows + 1) vertices made by `at(u, v)` and its quads, wound so the
// triangles face the vertex normals when u runs "right" and v runs "up" seen from outside.
template <class F> void addGrid(Mesh& m, int cols, int rows, F at) {
    const auto base = std::uint32_t(m.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) m.vertices.push_back(at(float(c) / cols, float(r) / rows));
    const auto stride = std::uint32_t(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::uint32_t i = base + std::uint32_t(r) * stride + std::uint32_t(c);
            m.indices.insert(m.indices.end(), {i, i + 1, i + stride + 1, i, i + stride + 1, i + stride});
        }
}

// One flat face: origin corner, u and v edge vectors; normal = normalize(cross(u, v)).
void addFace(Mesh& m, Vec3 corner, Vec3 uEdge, Vec3 vEdge, Vec2 uvRepeat = {1, 1}) {
    const Vec3 n = glm::normalize(glm::cross(uEdge, vEdge));
    addGrid(m, 1, 1, [&](float u, float v) {
        return Vertex{corner + uEdge * u + vEdge * v, n, Vec2(u, v) * uvRepeat};
    });
}

void addDisc(Mesh& m, float y, float radius, int segments, bool up) {
    const auto centre = std::uint32_t(m.vertices.size());
    const Vec3 n(0, up ? 1 : -1, 0);
    m.vertices.push_back({Vec3(0, y, 0), n, Vec2(0.5f)});
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * float(i) / segments;
        const Vec3 p(std::cos(a) * radius, y, std::sin(a) * radius);
        m.vertices.push_back({p, n, Vec2(0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f)});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = centre + 1 + std::uint32_t(i), b = a + 1;
        // Angle grows from +x toward +z: seen from above (+y) that turns clockwise.
        if (up) m.indices.insert(m.indices.end(), {centre, b, a});
        else m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

} // namespace

std::uint64_t Mesh::nextVersion() {
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

Mesh Mesh::box(Vec3 size) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    const float x = size.x, y = size.y, z = size.z;
    addFace(m, {-h.x, -h.y, h.z}, {0, 0, -z}, {0, y, 0}); // -x
    addFace(m, {h.x, -h.y, -h.z}, {0, 0, z}, {0, y, 0});  // +x
    addFace(m, {-h.x, -h.y, h.z}, {x, 0, 0}, {0, 0, -z}); // -y
    addFace(m, {-h.x, h.y, -h.z}, {x, 0, 0}, {0, 0, z});  // +y
    addFace(m, {-h.x, -h.y, -h.z}, {x, 0, 0}, {0, y, 0}); // -z
    addFace(m, {h.x, -h.y, h.z}, {-x, 0, 0}, {0, y, 0});  // +z
    // cross(u, v) of each face above must point outward; -z: cross(+x, +y) = +z would be inward.
    for (std::size_t f = 0; f < 6; ++f) {
        Vertex* v = &m.vertices[f * 4];
        const Vec3 centre = (v[0].position + v[2].position) * 0.5f;
        if (glm::dot(v[0].normal, centre) < 0) {
            for (int k = 0; k < 4; ++k) v[k].normal = -v[k].normal;
            std::uint32_t* tri = &m.indices[f * 6];
            std::swap(tri[1], tri[2]);
            std::swap(tri[4], tri[5]);
        }
    }
    return m;
}

Mesh Mesh::sphere(float radius, int rings, int segments) {
    Mesh m;
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    // u runs toward -x from +z... chosen so that u grows counter-clockwise seen from outside.
    addGrid(m, segments, rings, [&](float u, float v) {
        const float theta = -kPi * 0.5f + kPi * v; // latitude
        const float phi = -2 * kPi * u;            // longitude, turning so quads face out
        const Vec3 n(std::cos(theta) * std::cos(phi), std::sin(theta), std::cos(theta) * std::sin(phi));
        return Vertex{n * radius, n, Vec2(u, v)};
    });
    return m;
}

Mesh Mesh::cylinder(float radius, float height, int segments) {
    Mesh m;
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    addGrid(m, segments, 1, [&](float u, float v) {
        const float a = -2 * kPi * u;
        const Vec3 n(std::cos(a), 0, std::sin(a));
        return Vertex{Vec3(n.x * radius, -h + height * v, n.z * radius), n, Vec2(u, v)};
    });
    addDisc(m, h, radius, segments, true);
    addDisc(m, -h, radius, segments, false);
    return m;
}

Mesh Mesh::torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    Mesh m;
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    addGrid(m, majorSegments, minorSegments, [&](float u, float v) {
        const float a = -2 * kPi * u; // round the ring
        const float b = 2 * kPi * v;  // round the tube
        const Vec3 radial(std::cos(a), 0, std::sin(a));
        const Vec3 n = radial * std::cos(b) + Vec3(0, std::sin(b), 0);
        return Vertex{radial * majorRadius + n * minorRadius, n, Vec2(u, v)};
    });
    return m;
}

Mesh Mesh::plane(Vec2 size, Vec2 uvRepeat) {
    Mesh m;
    const Vec2 h = size * 0.5f;
    addFace(m, {-h.x, 0, -h.y}, {0, 0, size.y}, {size.x, 0, 0}, Vec2(uvRepeat.y, uvRepeat.x));
    // The face above runs u along z; swap so u follows x as a texture on the floor expects.
    for (Vertex& v : m.vertices) v.uv = Vec2(v.uv.y, v.uv.x);
    return m;
}

Mesh Mesh::quad(Vec2 size) {
    Mesh m;
    const Vec2 h = size * 0.5f;
    // Facing -z: cross(v=+y, u=+x) would be -z, so u runs +y... keep u = +x for the texture and
    // let v be +y, then flip the winding.
    addFace(m, {-h.x, -h.y, 0}, {0, size.y, 0}, {size.x, 0, 0});
    for (Vertex& v : m.vertices) v.uv = Vec2(v.uv.y, v.uv.x);
    return m;
}

void Mesh::ribbons(std::span<const Vec3> points, std::span<const std::uint32_t> segments,
                   float width, Vec3 eye, Mesh& out) {
    out.vertices.clear();
    out.indices.clear();
    const float half = width * 0.5f;
    for (std::size_t s = 0; s + 1 < segments.size(); s += 2) {
        if (segments[s] >= points.size() || segments[s + 1] >= points.size()) continue;
        const Vec3 a = points[segments[s]], b = points[segments[s + 1]];
        const Vec3 along = b - a;
        const Vec3 toEye = eye - (a + b) * 0.5f;
        Vec3 side = glm::cross(along, toEye);
        const float len = glm::length(side);
        if (len < 1e-8f) continue;
        side *= half / len;
        const Vec3 n = glm::normalize(glm::cross(side, along));
        const auto base = std::uint32_t(out.vertices.size());
        out.vertices.push_back({a - side, n, {0, 0}});
        out.vertices.push_back({a + side, n, {1, 0}});
        out.vertices.push_back({b + side, n, {1, 1}});
        out.vertices.push_back({b - side, n, {0, 1}});
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    out.version = nextVersion();
}

} // namespace swish
