/*
 * Runs the fixed physics step and keeps game components and Bullet bodies in agreement. Components
 * are grouped into records: one per body with its solid colliders, one per trigger, and one per
 * solid collider without a body. Joining, leaving or editing regroups them, and syncTransforms
 * brings the Bullet objects up to date before a step or a ray. A step then applies stored forces,
 * runs Bullet, writes poses back, moves the cloths and sends contact messages last, so handlers
 * see finished poses. The Physics functions forward to a single global world.
 */
#include "platform/physics/physics_world.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/cloth.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/world_impl.hpp"

#include <algorithm>
#include <cassert>

namespace swish {
namespace physics_detail {
namespace {

// Sorted so that both orders give one key: ids 9 and 4 store 4 in the high half and 9 in the low
// half.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

BodyRecord* recordOf(const btCollisionObject* o) {
    return static_cast<BodyRecord*>(o->getUserPointer());
}

// Clamped because the result serves as an index into layerMask and as a shift count; layer 40
// counts as 31.
int layerOf(const BodyRecord& r) {
    return std::clamp(r.owner().layer, 0, 31);
}

// Combines two material values by the stronger of the two rules.
float combine(float a, float b, MaterialCombine ra, MaterialCombine rb) {
    // Taking the maximum relies on the order of the enumerators. Average against Multiply
    // multiplies, so 0.5 and 0.6 give 0.3 rather than 0.55.
    switch (std::max(ra, rb)) {
    case MaterialCombine::Average:
        return 0.5f * (a + b);
    case MaterialCombine::Minimum:
        return std::min(a, b);
    case MaterialCombine::Multiply:
        return a * b;
    case MaterialCombine::Maximum:
        return std::max(a, b);
    }
    return 0.5f * (a + b);
}

// Bullet asks for every new or refreshed contact point; the materials are read here so that a
// bounciness changed mid-flight is used by the very next contact.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    const BodyRecord* r0 = recordOf(w0->getCollisionObject());
    const BodyRecord* r1 = recordOf(w1->getCollisionObject());
    if (!r0 || !r1) return false;
    const Collider* c0 = r0->colliderForPart(index0);
    const Collider* c1 = r1->colliderForPart(index1);
    // When a side cannot be traced to a collider, the values already in the contact point stand.
    if (!c0 || !c1) return false;
    const PhysicMaterial& m0 = c0->material();
    const PhysicMaterial& m1 = c1->material();
    cp.m_combinedRestitution =
        combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
    cp.m_combinedFriction =
        combine(m0.friction, m1.friction, m0.frictionCombine, m1.frictionCombine);
    return true;
}

} // namespace

// Measures the columns of the world matrix, so the scale of parents is included and the sign is
// lost: a scale of -2 reads as 2.
Vec3 lossyScale(const Transform& t) {
    const Mat4 m = t.localToWorld();
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

Collider* BodyRecord::colliderForPart(int part) const {
    if (partOwner.empty()) return colliders.empty() ? nullptr : colliders.front();
    // The part index matters only when there are several parts. With a single one, or an index out
    // of range such as -1, the first owner answers.
    if (partOwner.size() == 1 || part < 0 || std::size_t(part) >= partOwner.size())
        return partOwner.front();
    return partOwner[std::size_t(part)];
}

// A trigger or static record must hold its collider here. attach adds it right after creating the
// record, and detach deletes the record along with it.
GameObject& BodyRecord::owner() const {
    if (kind == Kind::Body) return rigidbody->gameObject();
    return colliders.front()->gameObject();
}

bool BodyRecord::dynamic() const {
    return kind == Kind::Body && !rigidbody->isKinematic();
}

// Adds the world's own rules to Bullet's: ignored pairs, the layer matrix, and contacts only
// where a body takes part (a kinematic body touches static things only through triggers).
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, WorldImpl& w)
        : btCollisionDispatcher(config), w_(w) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        const BodyRecord* ra = recordOf(a);
        const BodyRecord* rb = recordOf(b);
        // Objects without a record are outside the world's own rules, so Bullet's verdict stands
        // for them.
        if (!ra || !rb) return true;
        return w_.allowed(*ra, *rb);
    }

private:
    WorldImpl& w_;
};

