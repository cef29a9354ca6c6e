#include "platform/ui/ease.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace swish {
namespace {

struct EaseCase {
    Ease ease;
    float atHalf; // from the curve's closed form at t = 0.5
};

// Taken from the library's own default, so the Back rows follow a change of that constant. At one
// half, InBack reduces to (1 − s) / 8, which is negative once s is above 1.
const float kS = kDefaultOvershoot;

// Each row carries its own curve, so row order does not matter. OutBounce at 0.5 falls in the arc
// centred on 1.5/2.75: 7.5625 · 0.04545² + 0.75 = 0.765625, and InBounce is the remainder,
// 0.234375.
const std::vector<EaseCase> kCases = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 1 - std::sqrt(2.0f) / 2},
    {Ease::OutSine, std::sqrt(2.0f) / 2},
    {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 1.0f / 16},
    {Ease::OutQuart, 15.0f / 16},
    {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 1.0f / 32},
    {Ease::OutQuint, 31.0f / 32},
    {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 1.0f / 32}, // 2^(10·0.5 − 10)
    {Ease::OutExpo, 1 - 1.0f / 32},
    {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 1 - std::sqrt(0.75f)},
    {Ease::OutCirc, std::sqrt(0.75f)},
    {Ease::InOutCirc, 0.5f},
    {Ease::InBack, (kS + 1) / 8 - kS / 4}, // c3·t³ − s·t²
    {Ease::OutBack, 1 - (kS + 1) / 8 + kS / 4},
    {Ease::InOutBack, 0.5f},
    {Ease::InElastic, -1.0f / 64}, // −2^−5 · sin(−23π/6) = −2^−5 · ½
    {Ease::OutElastic, 1 + 1.0f / 64},
    {Ease::InOutElastic, 0.5f},
    {Ease::InBounce, 1 - (7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f)},
    {Ease::OutBounce, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
    {Ease::InOutBounce, 0.5f},
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndMatchesItsFormulaHalfway) {
    // Relies on InOutBounce being the last enumerator. A curve added after it also needs this
    // bound and the one in the name test moved.
    ASSERT_EQ(kCases.size(), std::size_t(Ease::InOutBounce) + 1) << "a curve has no case";
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        EXPECT_NEAR(evaluateEase(c.ease, 0), 0, 1e-5);
        EXPECT_NEAR(evaluateEase(c.ease, 1), 1, 1e-5);
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.atHalf, 1e-5);
    }
}

TEST(Ease, ProgressOutsideTheUnitRangeIsClamped) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        // Without clamping, InQuad would give 0.25 here and 2.25 at 1.5.
        EXPECT_NEAR(evaluateEase(c.ease, -0.5f), 0, 1e-5);
        EXPECT_NEAR(evaluateEase(c.ease, 1.5f), 1, 1e-5);
    }
}

// An "in" curve is its "out" curve turned half a turn; an in-out curve runs the "in" curve at
// double speed for its first half. A sign or constant slip in one formula breaks these.
TEST(Ease, InOutAndInOutFormsAgreeAcrossEachFamily) {
    struct Family {
        Ease in, out, inOut;
        // False for Back and Elastic, whose in-out forms are checked only for symmetry about the
        // midpoint.
        bool inOutIsHalfSpeedIn;
    };
    const std::vector<Family> families = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(std::string(easeName(f.in)));
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            // For InQuad at 0.3: 0.09 on the left, and 1 − OutQuad(0.7) = 1 − 0.91 on the right.
            EXPECT_NEAR(evaluateEase(f.in, t), 1 - evaluateEase(f.out, 1 - t), 1e-5) << t;
            // Keeps h below 0.5, in the first half of the in-out curve, so 1 − h lands in the
            // second.
            const float h = t / 2;
            if (f.inOutIsHalfSpeedIn) {
                EXPECT_NEAR(evaluateEase(f.inOut, h), evaluateEase(f.in, t) / 2, 1e-5) << h;
            }
            EXPECT_NEAR(evaluateEase(f.inOut, 1 - h), 1 - evaluateEase(f.inOut, h), 1e-5) << h;
        }
    }
}

TEST(Ease, BackOvershootIsAdjustable) {
    // With no overshoot the quadratic term vanishes and the cubic remains: both sides are 0.875.
    EXPECT_NEAR(evaluateEase(Ease::OutBack, 0.5f, 0), evaluateEase(Ease::OutCubic, 0.5f), 1e-6);
    // OutBack at 0.7 is 0.973 + 0.063·s, so it rises with the overshoot and reaches 1.162 at 3.
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f, 3), evaluateEase(Ease::OutBack, 0.7f) + 1e-3f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    // The cast needs enumerators that run from 0 without gaps.
    for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
        const Ease e = Ease(i);
        ASSERT_EQ(easeFromName(easeName(e)), e) << easeName(e);
    }
    EXPECT_EQ(easeFromName("OutBack"), Ease::OutBack);
    // Lookup is case-sensitive.
    EXPECT_FALSE(easeFromName("outback"));
    EXPECT_FALSE(easeFromName("Flash"));
    EXPECT_FALSE(easeFromName(""));
}

} // namespace
} // namespace swish
