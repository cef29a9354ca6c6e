/*
 * Checks how a rigid body moves when it is stepped by hand: gravity, force modes, spin limits,
 * drag, teleporting and repeatability. A typical test makes a ball, turns its gravity off so that
 * one effect can be measured alone, applies that effect, runs whole fixed steps and compares
 * velocity or position with a formula. The parameterised suites combine the shared fixture with
 * one row of input read through GetParam(). Order matters within a test, because some effects must
 * show at once and others only after the next step.
 */
#include "physics_fixture.hpp"

#include <cmath>

using namespace swish;
using namespace swish::test;

namespace {

// The expected values scale with this step. The worked figures below take it as 0.02 s, the value
// at which the fifty-step gravity test comes out.
constexpr float kDt = Time::fixedDeltaTime;

struct FreeFall : PhysicsFixture, ::testing::WithParamInterface<int> {};

TEST_P(FreeFall, FollowsTheParabolaOfGravity) {
    const int n = GetParam();
    const float y0 = 500;
    GameObject& b = ball("Ball", Vec3(0, y0, 0));
    steps(n);
    const float t = float(n) * kDt;
    const float g = 9.81f;
    // Semi-implicit Euler lands g·dt·t/2 below the exact curve; allow that and no more.
    const float exact = y0 - 0.5f * g * t * t;
    EXPECT_NEAR(b.transform().position().y, exact, 0.5f * g * kDt * t + 1e-3f);
    // The ball must end on or below the curve. Explicit Euler would miss by the same distance
    // above it and still pass the check before this one, so this line tells the two apart.
    EXPECT_LT(b.transform().position().y, exact + 1e-3f);
    EXPECT_NEAR(body(b).velocity().y, -g * t, 1e-3f * float(n));
    EXPECT_EQ(world->stepCount(), n);
}

INSTANTIATE_TEST_SUITE_P(Steps, FreeFall, ::testing::Values(1, 25, 100));

TEST_F(PhysicsFixture, ChangedGravityAppliesToBodiesAndUseGravityOffFloats) {
    GameObject& falling = ball("A", Vec3(0, 100, 0));
    GameObject& floating = ball("B", Vec3(10, 100, 0));
    body(floating).setUseGravity(false);
    Physics::setGravity(Vec3(0, -2, 0));
    steps(50);
    // Fifty steps of 0.02 s make one second, so a gravity of -2 gives -2 m/s.
    EXPECT_NEAR(body(falling).velocity().y, -2.0f, 1e-3f);
    // Exact equality is meant: with no force acting, not even rounding may move the body.
    EXPECT_EQ(floating.transform().position().y, 100.0f);
    body(floating).setUseGravity(true);
    steps(50);
    EXPECT_NEAR(body(floating).velocity().y, -2.0f, 1e-3f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float amount;
    float mass;
    // With a 0.02 s step the rows give 800 / 2 * 0.02 = 8, 800 * 0.02 = 16, 8 / 2 = 4 and 8. Mass
    // counts for Force and Impulse only.
    float expectedChange; // m/s after one step
    bool immediate;       // visible in velocity() before the step
};

struct ForceModes : PhysicsFixture, ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityAsTheirModeSays) {
    const ForceCase& c = GetParam();
    GameObject& b = ball("Ball", Vec3(0, 10, 0), 0.12f, c.mass);
    body(b).setUseGravity(false);
    steps(1);
    body(b).addForce(Vec3(0, 0, c.amount), c.mode);
    // Force and Acceleration wait for the step, so the velocity must still read zero here; Impulse
    // and VelocityChange must already show in full.
    EXPECT_NEAR(body(b).velocity().z, c.immediate ? c.expectedChange : 0.0f, 1e-4f);
    steps(1);
    EXPECT_NEAR(body(b).velocity().z, c.expectedChange, 1e-3f);
    steps(3); // a force lasts one step only
    EXPECT_NEAR(body(b).velocity().z, c.expectedChange, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 800, 2, 800 / 2.0f * kDt, false},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 800, 2, 800 * kDt, false},
                      ForceCase{"Impulse", ForceMode::Impulse, 8, 2, 8 / 2.0f, true},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 8, 2, 8, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhysicsFixture, ForcesAddedInOneStepAreSummed) {
    GameObject& b = ball("Ball", Vec3(0, 10, 0), 0.12f, 2);
    body(b).setUseGravity(false);
    body(b).addForce(Vec3(100, 0, 0));
    body(b).addForce(Vec3(300, 0, 0));
    steps(1);
    // The default mode divides by mass and acts over one step: (100 + 300) / 2 * 0.02 = 4 m/s. If
    // the second call replaced the first, the result would be 3.
    EXPECT_NEAR(body(b).velocity().x, 400 / 2.0f * kDt, 1e-4f);
}

