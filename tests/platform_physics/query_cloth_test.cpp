/*
 * Checks ray queries, colliders that follow moved transforms, and a hanging cloth net. Rays are
 * compared with surface heights worked out from the box sizes. The net tests share a fixture that
 * hangs a tube of particles from an object at height 3, then read particle positions after a
 * number of fixed steps. Particles are stored ring by ring from the top, so the first 12 are the
 * pinned ring and the last 12 the bottom one; the index arithmetic relies on that.
 */
#include "physics_fixture.hpp"

using namespace swish;
using namespace swish::test;

namespace {

struct RayCase {
    const char* name;
    QueryTriggers triggers;
    const char* expectedTag;
    float expectedDistance;
};

struct Raycast : PhysicsFixture, ::testing::WithParamInterface<RayCase> {};

// Both boxes lie under the ray. With triggers included the zone's top at 3.5 is hit after 6.5,
// otherwise the floor's after 10.
TEST_P(Raycast, FindsTheClosestColliderItMaySee) {
    box("Zone", Vec3(0, 3, 0), Vec3(2, 1, 2), true);  // top face at 3.5
    box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20)); // top face at 0
    RaycastHit hit;
    // The direction has length 2 while the expected distances are in world units, so its length
    // must not scale the result.
    ASSERT_TRUE(Physics::raycast(Vec3(0, 10, 0), Vec3(0, -2, 0), 50, hit, GetParam().triggers));
    EXPECT_EQ(hit.collider->gameObject().tag(), GetParam().expectedTag);
    EXPECT_NEAR(hit.distance, GetParam().expectedDistance, 1e-3f);
    EXPECT_NEAR(hit.point.y, 10 - GetParam().expectedDistance, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    EXPECT_FALSE(Physics::raycast(Vec3(0, 10, 0), Vec3(0, 1, 0), 50));
    // A reach of 6 ends at height 4, above both boxes.
    EXPECT_FALSE(Physics::raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 6));
}

