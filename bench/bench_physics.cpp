// Stepping a court-like scene for 60 s of game time (3000 fixed steps) through the physics
// layer, next to a bare Bullet world holding the same bodies, in the same run.
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics.hpp"

#include "bare_bullet_world.hpp"
#include "bench_support.hpp"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

// Counts heap allocations while a flag is up, to show that steady stepping allocates nothing.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace swish;

constexpr int kSteps = 3000;
constexpr int kThrowEvery = 100; // steps between throws of each ball
constexpr float kDt = Time::fixedDeltaTime;
const Vec3 kHoop(0, 3.3f, 12.25f);
constexpr float kBallRadius = 0.12f;

// The two balls take turns from a few spots; each throw aims a little off the hoop's centre so
// that rim, board and floor all get hit.
struct Throw {
    Vec3 from, velocity;
};

Throw throwFor(int ball, int round) {
    const float side = ball == 0 ? -1.5f : 1.5f;
    const Vec3 from(side + 0.2f * float(round % 3), 1.0f, 4.0f + 0.5f * float(round % 4));
    const Vec3 aim = kHoop + Vec3(0.05f * float((round % 5) - 2), 0.15f, 0.1f * float(round % 3));
    const float t = 1.1f + 0.1f * float(round % 4);
    const Vec3 d = aim - from;
    Vec3 v(d.x / t, d.y / t + 0.5f * 9.81f * t, d.z / t);
    return {from, v};
}

// ---- the court through the physics layer ----------------------------------------------------

struct SwishCourt {
    explicit SwishCourt(bool withNet) {
        Time::reset();
        world = &Physics::install(engine);
        BuildScope scope;
        staticBox("Floor", Vec3(0, -0.5f, 6), Vec3(30, 1, 30), false);
        staticBox("Board", Vec3(0, 3.6f, 12.63f), Vec3(1.8f, 1.05f, 0.05f), false);
        staticBox("RimLevel", Vec3(0, 3.2f, 12.25f), Vec3(0.3f, 0.05f, 0.3f), true);
        staticBox("Basket", Vec3(0, 2.95f, 12.25f), Vec3(0.25f, 0.1f, 0.25f), true);
        GameObject& rim = GameObject::create("Rim");
        rim.transform().localPosition = kHoop;
        rim.addComponent<TorusCollider>(0.23f, 0.01f, 24);
        for (int i = 0; i < 2; ++i) {
            GameObject& b = GameObject::create("Ball");
            b.addComponent<SphereCollider>(kBallRadius).setBounciness(0.28f);
            Rigidbody& rb = b.addComponent<Rigidbody>();
            rb.setMass(0.6f);
            rb.setMaxAngularVelocity(24);
            rb.setCollisionDetection(CollisionDetection::Continuous);
            balls.push_back(&rb);
        }
        if (withNet) {
            GameObject& netObj = GameObject::create("Net");
            netObj.transform().localPosition = kHoop;
            Cloth& net = netObj.addComponent<Cloth>();
            net.buildTube(0.23f, 0.15f, 0.45f, 6, 12);
            net.simulateUnseen = true; // solved as on screen, to show what the cloth costs
            net.externalAcceleration = Vec3(0, 9.81f / 3, 0);
            net.setSphereColliders(
                {balls[0]->gameObject().getComponent<SphereCollider>()->ref<SphereCollider>(),
                 balls[1]->gameObject().getComponent<SphereCollider>()->ref<SphereCollider>()});
        }
    }
    ~SwishCourt() { Physics::uninstall(); }

    void staticBox(const char* name, Vec3 at, Vec3 size, bool trigger) {
        GameObject& o = GameObject::create(name);
        o.setTag(name);
        o.transform().localPosition = at;
        o.addComponent<BoxCollider>(size).setTrigger(trigger);
    }

    void step(int i) {
        if (i % kThrowEvery == 0 || i % kThrowEvery == kThrowEvery / 2) {
            const int ball = (i / (kThrowEvery / 2)) % 2;
            const Throw t = throwFor(ball, i / kThrowEvery);
            balls[ball]->teleport(t.from, Quat(1, 0, 0, 0));
            balls[ball]->setVelocity(t.velocity);
            balls[ball]->addTorque(Vec3(-10, 0, 0), ForceMode::VelocityChange);
        }
        world->step(kDt);
    }

    Engine engine;
    PhysicsWorld* world = nullptr;
    std::vector<Rigidbody*> balls;
};

// ---- the same bodies in a bare Bullet world -------------------------------------------------

btVector3 at(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}

struct BareCourt : BareBulletWorld {
    BareCourt() {
        addStatic(box(30, 1, 30), btVector3(0, -0.5f, 6), false);
        addStatic(box(1.8f, 1.05f, 0.05f), btVector3(0, 3.6f, 12.63f), false);
        addStatic(box(0.3f, 0.05f, 0.3f), btVector3(0, 3.2f, 12.25f), true);
        addStatic(box(0.25f, 0.1f, 0.25f), btVector3(0, 2.95f, 12.25f), true);
        addStatic(torus(0.23f, 0.01f, 24), at(kHoop), false);
        addBalls(2, kBallRadius, 0.6f, 0.28f);
    }

    void step(int i) {
        if (i % kThrowEvery == 0 || i % kThrowEvery == kThrowEvery / 2) {
            const int ball = (i / (kThrowEvery / 2)) % 2;
            const Throw t = throwFor(ball, i / kThrowEvery);
            btRigidBody& b = *balls[ball];
            b.setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(t.from.x, t.from.y, t.from.z)));
            b.setInterpolationWorldTransform(b.getWorldTransform());
            b.setLinearVelocity(btVector3(t.velocity.x, t.velocity.y, t.velocity.z));
            b.setAngularVelocity(btVector3(-10, 0, 0));
        }
        world.stepSimulation(kDt, 0, kDt);
    }
};

// Runs the 3000 steps; the first throw's steps warm the caches and vectors up, the rest are
// checked for heap allocations.
template <class Court> void runCourt(benchmark::State& state, Court& court) {
    long allocations = 0;
    for (auto _ : state) {
        for (int i = 0; i < kThrowEvery; ++i)
            court.step(i);
        g_allocations = 0;
        g_counting = true;
        for (int i = kThrowEvery; i < kSteps; ++i)
            court.step(i);
        g_counting = false;
        allocations += g_allocations.load();
    }
    state.counters["steps"] = kSteps;
    state.counters["allocs_per_step"] =
        double(allocations) / double(state.iterations() * (kSteps - kThrowEvery));
    state.counters["time_per_step"] =
        benchmark::Counter(double(kSteps), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

void BM_SwishCourtWithNet(benchmark::State& state) {
    SwishCourt court(true);
    runCourt(state, court);
}

void BM_SwishCourtNoNet(benchmark::State& state) {
    SwishCourt court(false);
    runCourt(state, court);
}

void BM_BareBulletCourt(benchmark::State& state) {
    BareCourt court;
    runCourt(state, court);
}

BENCHMARK(BM_SwishCourtWithNet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwishCourtNoNet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBulletCourt)->Unit(benchmark::kMillisecond);

// Prints the ratios to the bare world once everything has run.

} // namespace

int main(int argc, char** argv) {
    bench_support::RatioReporter reporter("BM_BareBulletCourt");
    return bench_support::runWithRatios(argc, argv, reporter);
}
