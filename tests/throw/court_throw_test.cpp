#include "leagues/league.hpp"
#include "match/ai_player.hpp"
#include "match/ball.hpp"
#include "match/game_manager.hpp"
#include "items/item_links.hpp"
#include "match/match_links.hpp"
#include "match/score_rules.hpp"
#include "testkit/throw_lab.hpp"
#include "match/throw_physics.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "profile/game_data.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace swish::test {
namespace {

// The court played headless on the real physics, the finger fed through Input.
class CourtThrow : public ::testing::Test {
protected:
    void SetUp() override { lab_ = std::make_unique<ThrowLab>(1234); }
    void TearDown() override { lab_.reset(); }

    void startMatch(int coreGroup = 0) {
        lab_->startRoom(0, 1, coreGroup);
        lab_->passPreStart();
        gm().m_stopRival = true; // the rival's ball stays out of these tests
    }
    GameManager& gm() { return lab_->gm(); }
    GameObject* ball() { return gm().playerBall(); }
    Rigidbody* body() { return ball() ? ball()->getComponent<Rigidbody>() : nullptr; }
    int score() { return GameData::instance()->PlayerScore; }

    void down(Vec2 f) {
        Input::pointerDown(Input::toPixels(f));
        lab_->step();
    }
    void move(Vec2 f, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Input::pointerMove(Input::toPixels(f));
            lab_->step();
        }
    }
    void up(Vec2 f) {
        Input::pointerUp(Input::toPixels(f));
        lab_->step();
    }

    std::unique_ptr<ThrowLab> lab_;
};

// A straight swipe the balance simulator reports as scoring from the long position (0, 4)
// at Precision 0 (tools/swish-sim playability).
constexpr float kScoringSwipeFromZ4 = 0.475f;

TEST_F(CourtThrow, ScoringSwipeRaisesTheScoreByThePointTable) {
    startMatch();
    lab_->onlyPosition(0, 4);
    GameObject* thrown = ball();
    const int before = score();
    lab_->swipe({0.5f, 0.15f}, {0.5f, 0.15f + kScoringSwipeFromZ4});
    ASSERT_TRUE(gm().isShooting);
    Ball* flags = thrown->getComponent<Ball>();
    ASSERT_TRUE(lab_->runUntil([&] { return flags->scored(); }, 3));
    const ShotKind kind = flags->RimColisionPlayer ? ShotKind::Rim : ShotKind::Clean;
    EXPECT_EQ(score() - before, playerPoints(4, kind, false, false));
    EXPECT_GT(score(), before);
}

// A ball that rolls on the rim scores after its flight time has run out, when the next ball
// already stands at another spot, silver or not. A court with a short flight time makes every
// long shot such a late one.
struct LateScoreCase {
    const char* name;
    int nextX, nextZ;
    bool thrownSilver; // all three markers lit when the thrown ball was placed
    bool nextSilver;   // all three lit, by hand, while it flew, so the next ball is silver
    int litMarker;     // the only marker lit after the score, -1 when all stay lit
};