WorldImpl::WorldImpl() {
    // The dispatcher must exist before the world, which is handed a plain pointer to it.
    dispatcher = std::make_unique<FilteringDispatcher>(&config, *this);
    world =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver, &config);
    world->setGravity(toBt(gravity));
    std::fill(std::begin(layerMask), std::end(layerMask), ~0u);
    // This hook is a global of Bullet shared by all worlds, so combineMaterials keeps no state and
    // finds what it needs through the objects' records.
    gContactAddedCallback = &combineMaterials;
    previousPairs.reserve(64);
    currentPairs.reserve(64);
    messages.reserve(32);
    receivers.reserve(16);
}

WorldImpl::~WorldImpl() {
    // Bullet's world holds plain pointers to the bodies, so they are taken out before the records
    // go, and the world goes last.
    for (auto& r : records)
        if (r->object && r->object->isInWorld()) world->removeRigidBody(r->object.get());
    records.clear();
    world.reset();
}

bool WorldImpl::allowed(const BodyRecord& a, const BodyRecord& b) const {
    const bool triggerPair =
        a.kind == BodyRecord::Kind::Trigger || b.kind == BodyRecord::Kind::Trigger;
    if (!a.hasBody() && !b.hasBody()) return false;
    // A solid pair needs at least one dynamic side. A kinematic body against a static wall stops
    // here, while the same body against a trigger passes.
    if (!triggerPair && !a.dynamic() && !b.dynamic()) return false;
    const int la = layerOf(a), lb = layerOf(b);
    // One direction is enough to test, as ignoreLayerCollision changes both bits together.
    if (!(layerMask[la] & (1u << lb))) return false;
    if (ignoredPairs.empty()) return true;
    for (const Collider* ca : a.colliders)
        for (const Collider* cb : b.colliders)
            if (std::binary_search(ignoredPairs.begin(), ignoredPairs.end(),
                                   pairKey(ca->physicsId(), cb->physicsId())))
                return false;
    return true;
}

} // namespace physics_detail

using physics_detail::BodyRecord;
using physics_detail::toBt;
using physics_detail::toQuat;
using physics_detail::toVec;

// ---- world ----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<physics_detail::WorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world in tests: tell them they are out.
    for (Collider* c : impl_->colliders) {
        // With world_ left set, the collider's destructor would later call remove on a world that
        // is gone.
        c->world_ = nullptr;
        c->record_ = nullptr;
    }
    for (auto& r : impl_->records)
        if (r->kind == BodyRecord::Kind::Body) {
            r->rigidbody->world_ = nullptr;
            r->rigidbody->record_ = nullptr;
        }
    for (Cloth* cl : impl_->cloths)
        cl->world_ = nullptr;
}

std::int64_t PhysicsWorld::stepCount() const {
    return impl_->steps;
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world->setGravity(toBt(g)); // bodies with gravity off keep their own (zero) gravity
}

std::size_t PhysicsWorld::bodyCount() const {
    return impl_->records.size();
}
std::size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

// ---- membership -----------------------------------------------------------------------------

namespace {

Rigidbody* nearestBody(const Collider& c, const PhysicsWorld& w) {
    // Starts at the collider's own object and climbs, so the closest body wins. The inWorld test
    // hides a body that has not joined yet or is just leaving.
    for (GameObject* o = &c.gameObject(); o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                rb && !rb->destroyed() && rb->inWorld() && &rb->gameObject() == o) {
                (void)w;
                return rb;
            }
    return nullptr;
}

} // namespace

void PhysicsWorld::add(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    // A collider that leaves and comes back gets a new id, so ignored pairs and contacts from its
    // earlier stay do not apply to it.
    c.id_ = impl_->nextColliderId++;
    impl_->colliders.push_back(&c);
    attach(c);
}

void PhysicsWorld::remove(Collider& c) {
    if (c.world_ != this) return;
    detach(c);
    auto& list = impl_->colliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    auto& ign = impl_->ignoredPairs;
    // Each key holds one id in either half, and both are compared. This is why id_ is cleared only
    // at the end.
    ign.erase(std::remove_if(ign.begin(), ign.end(),
                             [&](std::uint64_t k) {
                                 return std::uint32_t(k >> 32) == c.id_ ||
                                        std::uint32_t(k) == c.id_;
                             }),
              ign.end());
    physics_detail::forgetPairs(*impl_, c);
    c.world_ = nullptr;
    c.id_ = 0;
}

