/*
 * Setters keep a body's settings in the component and carry them to its Bullet object in one of
 * two ways: gravity and velocities are written at once, while mass, the kinematic flag and the
 * detection mode mark the body dirty for a rebuild. Continuous forces and torques pile up in
 * pending sums for the world to apply, whereas impulses and velocity changes act through the
 * velocity. Getters prefer the Bullet object and fall back to the stored value when none is built.
 * Pose always goes through the Transform.
 */
#include "platform/physics/rigidbody.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/world_impl.hpp"

#include <algorithm>

namespace swish {

using physics_detail::toBt;
using physics_detail::toVec;

namespace {

// Null both for a body outside the world and for a record whose Bullet object is not built yet, so
// one test covers both.
btRigidBody* bulletBody(physics_detail::BodyRecord* r) {
    return r && r->object ? r->object.get() : nullptr;
}

// Keeps the direction: (6, 8, 0) with a limit of 5 has length 10 and becomes (3, 4, 0).
Vec3 clampLength(Vec3 v, float maxLength) {
    const float len2 = glm::dot(v, v);
    if (len2 <= maxLength * maxLength || len2 == 0) return v;
    return v * (maxLength / std::sqrt(len2));
}

} // namespace

Rigidbody::~Rigidbody() {
    if (world_) world_->remove(*this);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* w = Physics::current())
        w->add(*this);
    else
        Log::warn("physics: '{}' has a Rigidbody but no physics is installed", gameObject().name());
}

void Rigidbody::onDisable() {
    if (world_) world_->remove(*this);
}

void Rigidbody::setMass(float kg) {
    // The floor keeps the division by mass_ in addForce finite.
    mass_ = std::max(kg, 1e-6f);
    if (world_) world_->markDirty(*this);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    btRigidBody* body = bulletBody(record_);
    if (!body) return;
    const int flags = body->getFlags();
    // The flag only stops the world from handing its gravity to this body. The body also stores a
    // gravity of its own, so the next line has to set that too.
    body->setFlags(on ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(on ? toBt(world_->gravity()) : btVector3(0, 0, 0));
}

void Rigidbody::setKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (world_) world_->markDirty(*this);
}

void Rigidbody::setDrag(float d) {
    // No rebuild is needed, because Bullet's own damping is left at 0 and the world applies drag.
    drag_ = std::max(d, 0.0f);
}
void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
}

void Rigidbody::setMaxAngularVelocity(float radPerSecond) {
    maxAngularVelocity_ = std::max(radPerSecond, 0.0f);
    // Sets the current spin again so that a lowered limit takes effect now: a spin of 7 with a new
    // limit of 5 drops to 5.
    setAngularVelocity(angularVelocity());
}

void Rigidbody::setCollisionDetection(CollisionDetection mode) {
    if (mode == detection_) return;
    detection_ = mode;
    if (world_) world_->markDirty(*this);
}

Vec3 Rigidbody::velocity() const {
    if (btRigidBody* body = bulletBody(record_)) return toVec(body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    // Stored even when a Bullet object exists, but velocity() reads the object first; a kinematic
    // body therefore doesn't report this value while it is built.
    velocity_ = v;
    if (btRigidBody* body = bulletBody(record_); body && !isKinematic_)
        body->setLinearVelocity(toBt(v));
}

Vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* body = bulletBody(record_)) return toVec(body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    angularVelocity_ = clampLength(w, maxAngularVelocity_);
    if (btRigidBody* body = bulletBody(record_); body && !isKinematic_)
        body->setAngularVelocity(toBt(angularVelocity_));
}

// The Transform is written after every step and is where a pending teleport waits, so it is
// always the body's current pose.
Vec3 Rigidbody::position() const {
    return transform().position();
}
Quat Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::setPosition(Vec3 world) {
    teleport(world, rotation());
}
void Rigidbody::setRotation(Quat world) {
    teleport(position(), world);
}

void Rigidbody::teleport(Vec3 world, Quat rot) {
    Transform& t = transform();
    t.setPosition(world);
    t.setRotation(rot);
    btRigidBody* body = bulletBody(record_);
    if (!body || (record_ && record_->dirty)) return; // the rebuild reads the Transform
    // Read back from the Transform, so the body gets the pose the Transform really holds after the
    // conversion through its parents.
    const btTransform pose(toBt(t.rotation()), toBt(t.position()));
    body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so for that
    // kind the old one is left in place.
    if (!isKinematic_) body->setInterpolationWorldTransform(pose);
    world_->impl().world->updateSingleAabb(body);
    // Recording the new local pose keeps this move from looking like an outside change to the
    // Transform.
    writtenPosition_ = t.localPosition;
    writtenRotation_ = t.localRotation;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
    case ForceMode::Force:
        pendingForce_ += force;
        break;
    case ForceMode::Acceleration:
        // Uses the mass at the time of the call: 3 m/s² on 2 kg adds 6 N.
        pendingForce_ += force * mass_;
        break;
    case ForceMode::Impulse:
        setVelocity(velocity() + force / mass_);
        break;
    case ForceMode::VelocityChange:
        setVelocity(velocity() + force);
        break;
    }
}

void Rigidbody::addRelativeForce(Vec3 localForce, ForceMode mode) {
    addForce(rotation() * localForce, mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
    case ForceMode::Force:
        pendingTorque_ += torque;
        break;
    case ForceMode::Acceleration:
        // Kept apart from the torque sum, since turning it into a torque takes the body's inertia,
        // which isn't known here.
        pendingAngularAcceleration_ += torque;
        break;
    case ForceMode::Impulse:
        if (btRigidBody* body = bulletBody(record_)) {
            body->applyTorqueImpulse(toBt(torque));
            // Bullet has changed the spin directly; this passes the result through the clamp and
            // updates angularVelocity_.
            setAngularVelocity(angularVelocity());
        } else {
            pendingTorqueImpulse_ += torque;
        }
        break;
    case ForceMode::VelocityChange:
        setAngularVelocity(angularVelocity() + torque);
        break;
    }
}

void Rigidbody::addRelativeTorque(Vec3 localTorque, ForceMode mode) {
    addTorque(rotation() * localTorque, mode);
}

} // namespace swish
