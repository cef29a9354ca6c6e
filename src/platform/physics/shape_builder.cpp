// Turns a record's colliders into Bullet shapes and (re)creates its Bullet object.
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/world_impl.hpp"

#include <algorithm>
#include <cmath>

namespace swish::physics_detail {
namespace {

constexpr float kBoxMargin = 0.04f; // Bullet's default, shrunk for thin boxes
constexpr float kMinMass = 1e-6f;

// A primitive already scaled and placed in the record owner's frame, with the collider it came
// from.
struct PlacedPart {
    ShapePrimitive prim;
    Collider* owner;
};

// Applies the collider object's scale to a primitive given in the collider's frame.
ShapePrimitive scaled(const ShapePrimitive& p, Vec3 s) {
    // Spheres and capsules can't stretch per axis, so they take the largest scale: radius 0.5
    // under scale (1, 2, 3) becomes 1.5. Box extents and offsets scale per axis.
    const float uniform = std::max({s.x, s.y, s.z});
    ShapePrimitive out = p;
    out.position = p.position * s;
    out.radius = p.radius * uniform;
    out.height = p.height * uniform;
    out.halfExtents = p.halfExtents * s;
    return out;
}

std::unique_ptr<btCollisionShape> makeShape(const ShapePrimitive& p) {
    switch (p.kind) {
    case ShapePrimitive::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(p.radius, 1e-4f));
    case ShapePrimitive::Kind::Box: {
        const Vec3 he = glm::max(p.halfExtents, Vec3(1e-4f));
        auto box = std::make_unique<btBoxShape>(toBt(he));
        // A thin box gets a smaller margin: a least half extent of 0.02 gives 0.005 instead of
        // 0.04, so the margin never fills the box.
        box->setMargin(std::min(kBoxMargin, 0.25f * std::min({he.x, he.y, he.z})));
        return box;
    }
    case ShapePrimitive::Kind::Capsule:
        // Bullet's capsule height leaves out the round caps, so 0 is valid and gives a sphere.
        return std::make_unique<btCapsuleShape>(std::max(p.radius, 1e-4f),
                                                std::max(p.height, 0.0f));
    }
    return nullptr;
}

bool isIdentity(const ShapePrimitive& p) {
    // The absolute value of w is used because q and -q are the same rotation.
    return glm::length(p.position) < 1e-6f && std::abs(std::abs(p.rotation.w) - 1) < 1e-6f;
}

void gatherParts(const BodyRecord& r, Vec3 originPos, Quat originRot,
                 std::vector<PlacedPart>& out) {
    std::vector<ShapePrimitive> prims;
    const Quat toLocal = glm::inverse(originRot);
    for (Collider* c : r.colliders) {
        const Transform& t = c->transform();
        const Vec3 s = lossyScale(t);
        const Quat relRot = toLocal * t.rotation();
        const Vec3 relPos = toLocal * (t.position() - originPos);
        prims.clear();
        c->describe(prims);
        for (const ShapePrimitive& p : prims) {
            ShapePrimitive q = scaled(p, s);
            // Scale comes first, then the collider's place relative to the body. With no rotation,
            // a collider 1 above the origin with scale 2 and a primitive offset of 0.5 puts the
            // part at 1 + 1 = 2.
            q.position = relPos + relRot * q.position;
            q.rotation = relRot * q.rotation;
            out.push_back({q, c});
        }
    }
}

// Frees the previous shapes, so the Bullet object using them must be gone already. partOwner runs
// parallel to the parts, so a compound's child index finds its collider. With no parts the shared
// empty shape is returned, which the record doesn't own.
btCollisionShape* buildShapes(BodyRecord& r, const std::vector<PlacedPart>& parts,
                              btCollisionShape* empty) {
    r.shapes.clear();
    r.partOwner.clear();
    if (parts.empty()) return empty;
    // A single part at the origin needs no compound, which is there only to hold offsets.
    if (parts.size() == 1 && isIdentity(parts[0].prim)) {
        r.shapes.push_back(makeShape(parts[0].prim));
        r.partOwner.push_back(parts[0].owner);
        return r.shapes.back().get();
    }
    // The argument turns on a bounding-box tree over the children, used here from nine parts up.
    auto compound = std::make_unique<btCompoundShape>(parts.size() > 8);
    for (const PlacedPart& part : parts) {
        r.shapes.push_back(makeShape(part.prim));
        // The compound keeps only a raw pointer to each child; r.shapes owns them all, with the
        // compound last.
        compound->addChildShape(btTransform(toBt(part.prim.rotation), toBt(part.prim.position)),
                                r.shapes.back().get());
        r.partOwner.push_back(part.owner);
    }
    r.shapes.push_back(std::move(compound));
    return r.shapes.back().get();
}

void setupContinuousDetection(btRigidBody& body, btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    // The floor matters because Bullet takes a zero motion threshold as continuous detection being
    // off.
    const float r = std::max(1e-3f, std::min({half.x(), half.y(), half.z()}));
    // For a least half extent of 0.1, a step longer than 0.05 is swept with a sphere of radius
    // 0.08, small enough to stay within the shape's bounds.
    body.setCcdMotionThreshold(0.5f * r);
    body.setCcdSweptSphereRadius(0.8f * r);
}

} // namespace