TEST_F(PhysicsFixture, RelativeForceFollowsTheRotationJustSetOnTheTransform) {
    GameObject& b = ball("Ball", Vec3(0, 10, 0));
    body(b).setUseGravity(false);
    steps(1);
    // The game turns the ball toward the target and pushes it in the same frame.
    b.transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    body(b).addRelativeForce(Vec3(0, 0, 5), ForceMode::VelocityChange);
    const Vec3 v = body(b).velocity();
    // A quarter turn about Y carries local +Z to world +X. No step has run since the turn, so the
    // call itself must read the transform's new rotation.
    EXPECT_NEAR(v.x, 5, 1e-4f);
    EXPECT_NEAR(v.z, 0, 1e-4f);
    body(b).addRelativeTorque(Vec3(1, 0, 0), ForceMode::VelocityChange);
    // The same turn carries local +X to world -Z, hence the minus sign.
    EXPECT_NEAR(body(b).angularVelocity().z, -1, 1e-4f);
    steps(1);
    // The step must keep the new rotation. The spin adds only about 0.02 rad, which leaves the dot
    // product near 0.9998.
    EXPECT_NEAR(glm::dot(b.transform().forward(), Vec3(1, 0, 0)), 1, 1e-2f);
}

struct SpinCase {
    // Zero means the test leaves the body's default limit in place, which is expected to be 7
    // rad/s.
    float maxAngularVelocity;
    ForceMode mode;
    float torque;
};

struct SpinClamp : PhysicsFixture, ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinClamp, LimitsTheSpinRate) {
    const SpinCase& c = GetParam();
    GameObject& b = ball("Ball", Vec3(0, 10, 0));
    Rigidbody& rb = body(b);
    rb.setUseGravity(false);
    // Drag would pull the spin below the limit and hide whether the clamp gave the exact value.
    rb.setAngularDrag(0);
    if (c.maxAngularVelocity > 0) rb.setMaxAngularVelocity(c.maxAngularVelocity);
    const float limit = c.maxAngularVelocity > 0 ? c.maxAngularVelocity : 7.0f;
    rb.addTorque(Vec3(c.torque, 0, 0), c.mode);
    steps(3);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), limit, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Limits, SpinClamp,
                         ::testing::Values(SpinCase{0, ForceMode::VelocityChange, 100},
                                           SpinCase{24, ForceMode::VelocityChange, 100},
                                           SpinCase{24, ForceMode::Force, 1000},
                                           SpinCase{24, ForceMode::Impulse, 50}));

TEST_F(PhysicsFixture, SpinBelowTheLimitIsKept) {
    GameObject& b = ball("Ball", Vec3(0, 10, 0));
    body(b).setUseGravity(false);
    body(b).setAngularDrag(0);
    body(b).setMaxAngularVelocity(24);
    body(b).addTorque(Vec3(0, 0, 10), ForceMode::VelocityChange);
    steps(2);
    EXPECT_NEAR(body(b).angularVelocity().z, 10, 1e-3f);
}

TEST_F(PhysicsFixture, DragDividesVelocityEachStep) {
    GameObject& b = ball("Ball", Vec3(0, 10, 0));
    body(b).setUseGravity(false);
    body(b).setDrag(3.5f);
    body(b).setVelocity(Vec3(10, 0, 0));
    steps(10);
    // Each step divides by 1 + 3.5 * 0.02 = 1.07, so ten steps bring 10 down to about 5.08.
    EXPECT_NEAR(body(b).velocity().x, 10 * std::pow(1 / (1 + 3.5f * kDt), 10.0f), 1e-3f);
    body(b).setDrag(0);
    const float before = body(b).velocity().x;
    steps(5);
    EXPECT_FLOAT_EQ(body(b).velocity().x, before);
}

TEST_F(PhysicsFixture, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject& b = ball("Ball", Vec3(0, 10, 0));
    body(b).setUseGravity(false);
    body(b).setVelocity(Vec3(1, 0, 0));
    steps(5);
    // Only the transform is written and the body is not told, so the next step has to pick up the
    // new place and then move on from it: 50 + 1 * 0.02 = 50.02.
    b.transform().localPosition = Vec3(50, 20, 0);
    steps(1);
    EXPECT_NEAR(b.transform().position().x, 50 + 1 * kDt, 1e-4f);
    EXPECT_NEAR(b.transform().position().y, 20, 1e-4f);
    body(b).teleport(Vec3(-5, 3, 2), Quat(1, 0, 0, 0));
    EXPECT_EQ(b.transform().position(), Vec3(-5, 3, 2));
    RaycastHit hit;
    // No step runs between the teleport and this ray, so queries must see the new position at
    // once.
    ASSERT_TRUE(Physics::raycast(Vec3(-5, 10, 2), Vec3(0, -1, 0), 20, hit));
    EXPECT_EQ(hit.collider, &collider(b));
}

TEST_F(PhysicsFixture, SameSceneGivesTheSameTrajectory) {
    auto run = [this] {
        GameObject& floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
        GameObject& b = ball("Ball", Vec3(0, 3, 0));
        collider(b).setBounciness(0.6f);
        body(b).setVelocity(Vec3(1.3f, 2, 0.7f));
        body(b).addTorque(Vec3(0, 0, 3), ForceMode::VelocityChange);
        steps(150);
        const Vec3 p = b.transform().position();
        GameObject::destroy(b);
        GameObject::destroy(floor);
        // The position was read before this step, so clearing the scene cannot affect the result.
        steps(1);
        return p;
    };
    const Vec3 first = run();
    // The second run gets a newly installed world, and the fixture's pointer must follow it.
    world = &Physics::install(engine);
    const Vec3 second = run();
    // Compared without a tolerance, so a difference in the last bit of any coordinate fails.
    EXPECT_EQ(first, second);
}

} // namespace
