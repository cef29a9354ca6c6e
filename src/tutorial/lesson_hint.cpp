#include "tutorial/lesson_hint.hpp"

#include "content/lesson_content.hpp"
#include "match/throw_physics.hpp"
#include "platform/core/game_object.hpp"

#include <cmath>

namespace swish {
namespace {

// Below the rim's plane by more than this the ball has passed the basket volume.
constexpr float kPastTheBasket = 0.5f;

} // namespace

MissHint missHintFor(Vec3 at, Vec3 hoop, bool hitTheBoard) {
    const float side = at.x - hoop.x, depth = at.z - hoop.z;
    if (std::abs(side) > std::abs(depth)) return MissHint::Straighter;
    return depth < 0 && !hitTheBoard ? MissHint::Harder : MissHint::Softer;
}

const std::string& missHintText(MissHint hint, const LessonRules& rules) {
    switch (hint) {
    case MissHint::Harder:
        return rules.hintHarder;
    case MissHint::Softer:
        return rules.hintSofter;
    case MissHint::Straighter:
        break;
    }
    return rules.hintStraighter;
}

void ShotWatch::watch(GameObject& ball) {
    ball_ = ball.ref();
    watching_ = true;
    lastY_ = ball.transform().position().y;
    cameDown_.reset();
}

bool ShotWatch::over() {
    if (!watching_) return false;
    const GameObject* ball = ball_.get();
    if (!ball) {
        watching_ = false;
        return true;
    }
    const Vec3 p = ball->transform().position();
    const float rim = throw_physics::kHoopCentre.y;
    if (!cameDown_ && lastY_ >= rim && p.y < rim) cameDown_ = p;
    lastY_ = p.y;
    if (cameDown_ && p.y < rim - kPastTheBasket) {
        watching_ = false;
        return true;
    }
    return false;
}

} // namespace swish
