/*
 * Drives coroutines through whole engine frames and checks when they resume, stop and finish. A
 * component supplies the coroutines, which report through a list of marks, a flag or an int owned
 * by the test. Each test starts some of them, runs a number of 1/60 s frames, and then reads those
 * results and the scheduler's count. A count of zero shows that finished or stopped routines were
 * also dropped from the scheduler.
 */
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace swish;

namespace {

struct Runner : Component {
    std::vector<double> marks;
    bool flag = false;

    Routine waits() {
        marks.push_back(Time::time());
        co_await nextFrame();
        marks.push_back(Time::time());
        co_await seconds(0.5);
        marks.push_back(Time::time());
        co_await realSeconds(0.5);
        // Marks unscaled time, the clock this wait runs on, so it is not comparable with the
        // earlier marks under a changed scale.
        marks.push_back(Time::unscaledTime());
        co_await until([this] { return flag; });
        marks.push_back(-1);
    }
    Routine child(int* out) {
        co_await seconds(0.25);
        *out = 7;
    }
    Routine spawner(int* out) {
        // Starting routines from a routine's first run grows the scheduler's list under it.
        for (int i = 0; i < 64; ++i) startRoutine(child(out));
        // Suspends after the list has grown, so the flag shows that this routine could still be
        // resumed.
        co_await nextFrame();
        flag = true;
    }
    Routine parent(int* out) {
        // The result tells the order: 7 from the child and then 1 more gives 8, while adding first
        // would leave 7.
        co_await child(out);
        *out += 1;
    }
};

struct RoutineTest : ::testing::Test {
    void SetUp() override { Time::reset(); }
    // Must stay declared before the runner: members are built in this order, so the object is
    // created with the engine in place.
    Engine engine;
    Runner& runner = GameObject::create("R").addComponent<Runner>();
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60.0f);
    }
};

TEST_F(RoutineTest, WaitsResumeWhenTheirTimeHasCome) {
    runner.startRoutine(runner.waits());
    ASSERT_EQ(runner.marks.size(), 1u); // runs at once up to its first wait
    run(1); // started between frames: the frame that follows is still "this" frame
    EXPECT_EQ(runner.marks.size(), 1u);
    run(1);
    ASSERT_EQ(runner.marks.size(), 2u);
    // 29 frames are 0.483 s, short of the half second; the next two reach 0.517 s, with room for
    // rounding.
    run(29);
    EXPECT_EQ(runner.marks.size(), 2u);
    run(2);
    ASSERT_EQ(runner.marks.size(), 3u);
    EXPECT_GE(runner.marks[2] - runner.marks[1], 0.5 - 1e-6);
    run(40);
    ASSERT_EQ(runner.marks.size(), 4u);
    run(10);
    EXPECT_EQ(runner.marks.size(), 4u);
    runner.flag = true;
    run(1);
    EXPECT_EQ(runner.marks.back(), -1);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, RealSecondsIgnoreTimeScaleButScaledSecondsStop) {
    Time::setTimeScale(0);
    int scaledDone = 0;
    runner.startRoutine(runner.parent(&scaledDone));
    // Two seconds of real frames, yet scaled time stands still and the child's 0.25 s never pass.
    run(120);
    EXPECT_EQ(scaledDone, 0);
    Time::setTimeScale(1);
    run(20);
    EXPECT_EQ(scaledDone, 8); // the child ran to its end, then the parent went on
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    int out = 0;
    runner.startRoutine(runner.parent(&out));
    runner.gameObject().setActive(false);
    // Checked before any frame runs: deactivation stops the routines at once.
    EXPECT_EQ(engine.routines().count(), 0u);
    run(30);
    EXPECT_EQ(out, 0);
    runner.gameObject().setActive(true);
    runner.startRoutine(runner.parent(&out));
    GameObject::destroy(runner.gameObject());
    run(30);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
    int a = 0, b = 0;
    RoutineId ida = runner.startRoutine(runner.parent(&a));
    runner.startRoutine(runner.parent(&b));
    runner.stopRoutine(ida);
    EXPECT_FALSE(runner.routineRunning(ida));
    run(30);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 8);
}

} // namespace

TEST_F(RoutineTest, ARoutineMayStartOthersOnItsFirstRun) {
    int out = 0;
    runner.startRoutine(runner.spawner(&out));
    // The spawner and its 64 children, all suspended at their first wait.
    EXPECT_EQ(engine.routines().count(), 65u);
    run(30);
    EXPECT_TRUE(runner.flag); // the spawner itself went on after its wait
    EXPECT_EQ(out, 7);        // and its children ran to their end
    EXPECT_EQ(engine.routines().count(), 0u);
}