void PhysicsWorld::add(Rigidbody& rb) {
    if (rb.world_) return;
    // The world and the record must both be linked before reassignColliders: nearestBody accepts
    // only a body that is in the world, and attach writes to its record.
    rb.world_ = this;
    BodyRecord& r = newRecord(int(BodyRecord::Kind::Body));
    r.rigidbody = &rb;
    rb.record_ = &r;
    // The present pose counts as already written, so joining is not taken for a move by game code.
    rb.writtenPosition_ = rb.transform().localPosition;
    rb.writtenRotation_ = rb.transform().localRotation;
    reassignColliders();
}

void PhysicsWorld::remove(Rigidbody& rb) {
    if (rb.world_ != this) return;
    BodyRecord* r = rb.record_;
    if (r->object) {
        // The velocities are saved in the component, because the record with its Bullet object is
        // about to be deleted.
        rb.velocity_ = toVec(r->object->getLinearVelocity());
        rb.angularVelocity_ = toVec(r->object->getAngularVelocity());
    }
    rb.world_ = nullptr; // nearestBody no longer sees it
    // Runs while the record still exists, since the colliders are compared with it and detached
    // from it. Only then can it be deleted without leaving them a dangling pointer.
    reassignColliders();
    rb.record_ = nullptr;
    deleteRecord(*r);
}

void PhysicsWorld::add(Cloth& cloth) {
    if (cloth.world_) return;
    cloth.world_ = this;
    impl_->cloths.push_back(&cloth);
}

void PhysicsWorld::remove(Cloth& cloth) {
    if (cloth.world_ != this) return;
    auto& list = impl_->cloths;
    list.erase(std::remove(list.begin(), list.end(), &cloth), list.end());
    cloth.world_ = nullptr;
}

void PhysicsWorld::markDirty(Collider& c) {
    if (c.world_ != this) return;
    // Regrouping instead of setting a flag covers a trigger switch, which moves the collider to
    // another kind of record. The id, ignored pairs and remembered contacts stay, so a resized
    // collider that still touches at the next step gets no second enter message.
    detach(c);
    attach(c);
}

void PhysicsWorld::markDirty(Rigidbody& rb) {
    // Only marks the record; the rebuild waits for the next syncTransforms, so several edits in a
    // row cost one.
    if (rb.world_ == this && rb.record_) rb.record_->dirty = true;
}

BodyRecord& PhysicsWorld::newRecord(int kind) {
    auto rec = std::make_unique<BodyRecord>();
    rec->kind = BodyRecord::Kind(kind);
    // Remembers the slot so that deleteRecord needs no search.
    rec->index = impl_->records.size();
    BodyRecord& r = *rec;
    impl_->records.push_back(std::move(rec));
    return r;
}

void PhysicsWorld::deleteRecord(BodyRecord& r) {
    if (r.object && r.object->isInWorld()) impl_->world->removeRigidBody(r.object.get());
    auto& recs = impl_->records;
    const std::size_t i = r.index;
    // The last record fills the gap, so deletion takes constant time but does not keep the order.
    // Deleting slot 1 of 5 moves the record from slot 4 into 1 and corrects its index. Components'
    // pointers to other records stay valid, because only the owning pointers are swapped.
    if (i != recs.size() - 1) {
        std::swap(recs[i], recs.back());
        recs[i]->index = i;
    }
    recs.pop_back();
}

void PhysicsWorld::attach(Collider& c) {
    Rigidbody* rb = nearestBody(c, *this);
    // Solid colliders share the record of their body and so move and collide as one object. A
    // trigger gets a separate record even below a body.
    if (!c.isTrigger() && rb) {
        rb->record_->colliders.push_back(&c);
        rb->record_->dirty = true;
        c.record_ = rb->record_;
        return;
    }
    BodyRecord& r =
        newRecord(int(c.isTrigger() ? BodyRecord::Kind::Trigger : BodyRecord::Kind::Static));
    // Null for a static collider, as a solid one with a body has already returned. For a trigger
    // it names the body it rides on.
    r.rigidbody = rb;
    r.colliders.push_back(&c);
    c.record_ = &r;
}

void PhysicsWorld::detach(Collider& c) {
    BodyRecord* r = c.record_;
    if (!r) return;
    c.record_ = nullptr;
    if (r->kind == BodyRecord::Kind::Body) {
        auto& list = r->colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        r->dirty = true;
        // Parts still point at the collider until the rebuild: point them at a live one.
        for (auto& p : r->partOwner)
            if (p == &c) p = list.empty() ? nullptr : list.front();
        return;
    }
    // Trigger and static records hold this one collider and have no use without it.
    deleteRecord(*r);
}

