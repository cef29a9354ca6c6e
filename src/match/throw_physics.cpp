#include "match/throw_physics.hpp"

#include <algorithm>
#include <cmath>

namespace swish::throw_physics {

float characteristicTerm(const Characteristics& c, float ballZ) {
    const float precision = static_cast<float>(c.precision) / 100.0f;
    const float accuracy = static_cast<float>(c.accuracy) / 100.0f;
    const float rangedAcc = static_cast<float>(c.rangedAcc) / 100.0f;
    const float speed = static_cast<float>(c.speed) / 100.0f;
    const float aim = ballZ == kLongShotZ ? rangedAcc : accuracy;
    // Totals of speed 10, precision 20 and accuracy 30 give (0.1 + 0.2 + 0.3) x 1.1 = 0.66.
    return (speed + precision + aim) * 1.1f;
}

float easedSwipe(float v, const LessonSwipe& ease) {
    const float inside = std::clamp(v, ease.from, ease.to);
    return ease.eased + (inside - ease.natural) * ease.gain + (v - inside);
}

SwipeThrow swipeThrow(const SwipeContext& ctx, Vec2 p) {
    SwipeThrow t;
    t.v = ctx.useBar ? ctx.powerY : p.y - ctx.firstPoint.y;
    // A swipe too short to throw stays one; every other length is eased before it is read.
    if (ctx.tutorial && t.v > kNoThrowSwipe) t.v = easedSwipe(t.v, ctx.lessonSwipe);
    t.h = (p.x - ctx.firstPoint.x) / 50.0f;
    if (t.v <= kShortSwipe && std::abs(t.h) >= 0.001f) t.h = 0;
    const float k = ctx.tutorial ? 70.0f : 57.0f;
    const float s = ctx.tutorial ? 0.8f : kFullPowerSwipe;
    t.arc = t.v * k / s + ctx.distanceToBasket * 4.0f;
    const float len = std::sqrt(t.h * t.h + t.v * t.v);
    t.direction = len > 0 ? Vec2(t.h, t.v) / len : Vec2(0);
    t.throws = t.v > kNoThrowSwipe;
    if (!t.throws) return t;

    const bool strong = t.v > kLongSwipe || ctx.fastSwipe != 1.0f;
    const float d = strong ? kLongSwipeFactor : 1.0f;
    const float P = ctx.precisionTerm;
    const float up = ctx.fastSwipe * t.direction.y * (kShootingForce + 0.5f * P);
    t.localForce = Vec3((d * kShootingForce + P) * t.direction.x, up,
                        d * t.arc * ctx.distanceToBasket + P * ctx.slowSwipe);
    t.spin = 10;
    if (ctx.reducedSpin) t.spin = up / 150.0f / (strong ? 2.5f : 1.0f);
    return t;
}

Vec3 bestThrowSpeed(Vec3 origin, Vec3 target, float t, float gravity) {
    const Vec3 delta = target - origin;
    const Vec2 flat(delta.x, delta.z);
    const float flatLength = std::sqrt(flat.x * flat.x + flat.y * flat.y);
    Vec3 v(0);
    // A target straight above or below has no flat direction, and dividing by its zero length is
    // avoided.
    if (flatLength > 0) {
        const Vec2 dir = flat / flatLength;
        v.x = dir.x * flatLength / t;
        v.z = dir.y * flatLength / t;
    }
    // Makes up for the fall during flight: a rise of 1 in 1 s under gravity 10 needs 1 + 5 = 6.
    v.y = delta.y / t + gravity * 0.5f * t;
    return v;
}

AssistStep hoopAssist(Vec3 ball, float precision, float ballTime) {
    AssistStep s;
    const Vec3 toHoop = kHoopCentre - ball;
    const float dist = std::sqrt(glm::dot(toHoop, toHoop));
    // The second test ends the assist for a ball below height 2.9 while ballTime is under 1.
    if (dist < 0.1f || (ball.y < kHoopCentre.y - 0.4f && ballTime < 1)) {
        s.finish = true;
        return s;
    }
    if (dist >= kAssistRadius) return s;
    s.pull = true;
    s.force = toHoop * 100.0f * precision;
    s.force.y *= 0.3f;
    s.drag = 3.5f * precision;
    return s;
}

} // namespace swish::throw_physics
