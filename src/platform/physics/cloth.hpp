#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

#include <cstdint>
#include <vector>

namespace swish {

class PhysicsWorld;
class SphereCollider;

// A light verlet cloth (a net, a flag): particles joined by distance constraints, some of them
// pinned to the object's Transform. It is pushed out of the given sphere colliders but pushes
// nothing back. Stepped by the physics world in the fixed step, after the bodies.
//
// Build it with buildTube/buildGrid or particle by particle, before or after it is enabled;
// rest positions are in the object's frame, simulated positions in world space.
class Cloth : public Component {
public:
    // A hanging tube: `rings` rings of `segments` particles, ring 0 (radius topRadius, at local
    // y = 0, lying in the x-z plane) pinned, the last ring `length` lower with bottomRadius.
    // Constraints run around each ring and down each column (a net gives way to shear).
    void buildTube(float topRadius, float bottomRadius, float length, int rings, int segments);
    // A sheet in the local x-y plane, `columns` × `rows` particles, top row pinned, hanging down
    // from local y = 0, centred on x.
    void buildGrid(float width, float height, int columns, int rows);

    int addParticle(Vec3 localRest, bool pinned);
    void addConstraint(int a, int b); // rest length = distance of the rest positions
    void addTriangle(int a, int b, int c);
    void clear();

    Vec3 externalAcceleration{0}; // added to gravity, m/s²
    bool useGravity = true;
    float damping = 0.02f;  // share of the velocity lost per step, 0..1
    float stiffness = 1.0f; // share of a constraint's error corrected per iteration
    int solverIterations = 4;
    float collisionMargin = 0.01f; // extra distance kept from the spheres

    // A cloth nobody can see is not worth its solve: without a view (headless runs: the
    // simulator, the tests) cloths hang as they are, which changes nothing else since they push
    // nothing back. A window, on screen or offscreen, opens the view; `simulateUnseen` forces a
    // cloth on without one.
    static void setViewOpen(bool open);
    static bool viewOpen();
    bool simulateUnseen = false;

    void setSphereColliders(std::vector<Ref<SphereCollider>> spheres);
    const std::vector<Ref<SphereCollider>>& sphereColliders() const { return spheres_; }

    // Renderer side: world positions, constraint pairs (2 indices each), triangles (3 each).
    const std::vector<Vec3>& particles() const { return positions_; }
    const std::vector<std::uint32_t>& segments() const { return segmentIndices_; }
    const std::vector<std::uint32_t>& triangles() const { return triangleIndices_; }
    bool pinned(std::size_t i) const { return pinned_[i] != 0; }
    std::size_t particleCount() const { return positions_.size(); }

    // False until the first step (or resetToRest) puts the particles in the world.
    bool placed() const { return placed_; }
    // Puts every particle at its rest position under the current Transform, at rest.
    void resetToRest();
    // One step of dt seconds under `gravity`; called by the physics world.
    void simulate(float dt, Vec3 gravity);

    void onEnable() override;
    void onDisable() override;
    ~Cloth() override;

private:
    friend class PhysicsWorld;
    // The end weights are each end's share of the correction (0, 1/2 or 1), worked out once
    // because particles never change between pinned and free after they are added.
    struct Constraint {
        std::uint32_t a, b;
        float rest;
        float shareA, shareB;
    };
    struct SphereSample {
        Vec3 center;
        float radius;
    };
    void placePinned();
    void orderConstraints();
    void solveConstraints(float k);
    void collideWithSpheres();

    PhysicsWorld* world_ = nullptr;
    std::vector<Vec3> rest_;
    std::vector<Vec3> positions_;
    std::vector<Vec3> previous_;
    std::vector<std::uint8_t> pinned_;
    std::vector<Constraint> constraints_;
    std::vector<std::uint32_t> segmentIndices_, triangleIndices_;
    std::vector<Ref<SphereCollider>> spheres_;
    std::vector<SphereSample> sphereSamples_; // reused each step
    bool placed_ = false;
    bool ordered_ = false; // constraints_ in solving order; cleared whenever one is added
};

} // namespace swish
