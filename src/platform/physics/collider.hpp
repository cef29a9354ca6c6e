#pragma once
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

#include <cstdint>
#include <vector>

namespace swish {

class GameObject;
class PhysicsWorld;
class Rigidbody;
class Collider;
namespace physics_detail {
struct BodyRecord;
}

// How the values of the two colliders of a contact are combined. When the two sides ask for
// different rules, the later one in this list wins (Average < Minimum < Multiply < Maximum).
enum class MaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface response of a collider. `bounciness` is the restitution (0 = no bounce, 1 = no energy
// lost); `friction` is used for both sliding and resting contact.
struct PhysicMaterial {
    float bounciness = 0.0f;
    float friction = 0.6f;
    MaterialCombine bounceCombine = MaterialCombine::Average;
    MaterialCombine frictionCombine = MaterialCombine::Average;
};

// A solid contact as seen by one of its two sides. `collider`/`gameObject` name the OTHER side.
// `relativeVelocity` is the other body's velocity minus this body's, taken before the contact was
// solved (so a ball hitting a static floor at 5 m/s reads a length of 5). `normal` points from
// the other collider toward this one. `impulse` is the total impulse the solver applied (N s).
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr; // the other side's body, null for a static collider
    Vec3 relativeVelocity{0};
    Vec3 point{0};
    Vec3 normal{0};
    float impulse = 0;
};

// One convex piece of a collider in the collider's own frame (center and transform scale
// already applied by the world). Capsules lie along their local y axis; `height` is the length
// of the straight part between the two cap centres.
struct ShapePrimitive {
    enum class Kind { Sphere, Box, Capsule };
    Kind kind = Kind::Sphere;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float radius = 0;
    Vec3 halfExtents{0};
    float height = 0;
};

// Base of every collider. A collider joins the physics world while it is enabled in an active
// object. It belongs to the nearest enabled Rigidbody on its object or an ancestor; without one
// it is a static collider that follows its Transform when the Transform is moved.
// Triggers never push anything; they report onTriggerEnter/onTriggerExit instead.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);

    // Bounciness and friction may change at any time, also from inside a contact handler; the
    // new value is used by the next contact the solver computes.
    const PhysicMaterial& material() const { return material_; }
    void setMaterial(const PhysicMaterial& m) { material_ = m; }
    float bounciness() const { return material_.bounciness; }
    void setBounciness(float b) { material_.bounciness = b; }
    float friction() const { return material_.friction; }
    void setFriction(float f) { material_.friction = f; }

    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);

    // The body this collider moves with, or null for a static collider (valid while enabled).
    Rigidbody* attachedRigidbody() const;
    bool inWorld() const { return world_ != nullptr; }
    std::uint32_t physicsId() const { return id_; } // unique while in the world, else 0

    // The convex pieces of this collider at unit scale, in its own frame, centre included.
    virtual void describe(std::vector<ShapePrimitive>& out) const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Geometry changed: the world rebuilds the shape before its next use.
    void geometryChanged();

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::BodyRecord* record_ = nullptr; // the record this collider is part of
    std::uint32_t id_ = 0;                         // unique while in a world
    bool isTrigger_ = false;
    PhysicMaterial material_{};
    Vec3 center_{0};
};

} // namespace swish
