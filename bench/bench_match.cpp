// One headless 60-second match on the real court (both balls flying: the rival at the league's
// pace, the player throwing a scoring swipe whenever it may), in multiples of real time, next
// to a bare Bullet world holding the same bodies stepped the same 3000 times.
#include "match/game_manager.hpp"
#include "testkit/throw_lab.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/cloth.hpp"

#include "bare_bullet_world.hpp"
#include "bench_support.hpp"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace swish;

constexpr double kMatchSeconds = 60;
constexpr int kSteps = 3000; // 60 s of 0.02 s physics steps
constexpr float kDt = Time::fixedDeltaTime;
const Vec3 kHoop(0, 3.3f, 12.25f);
constexpr float kBallRadius = 0.12f;
constexpr float kBallMass = 2;

// A swipe length inside the main scoring run of each shooting position (the simulator's
// playability table).
float scoringSwipe(Vec3 ball) {
    const float z = ball.z, x = std::abs(ball.x);
    if (z >= 8) return 0.62f;
    if (z >= 6) return x > 1 ? 0.545f : 0.55f;
    return 0.47f;
}

// ---- the match --------------------------------------------------------------------------------

struct MatchRun {
    int frames = 0, playerThrows = 0;
};

MatchRun playMatch(ThrowLab& lab) {
    MatchRun run;
    GameManager& gm = lab.gm();
    const int frames = static_cast<int>(kMatchSeconds / double(ThrowLab::kFrame) + 0.5);
    while (run.frames < frames) {
        gm.timeLeft = 1000; // the clock never ends the measured minute
        if (!gm.isShooting && !gm.GameOver && gm.playerBall()) {
            const float v = scoringSwipe(gm.PlayerPosition);
            lab.swipe({0.5f, 0.15f}, {0.5f, 0.15f + v}, 12); // 14 frames
            run.frames += 14;
            run.playerThrows += 1;
        } else {
            lab.step();
            run.frames += 1;
        }
    }
    return run;
}

// The headless match leaves its net at rest (nothing draws it); the second figure makes it swing
// as it does on screen, to show what the cloth costs where it is seen.
void benchMatch(benchmark::State& state, bool netSimulated) {
    MatchRun last;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto lab = std::make_unique<ThrowLab>(7);
        lab->startRoom(0);
        lab->passPreStart();
        if (GameObject* net = lab->gm().net.get())
            if (auto* cloth = net->getComponent<Cloth>()) cloth->simulateUnseen = netSimulated;
        state.ResumeTiming();
        last = playMatch(*lab);
        state.PauseTiming();
        lab.reset();
        state.ResumeTiming();
        seconds += double(last.frames) * double(ThrowLab::kFrame);
    }
    state.counters["game_s"] = benchmark::Counter(seconds / double(state.iterations()));
    state.counters["x_real_time"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsRate); // game seconds per second
    state.counters["player_throws"] = last.playerThrows;
}

void BM_Match(benchmark::State& state) {
    benchMatch(state, false);
}
void BM_MatchNetSimulated(benchmark::State& state) {
    benchMatch(state, true);
}

// ---- the same bodies in a bare Bullet world ------------------------------------------------

btVector3 at(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}

struct BareCourt : BareBulletWorld {
    BareCourt() {
        addStatic(box(20, 0.2f, 30), btVector3(0, -0.1f, 8), false);           // floor
        addStatic(box(1.8f, 1.05f, 0.05f), btVector3(0, 3.9f, 12.9f), false);  // board
        addStatic(box(0.2f, 0.02f, 0.2f), at(kHoop), true);                    // rim level
        addStatic(box(0.3f, 0.1f, 0.3f), at(kHoop + Vec3(0, -0.2f, 0)), true); // basket
        addStatic(torus(0.23f, 0.015f, 24), at(kHoop), false);
        addBalls(2, kBallRadius, kBallMass, 0.4f);
    }

    // Each ball is thrown at the hoop every 100 steps (2 s, about the match's pace), the two
    // half a cycle apart, from the court's distances.
    void step(int i) {
        if (i % 50 == 0) {
            const int ball = (i / 50) % 2, round = i / 100;
            const Vec3 from(ball == 0 ? -2.0f : 1.0f, 1.0f, 4.0f + 2.0f * float(round % 3));
            const Vec3 aim = kHoop + Vec3(0.05f * float(round % 3 - 1), 0.1f, 0.1f);
            const float t = 1.0f + 0.1f * float(round % 6);
            const Vec3 d = aim - from;
            btRigidBody& b = *balls[std::size_t(ball)];
            b.setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(from.x, from.y, from.z)));
            b.setInterpolationWorldTransform(b.getWorldTransform());
            b.setLinearVelocity(btVector3(d.x / t, d.y / t + 0.5f * 9.81f * t, d.z / t));
            b.setAngularVelocity(btVector3(-40, 0, 0));
        }
        world.stepSimulation(kDt, 0, kDt);
    }
};

void BM_BareBulletWorld(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto court = std::make_unique<BareCourt>();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            court->step(i);
        state.PauseTiming();
        court.reset();
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = benchmark::Counter(
        double(state.iterations()) * double(kSteps) * double(kDt), benchmark::Counter::kIsRate);
}

// The match and the bare world taken turn about, each timed on its own, so a machine that slows
// down or speeds up during the run weighs on both alike: the steadiest form of the ratio. Only
// the two runs count as the iteration's time (set by hand): the set-up around them is left out
// without pausing the timer, which would leave the warm-up measuring nothing and growing its
// batch without end.
void BM_MatchAndBareInTurn(benchmark::State& state) {
    double matchSeconds = 0, bareSeconds = 0, gameSeconds = 0;
    for (auto _ : state) {
        auto lab = std::make_unique<ThrowLab>(7);
        lab->startRoom(0);
        lab->passPreStart();
        auto court = std::make_unique<BareCourt>();
        auto t0 = std::chrono::steady_clock::now();
        const MatchRun run = playMatch(*lab);
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i)
            court->step(i);
        auto t2 = std::chrono::steady_clock::now();
        matchSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        gameSeconds += double(run.frames) * double(ThrowLab::kFrame);
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    state.counters["ratio_to_bare"] = matchSeconds / bareSeconds;
    state.counters["x_real_time"] = gameSeconds / matchSeconds;
}

BENCHMARK(BM_Match)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MatchNetSimulated)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareBulletWorld)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MatchAndBareInTurn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// Prints each match's time over the bare world's once everything has run.

} // namespace

int main(int argc, char** argv) {
    Log::setSink([](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    });
    bench_support::RatioReporter reporter("BM_BareBulletWorld/min_time:2.000",
                                          " (targets: >= 1000x real time, <= 2x bare)");
    return bench_support::runWithRatios(argc, argv, reporter);
}