// A Rigidbody came or went: every collider goes to its nearest body again.
void PhysicsWorld::reassignColliders() {
    for (Collider* c : impl_->colliders) {
        Rigidbody* want = nearestBody(*c, *this);
        Rigidbody* now = c->record_ ? c->record_->rigidbody : nullptr;
        // Colliders whose body is unchanged keep their record. Moving the others leaves the list
        // being walked untouched, since detach and attach change records only.
        if (want != now || !c->record_) {
            detach(*c);
            attach(*c);
        }
    }
}

// ---- one step -------------------------------------------------------------------------------

void PhysicsWorld::syncTransforms() {
    auto& recs = impl_->records;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        BodyRecord& r = *recs[i];
        if (r.dirty) {
            physics_detail::buildRecord(*impl_, r);
            if (r.kind == BodyRecord::Kind::Body) {
                // Taking the Transform as written keeps pullBodyPose from seeing a move at the
                // next sync.
                r.rigidbody->writtenPosition_ = r.rigidbody->transform().localPosition;
                r.rigidbody->writtenRotation_ = r.rigidbody->transform().localRotation;
            }
            continue;
        }
        if (r.kind == BodyRecord::Kind::Body)
            pullBodyPose(r);
        else
            followTransform(r);
    }
}

// A Transform moved by game code teleports its body (velocity kept); a kinematic body is
// driven this way, and Bullet derives its velocity from the move.
void PhysicsWorld::pullBodyPose(BodyRecord& r) {
    Rigidbody& rb = *r.rigidbody;
    Transform& t = rb.transform();
    // Compares with the pose last written or read. Exact equality works because the stored values
    // are plain copies, so any difference comes from outside this class.
    if (t.localPosition == rb.writtenPosition_ && t.localRotation == rb.writtenRotation_) return;
    btTransform pose(toBt(t.rotation()), toBt(t.position()));
    r.object->setWorldTransform(pose);
    // Bullet measures a kinematic body's velocity from the interpolation pose to the new one, so
    // the old pose is left in place: 0.1 m in a step of 0.02 s gives 5 m/s. For other bodies both
    // poses are set, and the jump does not read as motion.
    if (!rb.isKinematic()) r.object->setInterpolationWorldTransform(pose);
    // The broadphase box must follow at once, or a ray cast before the next step would look for
    // the body in its old place.
    impl_->world->updateSingleAabb(r.object.get());
    rb.writtenPosition_ = t.localPosition;
    rb.writtenRotation_ = t.localRotation;
}

// Static colliders and triggers follow their object; a changed scale rebuilds the shape.
void PhysicsWorld::followTransform(BodyRecord& r) {
    const Transform& t = r.owner().transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if (p == r.trackedPosition && q == r.trackedRotation) return;
    const Vec3 s = physics_detail::lossyScale(t);
    // A tolerance is needed because lengths taken from a rotated matrix vary slightly by rounding,
    // and a rebuild costs more than a move.
    if (glm::any(glm::greaterThan(glm::abs(s - r.trackedScale), Vec3(1e-6f)))) {
        physics_detail::buildRecord(*impl_, r);
        return;
    }
    r.object->setWorldTransform(btTransform(toBt(q), toBt(p)));
    r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
    impl_->world->updateSingleAabb(r.object.get());
    r.trackedPosition = p;
    r.trackedRotation = q;
}