TEST_F(CourtThrow, LateScoreIsPricedByTheBallsOwnThrow) {
    const LateScoreCase cases[] = {
        {"next ball nearer and to the side", 2, 6, false, false, 1},
        {"next ball at a one-point spot", -2, 11, false, false, 1},
        {"the thrown ball is silver, the next is not", 2, 6, true, false, 1},
        {"the next ball is silver, the thrown is not", -2, 8, false, true, -1},
    };
    for (const LateScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        startMatch(7);
        auto& markers = gm().hudRefs().activeSilverBalls;
        auto lightAll = [&] {
            for (auto& m : markers)
                m->setActive(true);
        };
        if (c.thrownSilver) lightAll();
        gm().ResetPlayerTime = 0.8f; // the ball needs about 1.3 s to come down through the rim
        lab_->onlyPosition(0, 4);
        ASSERT_EQ(gm().needSilver, c.thrownSilver);
        GameObject* thrown = ball();
        Ball* flags = thrown->getComponent<Ball>();
        lab_->swipe({0.5f, 0.15f}, {0.5f, 0.15f + kScoringSwipeFromZ4});
        ASSERT_TRUE(gm().isShooting);
        gm().shootingPositions = {{c.nextX, c.nextZ, 400}};
        if (c.nextSilver) lightAll();
        const int before = score();
        bool nextPlacedFirst = false;
        ASSERT_TRUE(lab_->runUntil(
            [&] {
                if (!flags->scored()) nextPlacedFirst = ball() != thrown;
                return flags->scored();
            },
            3));
        ASSERT_TRUE(nextPlacedFirst);
        ASSERT_EQ(gm().newPos.xPos, c.nextX);
        ASSERT_EQ(gm().needSilver, c.nextSilver);
        const ShotKind kind = flags->RimColisionPlayer ? ShotKind::Rim : ShotKind::Clean;
        EXPECT_EQ(score() - before, playerPoints(4, kind, c.thrownSilver, false));
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(markers[m]->activeSelf(), c.litMarker < 0 || m == c.litMarker) << m;
    }
}

TEST_F(CourtThrow, SwipeStraightDownThrowsNothingAndBlocksUntilTheFingerIsLifted) {
    startMatch();
    const Vec3 placed = body()->position();
    down({0.5f, 0.6f});
    move({0.5f, 0.3f}, 10);
    lab_->runSeconds(2.1); // held: the auto-throw fires with the downward swipe
    EXPECT_TRUE(gm().isThrowed);
    EXPECT_FALSE(gm().isShooting);
    // Still held: swiping up now throws nothing, also on release.
    move({0.5f, 0.9f}, 10);
    up({0.5f, 0.9f});
    EXPECT_FALSE(gm().isShooting);
    EXPECT_EQ(body()->position(), placed);
    EXPECT_EQ(body()->velocity(), Vec3(0));
    // A new touch throws again.
    lab_->swipe({0.5f, 0.15f}, {0.5f, 0.6f});
    EXPECT_TRUE(gm().isShooting);
}

TEST_F(CourtThrow, ReleaseBeforeATenthOfASecondWaitsAndTheTimeAddsToTheNextTouch) {
    startMatch();
    down({0.5f, 0.2f});
    move({0.5f, 0.5f}, 3); // 0.05 s
    up({0.5f, 0.5f});
    EXPECT_FALSE(gm().isShooting);
    EXPECT_NEAR(gm().clickTimer, 3 * ThrowLab::kFrame, 1e-4f);
    down({0.5f, 0.2f});
    move({0.5f, 0.5f}, 3); // 0.1 s in all
    up({0.5f, 0.5f});
    EXPECT_TRUE(gm().isShooting);
    EXPECT_EQ(gm().clickTimer, 0);
}

TEST_F(CourtThrow, AQuickTapLeavesNoAutoThrowBehind) {
    startMatch();
    down({0.5f, 0.2f});
    move({0.5f, 0.6f}, 2);
    up({0.5f, 0.6f});
    EXPECT_FALSE(gm().autoThrowPending());
    lab_->runSeconds(2.5);
    EXPECT_FALSE(gm().isShooting); // no throw with the finger already up
}

TEST_F(CourtThrow, AFingerDownSinceTheFlightSwipesFromWhereItIsWhenTheBallIsReady) {
    startMatch();
    lab_->onlyPosition(0, 4);
    lab_->swipe({0.5f, 0.15f}, {0.5f, 0.15f + kScoringSwipeFromZ4});
    ASSERT_TRUE(gm().isShooting);
    down({0.5f, 0.9f}); // pressed while the ball flies: nothing yet
    ASSERT_TRUE(lab_->runUntil([&] { return !gm().isShooting; }, 4));
    move({0.5f, 0.8f}, 10); // downward from where the finger was when the ball was ready
    up({0.5f, 0.8f});
    // Measured from the last touch's start (0.15) this would be a long upward swipe.
    EXPECT_FALSE(gm().isShooting);
}

