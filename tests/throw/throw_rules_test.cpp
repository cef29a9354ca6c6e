#include "match/throw_physics.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace swish::test {
namespace {

using namespace throw_physics;

// ---- the characteristic term ----------------------------------------------------------------

struct TermCase {
    // Filled by position: the second value is the one used near the hoop and the third the one
    // used from afar, while the first and fourth count at both distances.
    Characteristics c;
    float z;
    float aimTotal; // the characteristic the position should use
};

class CharacteristicTerm : public ::testing::TestWithParam<TermCase> {};

TEST_P(CharacteristicTerm, LongShotsUseRangedAccAndOthersAccuracy) {
    const TermCase& t = GetParam();
    const float expected =
        (float(t.c.speed) / 100 + float(t.c.precision) / 100 + t.aimTotal / 100) * 1.1f;
    EXPECT_NEAR(characteristicTerm(t.c, t.z), expected, 1e-6f);
}

// At z = 4 the first row gives (10 + 40 + 30) / 100 * 1.1 = 0.88, and at z = 6 the second gives
// 0.77. The row at 4.5 pins the limit: that position already counts as near. The rows with a
// single 55 show that the unused characteristic adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Totals, CharacteristicTerm,
    ::testing::Values(TermCase{{10, 20, 30, 40}, 4, 30}, TermCase{{10, 20, 30, 40}, 6, 20},
                      TermCase{{10, 20, 30, 40}, 4.5f, 20}, TermCase{{0, 0, 55, 0}, 4, 55},
                      TermCase{{0, 55, 0, 0}, 4, 0}, TermCase{{7, 0, 0, 3}, 8, 0}));

// ---- the swipe ------------------------------------------------------------------------------

SwipeContext atDistance(float d) {
    // Swipes start at a height of 0.2, so the tests below write the finger's height as 0.2 plus
    // the length of the swipe.
    SwipeContext ctx;
    ctx.firstPoint = {0.5f, 0.2f};
    ctx.distanceToBasket = d;
    return ctx;
}

// The least upward travel that throws lies between 0.009 and 0.02 of the screen's height.
TEST(Swipe, DownOrFlatSwipeThrowsNothing) {
    for (float dy : {-0.3f, 0.0f, 0.009f}) {
        const SwipeThrow t = swipeThrow(atDistance(8), {0.5f, 0.2f + dy});
        EXPECT_FALSE(t.throws) << dy;
    }
    EXPECT_TRUE(swipeThrow(atDistance(8), {0.5f, 0.22f}).throws);
}

// Both swipes go 0.4 sideways and differ just in height, on either side of 0.15. The shorter loses
// its sideways part entirely; the longer keeps 0.4 / 50 = 0.008.
TEST(Swipe, ShortSwipeThrowsStraightAndLongKeepsItsSideways) {
    const SwipeThrow shortOne = swipeThrow(atDistance(8), {0.9f, 0.2f + 0.149f});
    EXPECT_EQ(shortOne.h, 0);
    EXPECT_EQ(shortOne.localForce.x, 0);
    const SwipeThrow longOne = swipeThrow(atDistance(8), {0.9f, 0.2f + 0.151f});
    EXPECT_NEAR(longOne.h, 0.4f / 50, 1e-6f);
    EXPECT_GT(longOne.localForce.x, 0);
}

// Here arc = 0.45 * 57 / 0.55 + 8.25 * 4, about 79.6, and the forward force is that times the
// distance, about 657. The upward force stays at 800 whatever the depth.
TEST(Swipe, StraightSwipeForceFollowsTheDepthTerm) {
    const float d = 8.25f, v = 0.45f;
    const SwipeThrow t = swipeThrow(atDistance(d), {0.5f, 0.2f + v});
    const float arc = v * 57 / 0.55f + d * 4;
    EXPECT_NEAR(t.arc, arc, 1e-3f);
    EXPECT_NEAR(t.localForce.y, 800, 1e-3f);
    EXPECT_NEAR(t.localForce.z, arc * d, 1e-2f);
    EXPECT_EQ(t.spin, 10);
}

