/*
 * Turns the settings of spheres, boxes, capsules and rings into convex primitives in the
 * collider's own frame. Constructors and setters first force sizes to be non-negative and counts
 * into range, then describe builds the pieces from the stored values. Setters also call
 * geometryChanged, without which a collider already in the world would keep its old shape.
 */
#include "platform/physics/colliders.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace swish {
namespace {

ShapePrimitive sphere(Vec3 at, float radius) {
    ShapePrimitive p;
    p.kind = ShapePrimitive::Kind::Sphere;
    p.position = at;
    p.radius = radius;
    return p;
}

ShapePrimitive capsule(Vec3 at, Quat rotation, float radius, float straightLength) {
    ShapePrimitive p;
    p.kind = ShapePrimitive::Kind::Capsule;
    p.position = at;
    p.rotation = rotation;
    p.radius = radius;
    p.height = straightLength;
    return p;
}

// Turns local +y onto `dir` (unit length).
Quat fromUp(Vec3 dir) {
    // The turning axis is up × dir, which vanishes when the two are parallel, so both ends are
    // handled apart: no turn near +y, half a turn about x near -y. The clamp keeps rounding from
    // handing acos a value just above 1, which gives NaN. For dir = +x, c is 0 and the result is
    // 90° about -z.
    const Vec3 up(0, 1, 0);
    const float c = std::clamp(glm::dot(up, dir), -1.0f, 1.0f);
    if (c > 0.99999f) return Quat(1, 0, 0, 0);
    if (c < -0.99999f) return glm::angleAxis(float(std::numbers::pi), Vec3(1, 0, 0));
    return glm::angleAxis(std::acos(c), glm::normalize(glm::cross(up, dir)));
}

} // namespace

SphereCollider::SphereCollider(float radius, Vec3 c) : radius_(std::max(radius, 0.0f)) {
    setCenter(c);
}

void SphereCollider::setRadius(float r) {
    radius_ = std::max(r, 0.0f);
    geometryChanged();
}

void SphereCollider::describe(std::vector<ShapePrimitive>& out) const {
    out.push_back(sphere(center(), radius_));
}

BoxCollider::BoxCollider(Vec3 size, Vec3 c) : size_(glm::abs(size)) {
    setCenter(c);
}

void BoxCollider::setSize(Vec3 s) {
    size_ = glm::abs(s);
    geometryChanged();
}

void BoxCollider::describe(std::vector<ShapePrimitive>& out) const {
    ShapePrimitive p;
    p.kind = ShapePrimitive::Kind::Box;
    p.position = center();
    p.halfExtents = size_ * 0.5f;
    out.push_back(p);
}

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, Vec3 c)
    : radius_(std::max(radius, 0.0f)), height_(std::max(height, 0.0f)),
      direction_(std::clamp(direction, 0, 2)) {
    setCenter(c);
}

void CapsuleCollider::setRadius(float r) {
    radius_ = std::max(r, 0.0f);
    geometryChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = std::max(h, 0.0f);
    geometryChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    geometryChanged();
}

void CapsuleCollider::describe(std::vector<ShapePrimitive>& out) const {
    // The height includes both caps: height 2 with radius 0.5 leaves a straight part of 1, while
    // height 1 leaves none and gives a sphere.
    const float straight = height_ - 2 * radius_;
    if (straight <= 0) {
        out.push_back(sphere(center(), radius_));
        return;
    }
    Vec3 axis(0);
    axis[direction_] = 1;
    out.push_back(capsule(center(), fromUp(axis), radius_, straight));
}

TorusCollider::TorusCollider(float majorRadius, float minorRadius, int segments, Vec3 c)
    : major_(std::max(majorRadius, 0.0f)), minor_(std::max(minorRadius, 0.0f)),
      segments_(std::max(segments, 3)) {
    setCenter(c);
}

void TorusCollider::setShape(float majorRadius, float minorRadius, int segments) {
    major_ = std::max(majorRadius, 0.0f);
    minor_ = std::max(minorRadius, 0.0f);
    segments_ = std::max(segments, 3);
    geometryChanged();
}

void TorusCollider::describe(std::vector<ShapePrimitive>& out) const {
    const float step = 2 * float(std::numbers::pi) / float(segments_);
    auto onRing = [&](int i) {
        const float a = step * float(i);
        return center() + Vec3(major_ * std::cos(a), 0, major_ * std::sin(a));
    };
    // Each capsule spans a chord between two ring points, and i + 1 reaches the full circle at the
    // last one, closing the ring. With major radius 0.5 and 16 segments a chord is about 0.195
    // long.
    for (int i = 0; i < segments_; ++i) {
        const Vec3 from = onRing(i), to = onRing(i + 1);
        const Vec3 chord = to - from;
        const float length = glm::length(chord);
        out.push_back(capsule(0.5f * (from + to), fromUp(chord / length), minor_, length));
    }
}

} // namespace swish