TEST_F(CourtThrow, FingerHeldTwoSecondsThrowsByItself) {
    startMatch();
    down({0.5f, 0.2f});
    move({0.5f, 0.65f}, 6);
    const double began = Time::time();
    lab_->runUntil([&] { return gm().isShooting; }, 3);
    EXPECT_TRUE(gm().isShooting);
    EXPECT_NEAR(Time::time() - began + 6 * ThrowLab::kFrame, 2.0, 3 * ThrowLab::kFrame);
    EXPECT_FALSE(gm().autoThrowPending());
    up({0.5f, 0.65f});
}

TEST_F(CourtThrow, RegainingFocusCancelsThePendingAutoThrow) {
    startMatch();
    down({0.5f, 0.2f});
    move({0.5f, 0.65f}, 6);
    EXPECT_TRUE(gm().autoThrowPending());
    gm().onApplicationFocus(true);
    EXPECT_FALSE(gm().autoThrowPending());
}

struct PrecisionCase {
    int z;
    int precision, accuracy, rangedAcc, speed;
    float aim; // the characteristic the position should use
};

class ThrowTerm : public CourtThrow, public ::testing::WithParamInterface<PrecisionCase> {};

TEST_P(ThrowTerm, ReadsTheEquippedTotalsAndRangedAccAtZFour) {
    const PrecisionCase c = GetParam();
    itemLinks().characteristicTotal.provide([c](int type) {
        switch (type) {
        case 0:
            return float(c.precision);
        case 1:
            return float(c.accuracy);
        case 2:
            return float(c.rangedAcc);
        case 4:
            return float(c.speed);
        default:
            return 0.0f;
        }
    });
    startMatch();
    lab_->onlyPosition(0, c.z);
    const float expected = (float(c.speed) + float(c.precision) + c.aim) / 100 * 1.1f;
    EXPECT_NEAR(gm().calculatePrecition(), expected, 1e-5f);
    EXPECT_NEAR(gm().precision, float(c.precision) / 100, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Totals, ThrowTerm,
                         ::testing::Values(PrecisionCase{4, 10, 20, 30, 5, 30},
                                           PrecisionCase{6, 10, 20, 30, 5, 20},
                                           PrecisionCase{8, 0, 0, 40, 0, 0},
                                           PrecisionCase{4, 0, 40, 0, 0, 0}));

TEST_F(CourtThrow, HoopAssistPullsTheFlyingBallOnlyNearTheHoopAndOnlyWithPrecision) {
    struct Case {
        int precision;
        Vec3 offset;
        bool pulled;
    };
    for (const Case c : {Case{50, {0.3f, 0.2f, 0}, true}, Case{50, {0.6f, 0, 0}, false},
                         Case{0, {0.3f, 0.2f, 0}, false}}) {
        itemLinks().characteristicTotal.provide([c](int type) {
            return type == 0 ? float(c.precision) : 0.0f;
        });
        startMatch();
        Rigidbody* rb = body();
        rb->teleport(throw_physics::kHoopCentre + c.offset, rb->rotation());
        gm().isShooting = true;
        gm().ballTime = 1.5f;
        lab_->step(2); // at least one physics step
        const bool pulled = glm::length(rb->velocity()) > 1e-3f;
        EXPECT_EQ(pulled, c.pulled) << c.precision << " " << c.offset.x;
        EXPECT_NEAR(rb->drag(), c.pulled ? 3.5f * float(c.precision) / 100 : 0.0f, 1e-5f);
        gm().isShooting = false;
    }
}

TEST_F(CourtThrow, LaunchVelocityOfTheRivalLandsOnTarget) {
    startMatch();
    Rigidbody* rb = body();
    const Vec3 origin(-2, 1, 6), target(0, 3.45f, 12.4f);
    rb->teleport(origin, rb->rotation());
    rb->setUseGravity(true);
    const float t = 1.2f;
    rb->addForce(gm().calculateBestThrowSpeed(origin, target, t), ForceMode::VelocityChange);
    const double start = Time::time();
    float closest = 1e9f;
    lab_->runUntil(
        [&] {
            closest = std::min(closest, glm::length(rb->position() - target));
            return Time::time() - start >= t + 0.1;
        },
        2);
    // The hoop is in the way of a target just behind its centre: the ball gets within its
    // radius of the point before anything deflects it.
    EXPECT_LT(closest, kBallRadius);
}

// ---- the ball's contacts --------------------------------------------------------------------

class BallContacts : public CourtThrow {
protected:
    Collider& trigger(const char* name) {
        return *GameObject::find(name)->getComponent<BoxCollider>();
    }
    void touch(Ball& b, const char* objectName) {
        Collision c;
        c.gameObject = GameObject::find(objectName);
        b.onCollisionEnter(c);
    }
};

TEST_F(BallContacts, RimThenBasketScoresWithTheRimFlag) {
    startMatch();
    lab_->onlyPosition(0, 4);
    Ball& b = *ball()->getComponent<Ball>();
    const int before = score();
    touch(b, "Rim");
    b.onTriggerEnter(trigger("RimLevel"));
    b.onTriggerEnter(trigger("Basket"));
    EXPECT_EQ(score() - before, playerPoints(4, ShotKind::Rim, false, false));
    EXPECT_FLOAT_EQ(ball()->getComponent<SphereCollider>()->bounciness(), kScoredBallBounciness);
}

TEST_F(BallContacts, CleanShotScoresClean) {
    startMatch();
    lab_->onlyPosition(0, 6);
    Ball& b = *ball()->getComponent<Ball>();
    const int before = score();
    b.onTriggerEnter(trigger("RimLevel"));
    b.onTriggerEnter(trigger("Basket"));
    b.onTriggerEnter(trigger("Basket")); // bouncing in the net counts once
    EXPECT_EQ(score() - before, playerPoints(6, ShotKind::Clean, false, false));
}

TEST_F(BallContacts, BasketEnteredFromBelowDoesNotScore) {
    startMatch();
    Ball& b = *ball()->getComponent<Ball>();
    const int before = score();
    b.onTriggerEnter(trigger("Basket"));
    EXPECT_EQ(score(), before);
    // Rising through the rim's plane does not arm the score either.
    body()->setVelocity(Vec3(0, 3, 0));
    b.onTriggerEnter(trigger("RimLevel"));
    EXPECT_FALSE(b.RimLevel);
}

TEST_F(BallContacts, BallDroppedThroughTheRingScoresOnTheRealPhysics) {
    startMatch();
    lab_->onlyPosition(0, 8);
    Rigidbody* rb = body();
    rb->teleport(throw_physics::kHoopCentre + Vec3(0, 0.8f, 0), rb->rotation());
    rb->setUseGravity(true);
    gm().isShooting = true;
    const int before = score();
    lab_->runSeconds(1.0);
    EXPECT_EQ(score() - before, playerPoints(8, ShotKind::Clean, false, false));
}

TEST_F(BallContacts, FloorContactEndsTheBallAfterItsTimer) {
    startMatch();
    Ref<GameObject> thrown = ball()->ref();
    Rigidbody* rb = body();
    rb->teleport(Vec3(0, 0.5f, 2), rb->rotation());
    rb->setUseGravity(true);
    gm().isShooting = true;
    lab_->runSeconds(0.5);
    EXPECT_TRUE(thrown); // lands, waits AutoDestroyTimer
    lab_->runSeconds(2.0);
    EXPECT_FALSE(thrown);
}

} // namespace
} // namespace swish::test
