/*
 * Drops, throws and moves balls against boxes and a ring, and checks the contact messages, bounce
 * speeds and collision filters that result. Each test builds its scene with the fixture's helpers,
 * advances it in fixed steps of 0.02 s, and reads probe logs, velocities or positions. The step
 * counts are chosen from free fall, so a changed height, radius or step length means working them
 * out again. Contact messages arrive while the steps run, and some handlers change the scene from
 * inside them.
 */
#include "physics_fixture.hpp"

#include <cmath>

using namespace swish;
using namespace swish::test;

namespace {

constexpr float kGravity = 9.81f;

TEST_F(PhysicsFixture, BallFallingThroughATriggerEntersOnceAndExitsOnce) {
    GameObject& zone = box("Basket", Vec3(0, 5, 0), Vec3(1, 1, 1), true);
    auto& zoneProbe = zone.addComponent<ContactProbe>();
    GameObject& b = ball("Ball", Vec3(0, 7, 0));
    auto& ballProbe = b.addComponent<ContactProbe>();
    // 32 steps are 0.64 s, and 9.81 * 0.64² / 2 is about 2 m, which puts the centre near the
    // middle of the zone. After 30 more the ball is well below it.
    steps(32); // about 2 m fallen: the ball is inside the volume
    EXPECT_EQ(zoneProbe.count("enter"), 1);
    EXPECT_EQ(zoneProbe.count("exit"), 0);
    ASSERT_EQ(ballProbe.count("enter"), 1);
    EXPECT_EQ(ballProbe.log.front().otherTag, "Basket");
    EXPECT_EQ(zoneProbe.log.front().otherTag, "Ball");
    steps(30);
    EXPECT_EQ(zoneProbe.count("enter"), 1);
    EXPECT_EQ(zoneProbe.count("exit"), 1);
    EXPECT_EQ(ballProbe.count("exit"), 1);
    EXPECT_EQ(ballProbe.count("hit"), 0); // a trigger never pushes
    EXPECT_LT(b.transform().position().y, 4.5f);
}

TEST_F(PhysicsFixture, EnteringAgainAfterLeavingFiresAgain) {
    GameObject& zone = box("Zone", Vec3(0, 0, 0), Vec3(1, 1, 1), true);
    auto& probe = zone.addComponent<ContactProbe>();
    GameObject& b = ball("Ball", Vec3(0, 3, 0));
    // Without gravity the ball stays where each pass puts it, so the moves alone cause the
    // messages.
    body(b).setUseGravity(false);
    for (int pass = 0; pass < 3; ++pass) {
        // A position written to the transform has to reach the body; two steps follow so the
        // overlap is noticed before the next move.
        b.transform().localPosition = Vec3(0, 0, 0);
        steps(2);
        b.transform().localPosition = Vec3(0, 3, 0);
        steps(2);
    }
    EXPECT_EQ(probe.count("enter"), 3);
    EXPECT_EQ(probe.count("exit"), 3);
}

TEST_F(PhysicsFixture, CollisionEnterReportsTheOtherSideAndTheImpactSpeed) {
    GameObject& floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    auto& floorProbe = floor.addComponent<ContactProbe>();
    const float drop = 2.0f;
    // The radius is added so that the lowest point of the ball, not its centre, falls the full
    // drop.
    GameObject& b = ball("Ball", Vec3(0, drop + 0.12f, 0));
    auto& ballProbe = b.addComponent<ContactProbe>();
    steps(150); // lands and comes to rest (bounciness 0)
    // The ball lies on the floor for most of the 3 s, but a lasting contact is reported once, at
    // its start.
    ASSERT_EQ(ballProbe.count("hit"), 1);
    ASSERT_EQ(floorProbe.count("hit"), 1);
    const Collision& onBall = ballProbe.log.front().collision;
    EXPECT_EQ(ballProbe.log.front().otherTag, "Floor");
    EXPECT_EQ(onBall.collider, &collider(floor));
    // The floor has a collider and no body, so the ball's message carries a null body.
    EXPECT_EQ(onBall.rigidbody, nullptr);
    // The square root of 2 * 9.81 * 2 is about 6.26 m/s. One step of gravity adds about 0.2 m/s,
    // which the 5% margin covers.
    const float impact = std::sqrt(2 * kGravity * drop);
    EXPECT_NEAR(glm::length(onBall.relativeVelocity), impact, 0.05f * impact);
    EXPECT_GT(onBall.relativeVelocity.y, 0); // the floor comes up at the ball
    // The normal points toward the receiver of the message: up for the ball, down for the floor.
    EXPECT_NEAR(onBall.normal.y, 1, 1e-3f);
    // Found between the two surfaces, at most one step of travel into the floor.
    EXPECT_NEAR(onBall.point.x, 0, 1e-3f);
    EXPECT_NEAR(onBall.point.z, 0, 1e-3f);
    EXPECT_LE(onBall.point.y, 0.01f);
    // About 6.26 * 0.02, so at most 12.5 cm deep.
    EXPECT_GE(onBall.point.y, -impact * Time::fixedDeltaTime);
    EXPECT_GT(onBall.impulse, 0);
    const Collision& onFloor = floorProbe.log.front().collision;
    EXPECT_EQ(floorProbe.log.front().otherTag, "Ball");
    EXPECT_EQ(onFloor.rigidbody, &body(b));
    EXPECT_NEAR(onFloor.normal.y, -1, 1e-3f);
    EXPECT_NEAR(b.transform().position().y, 0.12f, 0.01f);
}

struct BounceCase {
    float ball, floor;
    MaterialCombine combine;
    float restitution; // the rule's result
};

struct Restitution : PhysicsFixture, ::testing::WithParamInterface<BounceCase> {};

// Rebound speed over impact speed is the combined restitution.
TEST_P(Restitution, CombinesTheTwoMaterials) {
    const BounceCase& c = GetParam();
    GameObject& floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    collider(floor).setBounciness(c.floor);
    GameObject& b = ball("Ball", Vec3(0, 2, 0));
    PhysicMaterial m;
    m.bounciness = c.ball;
    m.bounceCombine = c.combine;
    collider(b).setMaterial(m);
    float impact = 0, rebound = 0;
    // 60 steps are 1.2 s and the first landing comes after about 0.62 s. A weak bounce may land
    // again within the loop, but the minimum and maximum keep the first, fastest values.
    for (int i = 0; i < 60; ++i) {
        steps(1);
        impact = std::min(impact, body(b).velocity().y);
        rebound = std::max(rebound, body(b).velocity().y);
    }
    EXPECT_NEAR(rebound / -impact, c.restitution, 0.04f);
}

// The rule is set on the ball alone, and the floor gets just a bounciness. With 0.28 and 0.5 the
// average is 0.39, so the ball should leave at 39% of its landing speed.
INSTANTIATE_TEST_SUITE_P(
    Rules, Restitution,
    ::testing::Values(BounceCase{0.28f, 0.5f, MaterialCombine::Average, (0.28f + 0.5f) / 2},
                      BounceCase{0.75f, 0.5f, MaterialCombine::Average, (0.75f + 0.5f) / 2},
                      BounceCase{0.75f, 0.5f, MaterialCombine::Minimum, 0.5f},
                      BounceCase{0.75f, 0.5f, MaterialCombine::Maximum, 0.75f},
                      BounceCase{0.8f, 0.5f, MaterialCombine::Multiply, 0.4f}));

TEST_F(PhysicsFixture, BouncinessChangedInAHandlerRaisesTheNextBounce) {
    GameObject& floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    collider(floor).setBounciness(0.5f);
    GameObject& b = ball("Ball", Vec3(0, 3, 0));
    collider(b).setBounciness(0.28f);
    // The handler runs for a contact whose bounce still uses the old 0.28. The new value counts
    // from the next landing, so the ratios go from 0.39 to 0.625.
    b.addComponent<ContactProbe>().onHit = [](ContactProbe& self, const Collision&) {
        self.gameObject().getComponent<Collider>()->setBounciness(0.75f);
    };
    std::vector<float> ratios; // rebound / impact of each bounce
    float falling = 0, rising = 0;
    // Ends after two bounces; the 200 steps are a limit in case they never come.
    for (int i = 0; i < 200 && ratios.size() < 2; ++i) {
        const float before = body(b).velocity().y;
        steps(1);
        const float v = body(b).velocity().y;
        if (v < 0) falling = std::min(falling, v);
        // A change from falling to rising within one step marks the bounce, and the speed right
        // after it is the rebound.
        if (before < 0 && v > 0) rising = v;
        // At the top of the rise the pair is complete. Both values are cleared so that the next
        // fall is measured on its own.
        if (rising > 0 && v <= 0) {
            ratios.push_back(rising / -falling);
            falling = rising = 0;
        }
    }
    ASSERT_EQ(ratios.size(), 2u);
    EXPECT_NEAR(ratios[0], (0.28f + 0.5f) / 2, 0.05f);
    EXPECT_NEAR(ratios[1], (0.75f + 0.5f) / 2, 0.05f);
}

TEST_F(PhysicsFixture, DestroyedObjectLeavesTheWorldWithoutMessages) {
    GameObject& floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    auto& floorProbe = floor.addComponent<ContactProbe>();
    GameObject& b = ball("Ball", Vec3(0, 1, 0));
    // After 0.1 s the ball has fallen about 5 cm and is still in the air, so no hit can have been
    // logged yet.
    steps(5);
    const std::size_t before = world->colliderCount();
    GameObject::destroy(b);
    // Two seconds, where a ball still in the world would have landed after less than half a
    // second.
    steps(100);
    EXPECT_EQ(world->colliderCount(), before - 1);
    EXPECT_EQ(floorProbe.count("hit"), 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, hit));
    EXPECT_EQ(hit.collider, &collider(floor));
}

