#pragma once
#include "platform/core/transform.hpp"

namespace swish {

// The arithmetic of a throw, apart from the components that apply it, so the match, the rival,
// the balance simulator and the tests all use the same numbers.
namespace throw_physics {

// The hoop's centre on every court; the assist pulls toward it.
inline constexpr Vec3 kHoopCentre{0.0f, 3.3f, 12.25f};

inline constexpr float kShootingForce = 800;    // base force of a throw
inline constexpr float kFullPowerSwipe = 0.55f; // swipe length counted as full power
inline constexpr float kLongSwipe = 0.7f;       // above it the forward force grows by 1.35
inline constexpr float kLongSwipeFactor = 1.35f;
inline constexpr float kShortSwipe = 0.15f;   // at or below it a swipe throws straight
inline constexpr float kNoThrowSwipe = 0.01f; // at or below it nothing is thrown
inline constexpr float kLongShotZ = 4;        // RangedAcc replaces Accuracy from here
inline constexpr float kMaxSpin = 24;

// Summed integer characteristic totals of the equipped gear.
struct Characteristics {
    int precision = 0;
    int accuracy = 0;
    int rangedAcc = 0;
    int speed = 0;
};

// The characteristic term added to every throw: (speed + precision + A) x 1.1, the totals taken
// per hundred, A = RangedAcc for a ball standing at z exactly 4 and Accuracy elsewhere.
float characteristicTerm(const Characteristics& c, float ballZ);

// The lesson's forgiving swipe: within [from, to] a length v throws like `eased` + (v - `natural`)
// x `gain`, so the flicks a new player makes land near the one length that scores; beyond that
// range every bit more or less counts in full again, so a flick far too short or too long still
// misses and the lesson can say so. The identity by default.
struct LessonSwipe {
    float natural = 0;
    float eased = 0;
    float gain = 1;
    float from = 0, to = 1;
};
float easedSwipe(float v, const LessonSwipe& ease);

// Everything one release of the finger needs besides the finger itself.
struct SwipeContext {
    Vec2 firstPoint{0};      // where the touch began, screen fractions
    float powerY = 0;        // largest upward swipe of the touch (power bar)
    bool useBar = false;     // the power bar drives the throw
    bool tutorial = false;   // the tutorial's gentler depth term
    LessonSwipe lessonSwipe; // applied with the tutorial's depth term only
    float distanceToBasket = 0;
    float precisionTerm = 0; // characteristicTerm of the gear
    float fastSwipe = 1;     // swipe-duration modifiers (1 = none)
    float slowSwipe = 1;
    bool reducedSpin = false; // the swipe-duration cohort spins by the throw's strength
};

// One throw as the finger made it: a force in the ball's own frame (x sideways, y up, z forward
// toward the basket) applied for one physics step, and a spin about the sideways axis.
struct SwipeThrow {
    float v = 0;         // vertical swipe (as the lesson eases it)
    float h = 0;         // lateral swipe (already divided by 50, zeroed for short swipes)
    float arc = 0;       // the depth term
    Vec2 direction{0};   // (h, v) normalised
    bool throws = false; // false for a swipe that does not go up
    Vec3 localForce{0};
    float spin = 0;
};

SwipeThrow swipeThrow(const SwipeContext& ctx, Vec2 fingerNow);

// The launch velocity that carries a body from `origin` to `target` in `t` seconds under a
// gravity of length `gravity`.
Vec3 bestThrowSpeed(Vec3 origin, Vec3 target, float t, float gravity);

// One physics step of the pull toward the hoop.
struct AssistStep {
    bool finish = false; // the assist ends for this ball (drag back to 0)
    bool pull = false;   // a force and a drag apply this step
    Vec3 force{0};
    float drag = 0;
};

inline constexpr float kAssistRadius = 0.5f;
AssistStep hoopAssist(Vec3 ball, float precision, float ballTime);

} // namespace throw_physics
} // namespace swish
