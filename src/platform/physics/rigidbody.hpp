#pragma once
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace swish {

class PhysicsWorld;
namespace physics_detail {
struct BodyRecord;
}

// How addForce/addTorque treat their argument.
//   Force          a force (N) applied over the coming step: 800 N on 2 kg for one 0.02 s step
//                  changes the velocity by 8 m/s. Forces added in one step are summed.
//   Acceleration   as Force, without the mass (m/s²).
//   Impulse        an instant change of momentum (N s); velocity() reflects it at once.
//   VelocityChange an instant change of velocity (m/s), without the mass.
// Torques follow the same rules with the body's inertia in place of its mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class CollisionDetection {
    Discrete,   // contacts found at the step's positions only
    Continuous, // the swept path is tested too: for small fast bodies (a ball vs a thin board)
};

// A simulated body. The colliders of its object and of its children (up to the next Rigidbody)
// make its shape; the object's origin is its centre of mass. Without colliders it still falls.
//
// Pose rules: after each physics step the body's pose is written to the Transform. Moving the
// Transform yourself (setPosition/setRotation/localPosition) teleports the body there at the
// start of the next step, keeping its velocity; teleport() does the same at once. A kinematic
// body is driven by its Transform only and pushes dynamic bodies it moves into.
//
// Drag: v *= 1 / (1 + drag · dt) each step (the same for angularDrag and the spin); drag 0
// leaves the velocity alone. Bodies never fall asleep.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    // The spin rate is clamped to this length (rad/s) after every change and step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radPerSecond);
    CollisionDetection collisionDetection() const { return detection_; }
    void setCollisionDetection(CollisionDetection mode);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const; // rad/s, world axes
    void setAngularVelocity(Vec3 w);

    // Pose of the body (its object's world pose, including a pending Transform move).
    Vec3 position() const;
    Quat rotation() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void teleport(Vec3 world, Quat rotation);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);

    bool inWorld() const { return world_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::BodyRecord* record_ = nullptr;

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    CollisionDetection detection_ = CollisionDetection::Discrete;

    // State kept while the body is out of the world, and forces waiting for the next step.
    Vec3 velocity_{0};
    Vec3 angularVelocity_{0};
    Vec3 pendingForce_{0};               // N, world
    Vec3 pendingTorque_{0};              // N m, world
    Vec3 pendingAngularAcceleration_{0}; // rad/s², world
    Vec3 pendingTorqueImpulse_{0};       // N m s, world, while the body is not built yet
    // What the world last wrote to the Transform: a difference means someone moved it.
    Vec3 writtenPosition_{0};
    Quat writtenRotation_{1, 0, 0, 0};
};

} // namespace swish
