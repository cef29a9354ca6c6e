/*
 * Ties a collider's enabled state and its edits to the physics world. Enabling joins the installed
 * world, disabling or destruction leaves it, and edits go through geometryChanged, which does
 * nothing while the collider is outside a world.
 */
#include "platform/physics/collider.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/world_impl.hpp"

namespace swish {

Collider::~Collider() {
    if (world_) world_->remove(*this);
}

void Collider::onEnable() {
    if (PhysicsWorld* w = Physics::current())
        w->add(*this);
    else
        Log::warn("physics: '{}' has a collider but no physics is installed", gameObject().name());
}

void Collider::onDisable() {
    if (world_) world_->remove(*this);
}

void Collider::setTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    geometryChanged();
}

void Collider::setCenter(Vec3 c) {
    center_ = c;
    geometryChanged();
}

void Collider::geometryChanged() {
    if (world_) world_->markDirty(*this);
}

// A trigger has a record of its own, yet that record still names the nearest body.
Rigidbody* Collider::attachedRigidbody() const {
    return record_ ? record_->rigidbody : nullptr;
}

} // namespace swish