// Replaces the record's Bullet object with one made from the current Transforms and component
// settings, carrying the motion over. The old object is taken down before its shapes are.
void buildRecord(WorldImpl& w, BodyRecord& r) {
    Vec3 velocity(0), spin(0);
    if (r.kind == BodyRecord::Kind::Body) {
        // Must be read before the reset below, since these getters ask the old Bullet object while
        // it exists.
        velocity = r.rigidbody->velocity();
        spin = r.rigidbody->angularVelocity();
    }
    // The world holds a raw pointer, so the object has to leave it before being destroyed.
    if (r.object && r.object->isInWorld()) w.world->removeRigidBody(r.object.get());
    r.object.reset();

    const Transform& t = r.owner().transform();
    const Vec3 originPos = t.position();
    const Quat originRot = t.rotation();
    std::vector<PlacedPart> parts;
    gatherParts(r, originPos, originRot, parts);
    btCollisionShape* shape = buildShapes(r, parts, &w.emptyShape);

    const bool isBody = r.kind == BodyRecord::Kind::Body;
    const bool dynamic = isBody && !r.rigidbody->isKinematic();
    // Bullet treats mass 0 as not moved by forces, which suits static and kinematic objects alike.
    const float mass = dynamic ? std::max(r.rigidbody->mass(), kMinMass) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        // The empty shape has no volume to derive inertia from, and zero inertia would stop the
        // body from ever spinning. A 2 kg body gets 0.2 on each axis.
        if (shape == &w.emptyShape)
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(toBt(originRot), toBt(originPos));
    info.m_linearDamping = info.m_angularDamping = 0; // drag is applied by the world
    r.object = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *r.object;
    // Leads from a Bullet object back to its record, so the record must stay at this address while
    // the object lives.
    body.setUserPointer(&r);

    const bool moving = r.rigidbody != nullptr; // a body, or a trigger riding on one
    // Bullet marks every zero-mass body static on construction; that is cleared so a kinematic one
    // doesn't carry both flags.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    if (!dynamic)
        flags |=
            moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (r.kind == BodyRecord::Kind::Trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    body.setCollisionFlags(flags);
    if (moving) body.setActivationState(DISABLE_DEACTIVATION);
    // Done before addRigidBody, which gives the world's gravity to a dynamic body lacking this
    // flag.
    if (isBody && !r.rigidbody->useGravity()) {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    if (dynamic && r.rigidbody->collisionDetection() == CollisionDetection::Continuous &&
        shape != &w.emptyShape)
        setupContinuousDetection(body, *shape);

    const int group = dynamic  ? btBroadphaseProxy::DefaultFilter
                      : moving ? btBroadphaseProxy::KinematicFilter
                               : btBroadphaseProxy::StaticFilter;
    // Static objects skip each other, as neither can move into the other. A trigger without a
    // Rigidbody counts as static here and so meets only moving objects.
    const int mask = moving ? btBroadphaseProxy::AllFilter
                            : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    w.world->addRigidBody(&body, group, mask);
    // A kinematic body is left out, because its velocity follows from how its Transform moves.
    if (dynamic) {
        body.setLinearVelocity(toBt(velocity));
        body.setAngularVelocity(toBt(spin));
    }
    // Remembers the pose and scale this build used; scale is included because it is baked into the
    // shapes.
    r.trackedPosition = originPos;
    r.trackedRotation = originRot;
    r.trackedScale = lossyScale(t);
    r.dirty = false;
}

} // namespace swish::physics_detail