void PhysicsWorld::applyPendingForces(BodyRecord& r, float dt) {
    Rigidbody& rb = *r.rigidbody;
    btRigidBody& body = *r.object;
    if (rb.isKinematic()) {
        // Forces on a kinematic body are dropped, not kept for the time it turns dynamic.
        rb.pendingForce_ = rb.pendingTorque_ = Vec3(0);
        rb.pendingAngularAcceleration_ = rb.pendingTorqueImpulse_ = Vec3(0);
        r.preStepVelocity = toVec(body.getLinearVelocity());
        return;
    }
    // Torque impulses and angular accelerations change the velocity right here, ahead of the drag,
    // so drag slows their effect too. Forces and torques are handed to Bullet, which integrates
    // them within the step.
    if (rb.pendingTorqueImpulse_ != Vec3(0))
        body.applyTorqueImpulse(toBt(rb.pendingTorqueImpulse_));
    if (rb.pendingAngularAcceleration_ != Vec3(0))
        body.setAngularVelocity(body.getAngularVelocity() +
                                toBt(rb.pendingAngularAcceleration_ * dt));
    // Dividing never reverses the motion, however strong the drag. With drag 100 and dt 0.02 the
    // velocity is divided by 3, where a factor of 1 - drag · dt would be -1.
    if (rb.drag() > 0) body.setLinearVelocity(body.getLinearVelocity() / (1 + rb.drag() * dt));
    if (rb.angularDrag() > 0)
        body.setAngularVelocity(body.getAngularVelocity() / (1 + rb.angularDrag() * dt));
    if (rb.pendingForce_ != Vec3(0)) body.applyCentralForce(toBt(rb.pendingForce_));
    if (rb.pendingTorque_ != Vec3(0)) body.applyTorque(toBt(rb.pendingTorque_));
    // Emptied after use so that each push acts in one step only.
    rb.pendingForce_ = rb.pendingTorque_ = Vec3(0);
    rb.pendingAngularAcceleration_ = rb.pendingTorqueImpulse_ = Vec3(0);
    // Taken after drag but before Bullet solves contacts; readManifold builds the reported
    // relative velocity from it.
    r.preStepVelocity = toVec(body.getLinearVelocity());
}

void PhysicsWorld::pushBodyPose(BodyRecord& r) {
    Rigidbody& rb = *r.rigidbody;
    btRigidBody& body = *r.object;
    const float maxW = rb.maxAngularVelocity();
    const btVector3 w = body.getAngularVelocity();
    // Shortens the spin to the limit and keeps its axis: a length of 10 with a limit of 7 is
    // scaled by 0.7. A zero spin never gets here, so the division is defined.
    if (w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
    const btTransform& pose = body.getWorldTransform();
    Transform& t = rb.transform();
    t.setPosition(toVec(pose.getOrigin()));
    t.setRotation(glm::normalize(toQuat(pose.getRotation())));
    // Read back after both setters, so the next sync finds equal values and does not mistake this
    // write for a teleport by game code.
    rb.writtenPosition_ = t.localPosition;
    rb.writtenRotation_ = t.localRotation;
}

void PhysicsWorld::step(float dt) {
    auto& w = *impl_;
    syncTransforms();
    for (auto& r : w.records) {
        // Records without a body of their own take the velocity of the body they ride on, or zero,
        // so contacts with them still get a relative velocity.
        if (r->kind == BodyRecord::Kind::Body)
            applyPendingForces(*r, dt);
        else
            r->preStepVelocity =
                r->rigidbody && r->rigidbody->inWorld() ? r->rigidbody->velocity() : Vec3(0);
    }
    // With zero substeps Bullet advances by exactly dt in one go and keeps no leftover time; the
    // fixed rate comes from the caller.
    w.world->stepSimulation(dt, 0, dt);
    ++w.steps;
    // Kinematic bodies are left out, because there the Transform drives the body and not the other
    // way round.
    for (auto& r : w.records)
        if (r->dynamic()) pushBodyPose(*r);
    // Triggers riding on a body catch up only now, as their Transforms depend on the poses just
    // written.
    for (auto& r : w.records)
        if (r->kind == BodyRecord::Kind::Trigger && r->rigidbody) followTransform(*r);
    for (std::size_t i = 0; i < w.cloths.size(); ++i)
        w.cloths[i]->simulate(dt, w.gravity);
    // All messages are collected before the first handler runs. Handlers may add or remove
    // colliders and bodies, so nothing walks the records after sending starts.
    physics_detail::collectContacts(w);
    physics_detail::sendContactMessages(w);
}

// ---- queries --------------------------------------------------------------------------------

namespace {

struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, bool hitTriggers)
        : ClosestRayResultCallback(from, to), hitTriggers_(hitTriggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Without a record the hit could not be traced to a collider, so the ray passes through.
        if (!o->getUserPointer()) return false;
        if (!hitTriggers_ && !o->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound shape Bullet reports the child's index in m_triangleIndex. Without shape
        // info, -1 makes colliderForPart fall back to the first collider.
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    bool hitTriggers_;
    int part = -1;
};

} // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           QueryTriggers triggers) {
    const float len = glm::length(direction);
    if (len < 1e-9f || maxDistance <= 0) return false;
    // Picks up Transforms moved since the last step, so the ray meets objects where they are now.
    syncTransforms();
    const Vec3 dir = direction / len;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    ClosestHit cb(from, to, triggers == QueryTriggers::Collide);
    impl_->world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const BodyRecord* r = physics_detail::recordOf(cb.m_collisionObject);
    hit.collider = r->colliderForPart(cb.part);
    // Set for solid parts of a body only; a trigger riding on a body reports null.
    hit.rigidbody = r->kind == BodyRecord::Kind::Body ? r->rigidbody : nullptr;
    hit.point = toVec(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toVec(cb.m_hitNormalWorld));
    // The fraction runs from 0 to 1 along the ray, so 0.25 of a 20 m ray is 5 m.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

void PhysicsWorld::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (a.world_ != this || b.world_ != this || &a == &b) return;
    auto& ign = impl_->ignoredPairs;
    const std::uint64_t key = physics_detail::pairKey(a.id_, b.id_);
    // Gives the place that keeps the list sorted, which the binary searches here and in allowed
    // depend on.
    auto it = std::lower_bound(ign.begin(), ign.end(), key);
    const bool present = it != ign.end() && *it == key;
    if (ignore && !present) ign.insert(it, key);
    if (!ignore && present) ign.erase(it);
    // A pair already touching may still have cached contact points, and these are cleared so they
    // stop pushing.
    if (ignore) physics_detail::clearContacts(*impl_, *a.record_, *b.record_);
}