TEST_F(PhysicsFixture, HandlersMayDestroyOrDeactivateTheOtherSide) {
    GameObject& zone = box("Zone", Vec3(0, 2, 0), Vec3(2, 0.5f, 2), true);
    GameObject& floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    auto& floorProbe = floor.addComponent<ContactProbe>();
    zone.addComponent<ContactProbe>().onEnter = [](ContactProbe&, Collider& other) {
        GameObject::destroy(other.gameObject());
        // Destruction waits for the end of the frame, so deactivating is what takes the ball out
        // at once and holds back its own message.
        other.gameObject().setActive(false);
    };
    GameObject& b = ball("Ball", Vec3(0, 3, 0));
    int ballMessages = 0; // counted outside the probe: the ball and its probe are destroyed
    auto& ballProbe = b.addComponent<ContactProbe>();
    ballProbe.onEnter = [&ballMessages](ContactProbe&, Collider&) { ++ballMessages; };
    ballProbe.onHit = [&ballMessages](ContactProbe&, const Collision&) { ++ballMessages; };
    steps(100);
    EXPECT_EQ(ballMessages, 0); // deactivated before its own message
    EXPECT_EQ(floorProbe.count("hit"), 0);
    EXPECT_EQ(GameObject::find("Ball", true), nullptr);
}