// The tutorial's term is 0.5 * 70 / 0.8 + 6 * 4 = 67.75.
TEST(Swipe, TutorialDepthTermIsSmallerForTheSameSwipe) {
    SwipeContext tutorial = atDistance(6);
    tutorial.tutorial = true;
    const Vec2 finger{0.5f, 0.7f};
    EXPECT_NEAR(swipeThrow(tutorial, finger).arc, 0.5f * 70 / 0.8f + 24, 1e-3f);
    EXPECT_LT(swipeThrow(tutorial, finger).arc, swipeThrow(atDistance(6), finger).arc);
}

// The lesson keeps a tenth of the difference from 0.55 inside 0.3..0.8 and all of it beyond.
TEST(Swipe, TheLessonEasesItsNaturalFlicksTowardOneLengthAndCountsTheRestInFull) {
    const LessonSwipe ease{0.55f, 0.65f, 0.1f, 0.3f, 0.8f};
    struct Case {
        float v, eased;
    };
    for (const Case c : {Case{0.55f, 0.65f}, Case{0.35f, 0.63f}, Case{0.70f, 0.665f},
                         Case{0.30f, 0.625f}, Case{0.10f, 0.425f}, Case{0.95f, 0.825f}}) {
        EXPECT_NEAR(easedSwipe(c.v, ease), c.eased, 1e-5f) << c.v;
        SwipeContext lesson = atDistance(6);
        lesson.tutorial = true;
        lesson.lessonSwipe = ease;
        EXPECT_NEAR(swipeThrow(lesson, {0.5f, 0.2f + c.v}).v, c.eased, 1e-5f) << c.v;
    }
    // The career's throw is never eased, and the default easing changes nothing.
    SwipeContext career = atDistance(6);
    career.lessonSwipe = ease;
    EXPECT_NEAR(swipeThrow(career, {0.5f, 0.6f}).v, 0.4f, 1e-5f);
    for (float v : {0.05f, 0.4f, 0.9f}) EXPECT_NEAR(easedSwipe(v, LessonSwipe{}), v, 1e-6f);
    // A swipe too short to throw stays one.
    SwipeContext lesson = atDistance(6);
    lesson.tutorial = true;
    lesson.lessonSwipe = ease;
    EXPECT_FALSE(swipeThrow(lesson, {0.5f, 0.205f}).throws);
}

// Dividing the forward force by arc and distance leaves the bare multiplier: 1 up to a swipe of
// 0.7, and 1.35 beyond it.
TEST(Swipe, LongSwipeOrFastSwipePushesForwardHarderAndSpinsLessInTheDurationCohort) {
    const SwipeThrow below = swipeThrow(atDistance(4), {0.5f, 0.2f + 0.7f});
    const SwipeThrow above = swipeThrow(atDistance(4), {0.5f, 0.2f + 0.71f});
    EXPECT_NEAR(above.localForce.z / (above.arc * 4), 1.35f, 1e-4f);
    EXPECT_NEAR(below.localForce.z / (below.arc * 4), 1.0f, 1e-4f);

    // This swipe is just 0.4 long, so the 1.35 can come from its speed alone. The upward force
    // drops to 0.95 * 800 = 760, and the reduced spin is 760 / 150 / 2.5, about 2.03.
    SwipeContext fast = atDistance(4);
    fast.fastSwipe = 0.95f;
    fast.reducedSpin = true;
    const SwipeThrow t = swipeThrow(fast, {0.5f, 0.6f});
    EXPECT_NEAR(t.localForce.y, 0.95f * 800, 1e-3f);
    EXPECT_NEAR(t.localForce.z / (t.arc * 4), 1.35f, 1e-4f);
    EXPECT_NEAR(t.spin, 0.95f * 800 / 150 / 2.5f, 1e-4f);
}

// The release point is 0.1 below the start, which would throw nothing without the bar; the stored
// powerY takes the place of the finger's height.
TEST(Swipe, PowerBarSwipeUsesTheLargestUpwardSwipe) {
    SwipeContext ctx = atDistance(6);
    ctx.useBar = true;
    ctx.powerY = 0.5f;
    // The finger came back down before the release: the bar still throws.
    const SwipeThrow t = swipeThrow(ctx, {0.5f, 0.1f});
    EXPECT_TRUE(t.throws);
    EXPECT_FLOAT_EQ(t.v, 0.5f);
}