bool PhysicsWorld::collisionIgnored(const Collider& a, const Collider& b) const {
    if (a.world_ != this || b.world_ != this) return false;
    return std::binary_search(impl_->ignoredPairs.begin(), impl_->ignoredPairs.end(),
                              physics_detail::pairKey(a.id_, b.id_));
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::warn("physics: layer out of range ({}, {})", layerA, layerB);
        return;
    }
    // Called for both orders to keep the mask symmetric; with equal layers the second call changes
    // nothing.
    auto set = [&](int i, int j) {
        if (ignore)
            impl_->layerMask[i] &= ~(1u << j);
        else
            impl_->layerMask[i] |= (1u << j);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Allowing a pair again needs no clean-up. Ignoring one does, for records that may be touching
    // already.
    if (!ignore) return;
    auto& recs = impl_->records;
    for (std::size_t i = 0; i < recs.size(); ++i)
        for (std::size_t j = i + 1; j < recs.size(); ++j)
            if (layerCollisionIgnored(physics_detail::layerOf(*recs[i]),
                                      physics_detail::layerOf(*recs[j])))
                physics_detail::clearContacts(*impl_, *recs[i], *recs[j]);
}

bool PhysicsWorld::layerCollisionIgnored(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !(impl_->layerMask[layerA] & (1u << layerB));
}

// ---- the engine's physics -------------------------------------------------------------------

namespace {
std::unique_ptr<PhysicsWorld> g_world;
// Raised by each install and uninstall, so a step hook from an earlier install can tell that it is
// out of date.
int g_generation = 0;
} // namespace

PhysicsWorld& Physics::install(Engine& engine) {
    g_world.reset();
    g_world = std::make_unique<PhysicsWorld>();
    const int generation = ++g_generation;
    engine.addFixedStepHook([generation] {
        // Hooks of earlier installs may still be called. Without the generation test, installing
        // twice on one engine would step the new world twice per fixed step.
        if (g_world && g_generation == generation) g_world->step(Time::fixedDeltaTime);
    });
    return *g_world;
}

void Physics::uninstall() {
    g_world.reset();
    ++g_generation;
}

bool Physics::installed() {
    return g_world != nullptr;
}

// The assert is gone in builds with NDEBUG, so callers that cannot be sure of a world should use
// current and test for null.
PhysicsWorld& Physics::world() {
    assert(g_world && "Physics::install has not been called");
    return *g_world;
}

PhysicsWorld* Physics::current() {
    return g_world.get();
}

Vec3 Physics::gravity() {
    // Without a world a default is returned, and setGravity is dropped rather than remembered for
    // a later install.
    return g_world ? g_world->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::setGravity(Vec3 g) {
    if (g_world) g_world->setGravity(g);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                      QueryTriggers triggers) {
    // Without a world this counts as a miss, and hit is left as it was.
    return g_world && g_world->raycast(origin, direction, maxDistance, hit, triggers);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    RaycastHit hit;
    return raycast(origin, direction, maxDistance, hit);
}

void Physics::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (g_world) g_world->ignoreCollision(a, b, ignore);
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (g_world) g_world->ignoreLayerCollision(layerA, layerB, ignore);
}

} // namespace swish