INSTANTIATE_TEST_SUITE_P(Triggers, Raycast,
                         ::testing::Values(RayCase{"Collide", QueryTriggers::Collide, "Zone", 6.5f},
                                           RayCase{"Ignore", QueryTriggers::Ignore, "Floor", 10}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhysicsFixture, StaticColliderFollowsItsMovedTransform) {
    GameObject& shelf = box("Shelf", Vec3(0, 1, 0), Vec3(2, 0.2f, 2));
    GameObject& b = ball("Ball", Vec3(0, 3, 0));
    steps(100);
    // The shelf's centre at 1, half its thickness 0.1, and the ball's radius.
    EXPECT_NEAR(b.transform().position().y, 1.1f + 0.12f, 0.01f);
    for (int i = 1; i <= 100; ++i) { // a lift, carrying the ball up 1 m
        shelf.transform().localPosition = Vec3(0, 1 + 0.01f * float(i), 0);
        steps(1);
    }
    RaycastHit hit;
    // At x 0.8 the ray passes beside the ball but still meets the shelf, which reaches to x 1.
    ASSERT_TRUE(Physics::raycast(Vec3(0.8f, 5, 0), Vec3(0, -1, 0), 10, hit));
    EXPECT_EQ(hit.collider, &collider(shelf));
    EXPECT_NEAR(hit.point.y, 2.1f, 1e-3f);
    steps(50);
    EXPECT_NEAR(b.transform().position().y, 2.1f + 0.12f, 0.02f);
}

TEST_F(PhysicsFixture, ColliderOnAChildMovesWithTheParentBody) {
    GameObject& cart = GameObject::create("Cart");
    cart.transform().localPosition = Vec3(0, 2, 0);
    GameObject& side = GameObject::create("Side", &cart);
    side.setTag("Side");
    side.transform().localPosition = Vec3(1, 0, 0);
    side.addComponent<SphereCollider>(0.2f);
    // The body is added to the parent after the child already has its collider, which must then
    // attach to it.
    Rigidbody& rb = cart.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity(Vec3(0, 0, 1));
    steps(50);
    EXPECT_EQ(collider(side).attachedRigidbody(), &rb);
    EXPECT_NEAR(side.transform().position().z, 1, 1e-3f);
    RaycastHit hit;
    // Aimed at z 1, where 50 steps at 1 m/s have carried the child; its starting place was z 0.
    ASSERT_TRUE(Physics::raycast(Vec3(1, 5, 1), Vec3(0, -1, 0), 10, hit));
    EXPECT_EQ(hit.collider, &collider(side));
    EXPECT_EQ(hit.rigidbody, &rb);
}

// The base constructor runs first, so physics is installed before the cloth is added.
struct NetFixture : PhysicsFixture {
    NetFixture() {
        GameObject& o = GameObject::create("Net");
        o.transform().localPosition = Vec3(0, 3, 0);
        net = &o.addComponent<Cloth>();
        net->buildTube(0.23f, 0.15f, 0.45f, 6, 12);
        // No view is open in most of these tests, and without this the net would not move.
        net->simulateUnseen = true;
        // An upward pull of a third of gravity on the cloth.
        net->externalAcceleration = Vec3(0, 9.81f / 3, 0);
    }
    Cloth* net = nullptr;
};

TEST_F(NetFixture, TopRingStaysOnTheRimAndTheRestHangs) {
    steps(100);
    const auto& p = net->particles();
    // 6 rings of 12 particles.
    ASSERT_EQ(p.size(), 72u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_TRUE(net->pinned(i));
        EXPECT_NEAR(p[i].y, 3, 1e-5f);
        EXPECT_NEAR(glm::length(Vec2(p[i].x, p[i].z)), 0.23f, 1e-5f);
    }
    for (std::size_t i = 12; i < p.size(); ++i) {
        EXPECT_FALSE(net->pinned(i));
        EXPECT_LT(p[i].y, 3);
    }
    EXPECT_LT(p.back().y, 3 - 0.4f); // hangs about its length
    // Segments are index pairs, so their number is even.
    EXPECT_EQ(net->segments().size() % 2, 0u);
    // 5 bands between the 6 rings, 12 quads in each, 2 triangles per quad and 3 indices per
    // triangle: 360.
    EXPECT_EQ(net->triangles().size(), 5u * 12u * 2u * 3u);
}

TEST_F(NetFixture, BallPassingThroughPushesTheLowerNetButFeelsNothing) {
    steps(100);
    // A copy, because the particles move on while the ball passes and the resting shape is needed
    // for comparison.
    const std::vector<Vec3> hanging = net->particles();
    GameObject& b = ball("Ball", Vec3(0, 3.4f, 0), 0.2f);
    // The net is told which spheres to yield to; it is given this one by reference.
    net->setSphereColliders({b.getComponent<SphereCollider>()->ref<SphereCollider>()});
    body(b).setVelocity(Vec3(0, -1, 0));
    auto radial = [](Vec3 p) { return glm::length(Vec2(p.x, p.z)); };
    const std::size_t bottomRing = net->particleCount() - 12;
    float widestBottom = 0;
    const int n = 30;
    for (int i = 0; i < n; ++i) {
        steps(1);
        const Vec3 c = b.transform().position();
        // Starts at 12 because the pinned ring cannot give way to the ball.
        for (std::size_t k = 12; k < net->particleCount(); ++k)
            EXPECT_GE(glm::length(net->particles()[k] - c), 0.2f) << "particle " << k;
        for (std::size_t k = bottomRing; k < net->particleCount(); ++k)
            widestBottom = std::max(widestBottom, radial(net->particles()[k]));
    }
    float hangingBottom = 0;
    for (std::size_t k = bottomRing; k < hanging.size(); ++k)
        hangingBottom = std::max(hangingBottom, radial(hanging[k]));
    // The net's length and the ball's radius below the rim: the whole ball is under 2.35.
    EXPECT_LT(b.transform().position().y, 3 - 0.45f - 0.2f); // it went all the way through
    EXPECT_GT(widestBottom, hangingBottom + 0.03f);          // and stretched the bottom ring
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_NEAR(net->particles()[k].y, 3, 1e-5f);
    const float t = n * Time::fixedDeltaTime;
    // 30 steps are 0.6 s, so the speed should be -1 - 5.886 = -6.886.
    EXPECT_NEAR(body(b).velocity().y, -1 - 9.81f * t, 1e-2f); // free fall, no drag from the net
}

TEST_F(NetFixture, WithoutAViewTheNetRestsWhereItIs) {
    net->simulateUnseen = false;
    const Vec3 lowest = net->particles().back();
    steps(20);
    EXPECT_EQ(net->particles().back(), lowest);
    // The open view is a static setting shared by all cloths, so it has to be closed again before
    // the test ends.
    Cloth::setViewOpen(true);
    steps(20);
    EXPECT_LT(net->particles().back().y, 3 - 0.3f); // hung from the object, in the world
    Cloth::setViewOpen(false);
    const Vec3 left = net->particles().back();
    steps(20);
    // Closing the view freezes the net in its present shape and does not reset it.
    EXPECT_EQ(net->particles().back(), left);
}

TEST_F(NetFixture, NetFollowsItsObject) {
    steps(10);
    net->transform().localPosition = Vec3(5, 3, 0);
    steps(1);
    // One step is enough for the pinned ring to follow. Particle 0 sits on the ring's +x side,
    // hence 5 plus the radius.
    EXPECT_NEAR(net->particles()[0].x, 5 + 0.23f, 1e-5f);
}

} // namespace
