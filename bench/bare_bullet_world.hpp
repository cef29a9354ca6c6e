/*
 * Keeps a whole Bullet simulation in one object: the world, the parts it runs on, and lists that
 * own the shapes and bodies put into it. The shape builders store what they make and return a raw
 * pointer, which addStatic turns into a fixed body, while addBalls makes the moving ones. Callers
 * step the world themselves and throw the balls through the balls list.
 */
#pragma once
// A plain Bullet world built the way our physics layer builds a court, so benchmarks can measure
// the layer against the library itself on the same bodies.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

struct BareBulletWorld {
    BareBulletWorld() : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        world.setGravity(btVector3(0, -9.81f, 0));
    }
    // Members die in reverse order, bodies before the world, so the world must let go of them
    // first or its own destructor would reach freed bodies.
    ~BareBulletWorld() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    btCollisionShape* box(float x, float y, float z) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(x, y, z) * 0.5f));
        // Caps the margin for thin boxes: a 0.05 thick board gets 0.0125, since 0.04 would exceed
        // its half thickness of 0.025.
        shapes.back()->setMargin(std::min(0.04f, 0.25f * std::min({x, y, z})));
        return shapes.back().get();
    }
    // A ring of capsules in the x-z plane, as the layer's torus collider.
    btCollisionShape* torus(float major, float minor, int segments) {
        auto compound = std::make_unique<btCompoundShape>(true);
        const float step = 2 * 3.14159265f / float(segments);
        for (int i = 0; i < segments; ++i) {
            const btVector3 a(major * std::cos(step * float(i)), 0,
                              major * std::sin(step * float(i)));
            const btVector3 b(major * std::cos(step * float(i + 1)), 0,
                              major * std::sin(step * float(i + 1)));
            const btVector3 chord = b - a;
            // The height spans only the cap centres, so neighbouring capsules share a ring point
            // and leave no gap.
            shapes.push_back(std::make_unique<btCapsuleShape>(minor, chord.length()));
            // Bullet's capsule stands along y, so it is turned onto its chord, which is horizontal
            // and so never parallel to y.
            const btVector3 axis = btVector3(0, 1, 0).cross(chord.normalized()).normalized();
            const btQuaternion q(axis, btAcos(btVector3(0, 1, 0).dot(chord.normalized())));
            // The compound does not own its children; the shapes list keeps them alive.
            compound->addChildShape(btTransform(q, (a + b) * 0.5f), shapes.back().get());
        }
        shapes.push_back(std::move(compound));
        return shapes.back().get();
    }
    void addStatic(btCollisionShape* shape, btVector3 at, bool trigger) {
        // Zero mass makes the body static.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        info.m_startWorldTransform.setOrigin(at);
        info.m_restitution = 0.5f;
        auto body = std::make_unique<btRigidBody>(info);
        if (trigger)
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }
    // Balls that never sleep and use swept collision, as the game's balls do.
    void addBalls(int count, float radius, float mass, float restitution) {
        auto sphere = std::make_unique<btSphereShape>(radius);
        btVector3 inertia;
        sphere->calculateLocalInertia(mass, inertia);
        for (int i = 0; i < count; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, sphere.get(), inertia);
            info.m_restitution = restitution;
            auto body = std::make_unique<btRigidBody>(info);
            body->setActivationState(DISABLE_DEACTIVATION);
            // Sweeping starts once a step moves the ball over half its radius: 0.06 for a radius
            // of 0.12.
            body->setCcdMotionThreshold(0.5f * radius);
            body->setCcdSweptSphereRadius(0.8f * radius);
            world.addRigidBody(body.get());
            balls.push_back(body.get());
            bodies.push_back(std::move(body));
        }
        // Moving the pointer leaves the sphere where it is, so the bodies sharing it stay valid.
        shapes.push_back(std::move(sphere));
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Borrowed from bodies, in order of creation.
    std::vector<btRigidBody*> balls;
};