TEST_F(PhysicsFixture, DeactivatedObjectLeavesAndReturnsWhereItWas) {
    box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    GameObject& b = ball("Ball", Vec3(0, 5, 0));
    const std::size_t bodies = world->bodyCount();
    b.setActive(false);
    // No step lies between the two counts: the body leaves as soon as the object is deactivated,
    // and returns the same way.
    EXPECT_EQ(world->bodyCount(), bodies - 1);
    steps(20);
    // Exact comparison on purpose, since nothing may move the object while it is inactive.
    EXPECT_EQ(b.transform().position().y, 5.0f);
    b.setActive(true);
    EXPECT_EQ(world->bodyCount(), bodies);
    steps(150);
    EXPECT_NEAR(b.transform().position().y, 0.12f, 0.01f);
}

struct TunnelCase {
    CollisionDetection mode;
    bool passesThrough;
};

struct FastBall : PhysicsFixture, ::testing::WithParamInterface<TunnelCase> {};

// 60 m/s moves the ball 1.2 m per step against a 2 cm board: only the swept test sees it.
TEST_P(FastBall, ContinuousDetectionStopsItAtAThinBoard) {
    box("Board", Vec3(0, 2, 5), Vec3(2, 2, 0.02f));
    GameObject& b = ball("Ball", Vec3(0, 2, 0));
    body(b).setUseGravity(false);
    body(b).setCollisionDetection(GetParam().mode);
    collider(b).setBounciness(0.5f);
    // After four steps the ball covers z 4.68 to 4.92, after five 5.88 to 6.12. The board lies
    // from 4.99 to 5.01, so no step ends with the two overlapping.
    body(b).setVelocity(Vec3(0, 0, 60));
    steps(20);
    EXPECT_EQ(b.transform().position().z > 5, GetParam().passesThrough)
        << "z = " << b.transform().position().z;
}

