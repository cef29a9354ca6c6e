#pragma once
// Bullet side of the physics world; included by the physics sources only.
#include "platform/core/transform.hpp"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace swish {
class Component;
class Collider;
class Rigidbody;
class Cloth;
class GameObject;
} // namespace swish

namespace swish::physics_detail {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Length of each axis of the object's world matrix (the scale as far as a shape can follow it).
Vec3 lossyScale(const Transform& t);

// One Bullet object: a Rigidbody with its solid colliders, a static collider, or a trigger.
struct BodyRecord {
    enum class Kind { Body, Static, Trigger };
    Kind kind = Kind::Static;
    Rigidbody* rigidbody = nullptr;   // Body: the body; Trigger: the body it rides on, if any
    std::vector<Collider*> colliders; // Body: its solid colliders; Static/Trigger: exactly one
    std::vector<Collider*> partOwner; // compound child index → collider
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btRigidBody> object;
    bool dirty = true;
    std::size_t index = 0; // position in WorldImpl::records
    // Static and trigger records: the pose the object had when last synced.
    Vec3 trackedPosition{0};
    Quat trackedRotation{1, 0, 0, 0};
    Vec3 trackedScale{1};
    Vec3 preStepVelocity{0};

    Collider* colliderForPart(int part) const;
    GameObject& owner() const; // object whose pose the Bullet object follows
    bool dynamic() const;      // moved by the solver
    bool hasBody() const { return rigidbody != nullptr; }
};

// The state of one touching pair of colliders, ordered so that `a` has the lower id.
struct PairState {
    std::uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    Vec3 point{0};
    Vec3 normalOnA{0};        // points from b toward a
    Vec3 relativeVelocity{0}; // velocity of b minus velocity of a
    float impulse = 0;
    float depth = 0;
};

// A message waiting to be sent once the step's bookkeeping is done.
struct ContactMessage {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind = Kind::CollisionEnter;
    std::weak_ptr<Component> a, b; // the two colliders (as components)
    PairState pair;
};

class FilteringDispatcher;

// A game world holds a few dozen bodies: Bullet's default pools (4096 contact manifolds and as
// many collision algorithms, about 4 MB) would sit nearly empty. Beyond these the library takes
// from the heap.
inline btDefaultCollisionConstructionInfo smallCollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

struct WorldImpl {
    explicit WorldImpl();
    ~WorldImpl();

    btDefaultCollisionConfiguration config{smallCollisionPools()};
    std::unique_ptr<btCollisionDispatcher> dispatcher; // a FilteringDispatcher
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btEmptyShape emptyShape;

    std::vector<std::unique_ptr<BodyRecord>> records;
    std::vector<Collider*> colliders;
    std::vector<Cloth*> cloths;
    std::vector<std::uint64_t> ignoredPairs; // sorted collider-id pairs
    std::uint32_t layerMask[32];             // bit j of layerMask[i]: layers i and j collide
    std::uint32_t nextColliderId = 1;
    std::int64_t steps = 0;
    Vec3 gravity{0, -9.81f, 0};

    std::vector<PairState> previousPairs, currentPairs;
    std::vector<ContactMessage> messages;
    std::vector<std::shared_ptr<Component>> receivers; // reused while sending

    // Whether Bullet should look at this pair at all (ignores, layers, who may touch whom).
    bool allowed(const BodyRecord& a, const BodyRecord& b) const;
};

// Shapes and Bullet objects (shape_builder.cpp).
void buildRecord(WorldImpl& w, BodyRecord& r);

// Contact bookkeeping (contact_tracker.cpp).
void collectContacts(WorldImpl& w);
void sendContactMessages(WorldImpl& w);
void forgetPairs(WorldImpl& w, const Collider& c);
void clearContacts(WorldImpl& w, BodyRecord& a, BodyRecord& b);

} // namespace swish::physics_detail
