// Which colliders touch, what began and ended this step, and the messages that follow.
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/world_impl.hpp"

#include <algorithm>
#include <limits>

namespace swish::physics_detail {
namespace {

// A solid pair counts as touching when this close, or when the solver pushed them apart
// (a fast ball is caught by a speculative contact a little before it reaches the surface).
constexpr float kTouchDistance = 0.005f;

const BodyRecord* recordOf(const btCollisionObject* o) {
    return static_cast<const BodyRecord*>(o->getUserPointer());
}

// The smaller id goes into the high half, so both orders give one key: ids 7 and 3 always store 3
// high and 7 low.
std::uint64_t keyOf(const Collider& a, const Collider& b) {
    std::uint32_t x = a.physicsId(), y = b.physicsId();
    if (x > y) std::swap(x, y);
    return (std::uint64_t(x) << 32) | y;
}

// Condenses one manifold into a pair state, or returns false when it does not count as a touch.
// The impulse is summed over all points, while place, normal and colliders come from the deepest
// point alone.
bool readManifold(const btPersistentManifold& m, PairState& out) {
    const int n = m.getNumContacts();
    if (n == 0) return false;
    const BodyRecord* r0 = recordOf(m.getBody0());
    const BodyRecord* r1 = recordOf(m.getBody1());
    if (!r0 || !r1) return false;
    const bool trigger =
        r0->kind == BodyRecord::Kind::Trigger || r1->kind == BodyRecord::Kind::Trigger;
    float minDistance = std::numeric_limits<float>::max();
    float impulse = 0;
    int deepest = 0;
    for (int i = 0; i < n; ++i) {
        const btManifoldPoint& p = m.getContactPoint(i);
        impulse += p.getAppliedImpulse();
        if (p.getDistance() < minDistance) {
            minDistance = p.getDistance();
            deepest = i;
        }
    }
    // The solver never pushes a trigger, so only real overlap counts there: a gap of 0.003 is a
    // touch for a solid pair but not for a trigger.
    const bool touching =
        trigger ? minDistance < 0 : (minDistance <= kTouchDistance || impulse > 0);
    if (!touching) return false;
    const btManifoldPoint& p = m.getContactPoint(deepest);
    Collider* c0 = r0->colliderForPart(p.m_index0);
    Collider* c1 = r1->colliderForPart(p.m_index1);
    if (!c0 || !c1 || c0 == c1) return false;
    const Vec3 normalOn0 = toVec(p.m_normalWorldOnB); // Bullet's normal points from 1 to 0
    // Velocities stored before the solve are used because the bounce has already changed the
    // current ones.
    const Vec3 velocity0 = r0->preStepVelocity, velocity1 = r1->preStepVelocity;
    // Side a is the collider with the lower id, whatever order Bullet chose. Normal and relative
    // velocity flip along with the swap, so the normal points toward a and the velocity is b's
    // minus a's.
    const bool swap = c0->physicsId() > c1->physicsId();
    out.key = keyOf(*c0, *c1);
    out.a = swap ? c1 : c0;
    out.b = swap ? c0 : c1;
    out.trigger = trigger;
    out.point = 0.5f * (toVec(p.getPositionWorldOnA()) + toVec(p.getPositionWorldOnB()));
    out.normalOnA = swap ? -normalOn0 : normalOn0;
    out.relativeVelocity = swap ? velocity0 - velocity1 : velocity1 - velocity0;
    out.impulse = impulse;
    out.depth = -minDistance;
    return true;
}

// Several manifolds of one pair (the parts of a compound) become one state.
void mergeDuplicates(std::vector<PairState>& pairs) {
    // Sorting puts equal keys side by side, so the list can be compacted in place: the write index
    // never passes the read index. The walk in collectContacts relies on this order too.
    std::sort(pairs.begin(), pairs.end(),
              [](const PairState& x, const PairState& y) { return x.key < y.key; });
    std::size_t out = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (out > 0 && pairs[out - 1].key == pairs[i].key) {
            PairState& kept = pairs[out - 1];
            // Summed before the deeper entry may overwrite the kept one. Impulses 2 and 3 at
            // depths 0.01 and 0.02 leave the second entry's point and normal with impulse 5.
            const float total = kept.impulse + pairs[i].impulse;
            if (pairs[i].depth > kept.depth) kept = pairs[i];
            kept.impulse = total;
            continue;
        }
        pairs[out++] = pairs[i];
    }
    pairs.resize(out);
}

void queue(WorldImpl& w, ContactMessage::Kind kind, const PairState& s) {
    ContactMessage m;
    m.kind = kind;
    // Weak references let a collider die while its message waits. The raw pointers copied with the
    // pair are not followed when the message is sent.
    m.a = s.a->weak_from_this();
    m.b = s.b->weak_from_this();
    m.pair = s;
    w.messages.push_back(std::move(m));
}

// Runs `send` on every enabled component of the collider's object, and of its body's object
// when the collider sits on a child of the body.
template <class Send> void deliver(WorldImpl& w, Collider& self, Send send) {
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    // The body's object is added only when it differs from the collider's, or its components would
    // hear the message twice.
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != objects[0])
        objects[1] = &rb->gameObject();
    for (GameObject* obj : objects) {
        if (!obj) continue;
        // Handlers may add or remove components on this object, so the loop walks a copy of the
        // list.
        w.receivers.assign(obj->components().begin(), obj->components().end());
        for (std::size_t i = 0; i < w.receivers.size(); ++i) {
            Component& c = *w.receivers[i];
            // Tested before each call, since an earlier handler may have disabled this component
            // or taken the collider out of the world.
            if (c.isActiveAndEnabled() && self.inWorld()) send(c);
        }
        w.receivers.clear();
    }
}

