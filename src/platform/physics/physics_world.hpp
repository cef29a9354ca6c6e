#pragma once
#include "platform/core/transform.hpp"

#include <cstdint>
#include <memory>

namespace swish {

class Engine;
class Collider;
class Rigidbody;
class Cloth;
namespace physics_detail {
struct WorldImpl;
struct BodyRecord;
} // namespace physics_detail

// What a ray hit. `collider` is valid until the end of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // null for a static collider
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

// Which colliders a query sees.
enum class QueryTriggers { Collide, Ignore };

// The rigid-body world (Bullet underneath). One per engine, stepped by Physics::install's fixed
// hook exactly once per engine fixed step with one substep of Time::fixedDeltaTime; tests may
// call step() directly. Stepping is deterministic for the same scene built in the same order.
//
// One step: Transform moves and pending forces go into the bodies → the solver step → poses are
// written back to the Transforms → cloths are stepped → contact and trigger messages are sent.
// Messages go to every component of the two objects (and of the bodies' objects when a collider
// sits on a child); a handler may destroy, deactivate or change anything.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void step(float dt);
    std::int64_t stepCount() const;

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // Closest hit along the ray within maxDistance; `direction` need not be normalised.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Collide);

    // Contacts between the two colliders' bodies stop (or start again). A Rigidbody's colliders
    // move as one, so ignoring one of its colliders ignores contacts with the whole body.
    void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool collisionIgnored(const Collider& a, const Collider& b) const;
    // Objects whose GameObject::layer values are a and b (0..31) stop touching each other.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layerCollisionIgnored(int layerA, int layerB) const;

    std::size_t bodyCount() const;     // simulated objects (bodies and static colliders)
    std::size_t colliderCount() const; // colliders in the world

    // Component side.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& rb);
    void remove(Rigidbody& rb);
    void add(Cloth& cloth);
    void remove(Cloth& cloth);
    void markDirty(Collider& c);   // geometry or trigger flag changed
    void markDirty(Rigidbody& rb); // mass, kinematic flag or collision detection changed
    void syncTransforms();         // brings moved Transforms and pending rebuilds in now
    physics_detail::WorldImpl& impl() { return *impl_; }

private:
    physics_detail::BodyRecord& newRecord(int kind);
    void deleteRecord(physics_detail::BodyRecord& r);
    void attach(Collider& c);
    void detach(Collider& c);
    void reassignColliders();
    void pullBodyPose(physics_detail::BodyRecord& r);
    void followTransform(physics_detail::BodyRecord& r);
    void applyPendingForces(physics_detail::BodyRecord& r, float dt);
    void pushBodyPose(physics_detail::BodyRecord& r);

    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

// The engine's physics: install once per engine (the game's start-up and each test fixture).
class Physics {
public:
    // Creates a fresh world (dropping a previous one) and registers the fixed-step hook.
    static PhysicsWorld& install(Engine& engine);
    static void uninstall();
    static bool installed();
    static PhysicsWorld& world();   // installed world; asserts otherwise
    static PhysicsWorld* current(); // or null

    static Vec3 gravity();
    static void setGravity(Vec3 g);
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e6f);
    static void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

} // namespace swish