// ---- launch velocity ------------------------------------------------------------------------

struct LaunchCase {
    Vec3 origin, target;
    float t;
};

class BestThrowSpeed : public ::testing::TestWithParam<LaunchCase> {};

// The velocity itself isn't compared: the flight is worked out from it and must end at the target.
// For the first row v.z = 4.4 / 1.2, about 3.67, and v.y = (2.45 + 0.5 * 9.81 * 1.44) / 1.2, about
// 7.93. Gravity is passed as a positive number.
TEST_P(BestThrowSpeed, CarriesTheBodyToTheTargetInTheGivenTime) {
    const LaunchCase& c = GetParam();
    const float g = 9.81f;
    const Vec3 v = bestThrowSpeed(c.origin, c.target, c.t, g);
    const Vec3 at = c.origin + v * c.t + Vec3(0, -0.5f * g * c.t * c.t, 0);
    EXPECT_NEAR(glm::length(at - c.target), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Throws, BestThrowSpeed,
    ::testing::Values(LaunchCase{{0, 1, 8}, {0, 3.45f, 12.4f}, 1.2f},
                      LaunchCase{{-2, 1, 6}, {0.1f, 3.2f, 12.3f}, 1.5f},
                      LaunchCase{{2, 1, 4}, {0, 3.3f, 12.25f}, 1.0f},
                      LaunchCase{{0, 1, 12.25f}, {0, 3.3f, 12.25f}, 1.0f})); // straight up

// ---- the hoop assist ------------------------------------------------------------------------

struct AssistCase {
    Vec3 offset; // ball minus hoop centre
    float precision;
    float ballTime;
    // `finish` marks a ball the assist is done with, which gets no more force in these rows.
    bool finish, pulls;
};

class HoopAssist : public ::testing::TestWithParam<AssistCase> {};

// The pull is a spring toward the centre, weakened to 0.3 vertically so that it steers more than
// it lifts. With offset (0.3, 0.2, 0) and precision 0.6 the force is (-18, -3.6, 0) and the drag
// 2.1.
TEST_P(HoopAssist, PullsOnlyCloseToTheHoopAndByPrecision) {
    const AssistCase& c = GetParam();
    const AssistStep s = hoopAssist(kHoopCentre + c.offset, c.precision, c.ballTime);
    EXPECT_EQ(s.finish, c.finish);
    const bool pulled = glm::length(s.force) > 0;
    EXPECT_EQ(pulled, c.pulls);
    if (pulled) {
        const Vec3 expected = -c.offset * 100.0f * c.precision * Vec3(1, 0.3f, 1);
        EXPECT_NEAR(glm::length(s.force - expected), 0, 1e-3f);
        EXPECT_NEAR(s.drag, 3.5f * c.precision, 1e-6f);
    }
}

// The reach ends between 0.49 and 0.51. The last two rows share one place 0.45 under the centre:
// at a ball time of 0.5 the assist is finished, at 1.5 it still pulls.
INSTANTIATE_TEST_SUITE_P(Positions, HoopAssist,
                         ::testing::Values(AssistCase{{0.3f, 0.2f, 0}, 0.6f, 1.5f, false, true},
                                           AssistCase{{0, 0, 0.49f}, 0.6f, 1.5f, false, true},
                                           AssistCase{{0, 0, 0.51f}, 0.6f, 1.5f, false, false},
                                           AssistCase{{0.3f, 0.2f, 0}, 0.0f, 1.5f, false, false},
                                           AssistCase{{0.05f, 0, 0}, 0.6f, 1.5f, true, false},
                                           AssistCase{{0, -0.45f, 0}, 0.6f, 0.5f, true, false},
                                           AssistCase{{0, -0.45f, 0}, 0.6f, 1.5f, false, true}));

} // namespace
} // namespace swish::test