Collision collisionFor(const Collider& other, Vec3 relativeVelocity, Vec3 point, Vec3 normal,
                       float impulse) {
    Collision c;
    c.collider = const_cast<Collider*>(&other);
    c.gameObject = &other.gameObject();
    c.rigidbody = other.attachedRigidbody();
    c.relativeVelocity = relativeVelocity;
    c.point = point;
    c.normal = normal;
    c.impulse = impulse;
    return c;
}

// The cast holds because queue puts nothing but colliders into a message.
bool live(const std::shared_ptr<Component>& c) {
    return c && !c->destroyed() && static_cast<Collider*>(c.get())->inWorld();
}

} // namespace

void collectContacts(WorldImpl& w) {
    w.currentPairs.clear();
    const int n = w.dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        PairState s;
        if (readManifold(*w.dispatcher->getManifoldByIndexInternal(i), s))
            w.currentPairs.push_back(s);
    }
    mergeDuplicates(w.currentPairs);

    // Both lists are sorted by key: walk them together.
    const auto& prev = w.previousPairs;
    const auto& cur = w.currentPairs;
    std::size_t i = 0, j = 0;
    // A key only in the old list has ended, one only in the new list has begun, and one in both
    // goes on without a message. With keys 3, 5 before and 5, 8 now, 3 ends and 8 begins.
    while (i < prev.size() || j < cur.size()) {
        if (j == cur.size() || (i < prev.size() && prev[i].key < cur[j].key)) {
            // Solid contacts end silently; an exit is reported for triggers only.
            if (prev[i].trigger) queue(w, ContactMessage::Kind::TriggerExit, prev[i]);
            ++i;
        } else if (i == prev.size() || cur[j].key < prev[i].key) {
            queue(w,
                  cur[j].trigger ? ContactMessage::Kind::TriggerEnter
                                 : ContactMessage::Kind::CollisionEnter,
                  cur[j]);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    // This step's list becomes the one to compare against next time, and the old buffer is reused
    // after the clear at the top.
    std::swap(w.previousPairs, w.currentPairs);
}

void sendContactMessages(WorldImpl& w) {
    // Index loop and copies: a handler may add colliders, which never touches this list, but it
    // may also destroy or deactivate the very colliders named here.
    for (std::size_t i = 0; i < w.messages.size(); ++i) {
        const ContactMessage m = w.messages[i];
        // The locks keep both colliders' memory alive while handlers run.
        auto ca = m.a.lock(), cb = m.b.lock();
        if (!live(ca) || !live(cb)) continue;
        auto& a = static_cast<Collider&>(*ca);
        auto& b = static_cast<Collider&>(*cb);
        const PairState& s = m.pair;
        switch (m.kind) {
        case ContactMessage::Kind::TriggerEnter:
            deliver(w, a, [&](Component& c) { c.onTriggerEnter(b); });
            // Handlers on a's side may have destroyed or deactivated either collider, so both are
            // tested again before b's side hears of it.
            if (live(ca) && live(cb)) deliver(w, b, [&](Component& c) { c.onTriggerEnter(a); });
            break;
        case ContactMessage::Kind::TriggerExit:
            deliver(w, a, [&](Component& c) { c.onTriggerExit(b); });
            if (live(ca) && live(cb)) deliver(w, b, [&](Component& c) { c.onTriggerExit(a); });
            break;
        case ContactMessage::Kind::CollisionEnter: {
            const Collision forA =
                collisionFor(b, s.relativeVelocity, s.point, s.normalOnA, s.impulse);
            deliver(w, a, [&](Component& c) { c.onCollisionEnter(forA); });
            if (!live(ca) || !live(cb)) break;
            // The other side sees the same point and impulse, but velocity and normal reversed.
            const Collision forB =
                collisionFor(a, -s.relativeVelocity, s.point, -s.normalOnA, s.impulse);
            deliver(w, b, [&](Component& c) { c.onCollisionEnter(forB); });
            break;
        }
        }
    }
    w.messages.clear();
}

// Must run before a collider leaves, as the remembered pairs hold raw pointers to it. A pair
// dropped here sends no exit message.
void forgetPairs(WorldImpl& w, const Collider& c) {
    auto drop = [&](const PairState& s) { return s.a == &c || s.b == &c; };
    auto& prev = w.previousPairs;
    prev.erase(std::remove_if(prev.begin(), prev.end(), drop), prev.end());
}

void clearContacts(WorldImpl& w, BodyRecord& a, BodyRecord& b) {
    // Without a Bullet object or a broadphase handle on both sides there can be no cached pair to
    // look up.
    if (!a.object || !b.object || !a.object->getBroadphaseHandle() ||
        !b.object->getBroadphaseHandle())
        return;
    btBroadphasePair* pair = w.world->getPairCache()->findPair(a.object->getBroadphaseHandle(),
                                                               b.object->getBroadphaseHandle());
    if (!pair || !pair->m_algorithm) return;
    btManifoldArray manifolds;
    // Only the contact points are emptied; the pair itself stays in Bullet's cache.
    pair->m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
        manifolds[i]->clearManifold();
}

} // namespace swish::physics_detail