INSTANTIATE_TEST_SUITE_P(Modes, FastBall,
                         ::testing::Values(TunnelCase{CollisionDetection::Continuous, false},
                                           TunnelCase{CollisionDetection::Discrete, true}));

TEST_F(PhysicsFixture, FastBallBouncesOffAThinRing) {
    GameObject& rim = GameObject::create("Rim");
    rim.setTag("Rim");
    rim.transform().localPosition = Vec3(0, 3, 0);
    rim.addComponent<TorusCollider>(0.23f, 0.01f, 24);
    auto& rimProbe = rim.addComponent<ContactProbe>();
    // The x offset equals the ring's radius, so the ball comes down on the ring itself and not
    // through the hole. At 0.8 m a step it gets there in the fourth step.
    GameObject& b = ball("Ball", Vec3(0.23f, 6, 0));
    body(b).setCollisionDetection(CollisionDetection::Continuous);
    body(b).setVelocity(Vec3(0, -40, 0));
    steps(10);
    EXPECT_EQ(rimProbe.count("hit"), 1);
    EXPECT_GT(b.transform().position().y, 3);
}

TEST_F(PhysicsFixture, IgnoredPairsPassThroughUntilRestored) {
    GameObject& floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    GameObject& b = ball("Ball", Vec3(0, 0.12f, 0));
    // A second ball on the same floor shows that ignoring a pair leaves other pairs alone.
    GameObject& other = ball("Other", Vec3(3, 0.12f, 0));
    steps(10);
    Physics::ignoreCollision(collider(b), collider(floor));
    // Asked with the colliders swapped: the order of a pair does not matter.
    EXPECT_TRUE(world->collisionIgnored(collider(floor), collider(b)));
    // 0.4 s of free fall is about 0.78 m, from 0.12 down to about -0.66.
    steps(20);
    EXPECT_LT(b.transform().position().y, -0.5f);
    EXPECT_NEAR(other.transform().position().y, 0.12f, 0.01f);
    Physics::ignoreCollision(collider(b), collider(floor), false);
    // Lifted clear of the floor before the next step, so the restored pair meets from above and
    // not from inside the slab.
    body(b).teleport(Vec3(0, 1, 0), Quat(1, 0, 0, 0));
    steps(100);
    EXPECT_NEAR(b.transform().position().y, 0.12f, 0.01f);
}

TEST_F(PhysicsFixture, IgnoredLayersDoNotTouch) {
    GameObject& floor = box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    floor.layer = 3;
    GameObject& b = ball("Ball", Vec3(0, 1, 0));
    b.layer = 8;
    // The layers were set after the colliders were added, and the pair is named ball first; the
    // steps must honour both.
    Physics::ignoreLayerCollision(8, 3);
    steps(40);
    EXPECT_LT(b.transform().position().y, -0.5f);
}

} // namespace
