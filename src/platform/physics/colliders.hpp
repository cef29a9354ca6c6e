#pragma once
#include "platform/physics/collider.hpp"

namespace swish {

// A ball of `radius` around `center` (scaled by the largest axis of the object's scale).
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = Vec3(0));
    float radius() const { return radius_; }
    void setRadius(float r);
    void describe(std::vector<ShapePrimitive>& out) const override;

private:
    float radius_;
};

// An axis-aligned box of full edge lengths `size` around `center`, in the object's frame.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3(1), Vec3 center = Vec3(0));
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);
    void describe(std::vector<ShapePrimitive>& out) const override;

private:
    Vec3 size_;
};

// A capsule of total length `height` (caps included) along local axis `direction`
// (0 = x, 1 = y, 2 = z). A height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1,
                             Vec3 center = Vec3(0));
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void setRadius(float r);
    void setHeight(float h);
    void setDirection(int axis);
    void describe(std::vector<ShapePrimitive>& out) const override;

private:
    float radius_, height_;
    int direction_;
};

// A ring (torus) lying in the local x-z plane around `center`, its hole along local y, made of
// `segments` capsules joined end to end. `majorRadius` is the distance from the centre to the
// tube's axis, `minorRadius` the tube's thickness. Fine for a hoop a ball must bounce off.
class TorusCollider : public Collider {
public:
    explicit TorusCollider(float majorRadius = 0.5f, float minorRadius = 0.05f, int segments = 16,
                           Vec3 center = Vec3(0));
    float majorRadius() const { return major_; }
    float minorRadius() const { return minor_; }
    int segments() const { return segments_; }
    void setShape(float majorRadius, float minorRadius, int segments);
    void describe(std::vector<ShapePrimitive>& out) const override;

private:
    float major_, minor_;
    int segments_;
};

} // namespace swish
