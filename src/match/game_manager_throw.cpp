// The player's throw: touch handling, the throw itself, the hoop assist and the ball's body.
// The rest of the match controller is in game_manager.cpp.
#include "match/game_manager.hpp"

#include "content/lesson_content.hpp"
#include "match/ai_player.hpp"
#include "sound/audio_manager.hpp"
#include "match/ball.hpp"
#include "match/camera_position.hpp"
#include "match/hud_names.hpp"
#include "items/item_links.hpp"
#include "match/match_links.hpp"
#include "match/throw_physics.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>
#include <cmath>

namespace swish {
namespace {

using Sfx = AudioManager::SoundEffects;
void play(Sfx effect) {
    AudioManager::PlaySoundEffect(effect);
}

} // namespace

// Turns the given ball into a simulated body. Each call adds a tail child, a collider, a body and
// a Ball, so it must run once per ball, and after rules_ is read because the lesson flag is copied
// from it here.
void GameManager::makeBallPhysical(GameObject& ball) {
    ball.layer = kPlayerBallLayer;
    GameObject& tail = GameObject::create(hud::ballTail, &ball);
    tail.setActive(false);
    auto& sphere = ball.addComponent<SphereCollider>(kBallRadius);
    sphere.setBounciness(kBallBounciness);
    auto& body = ball.addComponent<Rigidbody>();
    body.setMass(kBallMass);
    // With gravity off the ball hangs at its spot until ThrowPlayerBall switches gravity on.
    body.setUseGravity(false);
    body.setVelocity(Vec3(0));
    body.setAngularVelocity(Vec3(0));
    body.setMaxAngularVelocity(throw_physics::kMaxSpin);
    // Continuous detection keeps a fast ball from passing through thin colliders between two
    // physics steps.
    body.setCollisionDetection(CollisionDetection::Continuous);
    ball.addComponent<Ball>().inLesson = rules_.lesson;
}

// Hands the net's cloth the spheres it reacts to. A ball without a SphereCollider is left out, so
// the player's ball must go through makeBallPhysical first; a match without a rival gives a
// shorter list.
void GameManager::wireNet() {
    GameObject* netObj = net.get();
    Cloth* cloth = netObj ? netObj->getComponent<Cloth>() : nullptr;
    if (!cloth) return;
    std::vector<Ref<SphereCollider>> spheres;
    if (GameObject* ball = playerBall_.get())
        if (auto* s = ball->getComponent<SphereCollider>())
            spheres.push_back(s->ref<SphereCollider>());
    if (GameObject* rival = rivalBall_.get())
        if (auto* s = rival->getComponent<SphereCollider>())
            spheres.push_back(s->ref<SphereCollider>());
    cloth->setSphereColliders(std::move(spheres));
    // Pushes the cloth against gravity with a third of its strength: 9.81 down gives 3.27 up.
    cloth->externalAcceleration = -Physics::gravity() / 3.0f;
}

// Needs both the bound slider and the cohort switch; touchHeld dereferences the slider on the
// strength of this check.
bool GameManager::barDrivesThrow() const {
    return hud_.processBar && rules_.core.powerBar;
}

// Drives a swipe from the first finger only, as begin, hold and end. A ball in flight, a finished
// game, a throw already made by this finger or an open tutorial pop-up blocks the swipe.
void GameManager::handleTouch() {
    if (Input::touchCount() == 0) {
        isThrowed = false;
        return;
    }
    const Touch touch = Input::getTouch(0);
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    const bool popUp = matchLinks().tutorialPopUpShown();
    if (!isShooting && !GameOver && !isThrowed && !popUp) {
        const Vec2 p = Input::toFraction(touch.position);
        // A finger already down when the ball became ready starts its swipe where it is now,
        // not from the last touch's start point.
        if (touch.phase == TouchPhase::Began || (!swipeStarted_ && !ended))
            touchBegan(p);
        else if (ended && swipeStarted_)
            touchEnded();
        else if (!ended)
            touchHeld(p);
    }
    // Runs even when the swipe was blocked, so a finger lifted during a flight or pop-up doesn't
    // leave its start point to the next touch.
    if (ended) {
        isThrowed = false; // the next touch may throw again
        swipeStarted_ = false;
    }
}

void GameManager::touchBegan(Vec2 p) {
    swipeStarted_ = true;
    firstPoint = p;
    // The peak is measured per touch, while clickTimer deliberately isn't cleared here.
    powerY = 0;
    if (!autoThrowPending() && !isThrowed) scheduleAutoThrow();
    if (rules_.core.aimLine) {
        showAimLine(true);
        placeAimPoint(aimStart_, p);
        placeAimPoint(aimEnd_, p);
    }
}

void GameManager::touchHeld(Vec2 p) {
    clickTimer += Time::deltaTime();
    secondPoint = p;
    if (barDrivesThrow()) {
        Slider* bar = hud_.processBar.get();
        // Keeps the largest rise, so pulling the finger back down doesn't lower the power: from
        // 0.2 up to 0.6 and back to 0.5 stays at 0.4.
        powerY = std::max(powerY, secondPoint.y - firstPoint.y);
        if (bar->handleRect) {
            // Saved before the slider lets go of it; later frames find handleRect empty and so
            // don't overwrite the saved reference.
            barHandle_ = bar->handleRect;
            bar->handleRect.reset(); // the handle keeps the position's mark
        }
        bar->setValueWithoutNotify(powerY / strangeThrowBall);
        // The offset is 0 at a swipe of exactly strangeThrowBall and grows either side: with 0.55,
        // a swipe of 0.44 fills the bar to 0.8 and one of 0.66 reaches 1.2, both giving 0.2.
        barGradientOffset = std::abs(powerY / strangeThrowBall - 1);
        if (RectTransform* fill = bar->fillRect.get()) fill->gameObject().setActive(true);
    }
    if (rules_.core.aimLine) placeAimPoint(aimEnd_, p);
    // Restarts the count when it was cancelled under a finger that is still down, as on regained
    // focus.
    if (!autoThrowPending()) scheduleAutoThrow();
}

void GameManager::touchEnded() {
    // Held time adds up over short taps: with a 0.1 s limit, a tap of 0.06 s is dropped, but a
    // second one brings the total to 0.12 s and throws.
    if (clickTimer < shootingDelay) {
        // The time stays counted for the next touch; the auto-throw waits for a held finger only.
        cancelAutoThrow();
        return;
    }
    // A hold of 0.5 s sets the fast factor to 0.95, one of 1.5 s the slow factor to 1.1, and one
    // over 2 s neither. An auto-throw skips this step.
    if (rules_.core.swipeDuration) {
        if (clickTimer <= 0.8f)
            m_fastSwipe = 0.95f;
        else if (clickTimer <= 2.0f)
            m_slowSwipe = 1.1f;
    }
    showAimLine(false);
    ThrowPlayerBall(barDrivesThrow());
}

// Overwrites the stored id, so callers check autoThrowPending first; otherwise the earlier routine
// could no longer be cancelled.
void GameManager::scheduleAutoThrow() {
    autoThrow_ = startRoutine(autoThrowAfter(2.0f));
}

void GameManager::cancelAutoThrow() {
    if (autoThrow_ != 0) stopRoutine(autoThrow_);
    autoThrow_ = 0;
}

Routine GameManager::autoThrowAfter(float delay) {
    co_await seconds(delay);
    // Cleared before the throw, because ThrowPlayerBall calls cancelAutoThrow, which would
    // otherwise stop the very routine it is running in.
    autoThrow_ = 0;
    showAimLine(false);
    ThrowPlayerBall(barDrivesThrow());
}

void GameManager::onApplicationFocus(bool focus) {
    if (focus) cancelAutoThrow();
}

void GameManager::onApplicationPause(bool paused) {
    if (paused) matchLinks().saveMatch();
}

void GameManager::showAimLine(bool shown) {
    // The line exists only in the aim-line cohort, so callers may hide it without checking the
    // switch.
    if (GameObject* line = aimLine_.get()) line->setActive(shown);
}

void GameManager::placeAimPoint(const Ref<GameObject>& end, Vec2 fraction) {
    GameObject* point = end.get();
    Canvas* canvas = hud_.canvas.get();
    if (!point || !canvas) return;
    RectTransform::of(*point).setAnchoredPosition(canvas->screenToCanvas(fraction));
}

void GameManager::slideLuckPanel() {
    GameObject* panel = hud_.luckPanel.get();
    if (!panel) return; // the screen's binding has said so
    Tweens::anchorPosX(RectTransform::of(*panel), -200, 0.5f).setEase(Ease::InOutBack);
}

// Whole-number totals go into the returned term, while the fields get hundredths: a total of 35
// becomes 0.35. The precision stored here is what magniteToBasket later uses in flight.
float GameManager::calculatePrecition() {
    throw_physics::Characteristics c;
    auto total = [](int type) {
        return static_cast<int>(itemLinks().characteristicTotal(type));
    };
    c.precision = total(0);
    c.accuracy = total(1);
    c.rangedAcc = total(2);
    c.speed = total(4);
    precision = static_cast<float>(c.precision) / 100.0f;
    accuracy = static_cast<float>(c.accuracy) / 100.0f;
    rangedAcc = static_cast<float>(c.rangedAcc) / 100.0f;
    speed = static_cast<float>(c.speed) / 100.0f;
    const GameObject* ball = playerBall_.get();
    // Depth comes from the ball itself, with the last stored position as the fallback when there
    // is no ball.
    const float z = ball ? ball->transform().position().z : currentBallPos.z;
    return throw_physics::characteristicTerm(c, z);
}

void GameManager::ThrowPlayerBall(bool isNeedProcessBar) {
    if (timeLeft <= 0) return;
    isThrowed = true;
    cancelAutoThrow();
    const Vec2 p = Input::toFraction(Input::mousePosition());
    secondPoint = p;
    GameObject* ball = playerBall_.get();
    Rigidbody* body = ball ? ball->getComponent<Rigidbody>() : nullptr;

    throw_physics::SwipeContext ctx;
    ctx.firstPoint = firstPoint;
    ctx.powerY = powerY;
    ctx.useBar = isNeedProcessBar;
    ctx.tutorial = rules_.lesson;
    if (rules_.lesson) {
        const LessonRules& lesson = lessonRules();
        ctx.lessonSwipe = {lesson.naturalSwipe, lesson.easedSwipe, lesson.swipeGain,
                           lesson.easedFrom, lesson.easedTo};
    }
    ctx.distanceToBasket = distanceToBasket;
    ctx.fastSwipe = m_fastSwipe;
    ctx.slowSwipe = m_slowSwipe;
    ctx.reducedSpin = rules_.core.reducedSpin;
    // The characteristic term is read only for a real throw; it does not change the swipe.
    ctx.precisionTerm = calculatePrecition();
    const throw_physics::SwipeThrow t = throw_physics::swipeThrow(ctx, p);
    arc = t.arc;
    SwipeDirection = t.direction;

    if (t.throws && body) {
        body->setUseGravity(true);
        body->setVelocity(Vec3(0));
        body->addRelativeForce(t.localForce, ForceMode::Force);
        body->setMaxAngularVelocity(throw_physics::kMaxSpin);
        body->addRelativeTorque(Vec3(t.spin, 0, 0), ForceMode::VelocityChange);
        clickTimer = 0;
        m_slowSwipe = m_fastSwipe = 1;
        isShooting = true;
        play(BoardColisionReward ? Sfx::Firer : Sfx::Shoot);
        if (GameObject* cam = mainCamera_.get())
            if (auto* follower = cam->getComponent<CameraPosition>()) follower->StartMoving();
        if (rules_.lesson) matchLinks().moveBall(true);
    }
    slideLuckPanel();
}

void GameManager::fixedUpdate() {
    if (isShooting && !GameOver) magniteToBasket();
}

void GameManager::magniteToBasket() {
    if (magnite) return;
    GameObject* ball = playerBall_.get();
    Rigidbody* body = ball ? ball->getComponent<Rigidbody>() : nullptr;
    if (!body) return;
    // The lesson's own assist helps a new player; gear that pulls harder still counts.
    const float pull =
        rules_.lesson ? std::max(precision, lessonRules().assistPrecision) : precision;
    const throw_physics::AssistStep s = throw_physics::hoopAssist(body->position(), pull, ballTime);
    if (s.finish) {
        body->setDrag(0);
        magnite = true;
        return;
    }
    if (!s.pull) return;
    body->addForce(s.force, ForceMode::Force);
    body->setDrag(s.drag);
}

// Passes gravity as a positive length, so the solver gets its strength but not its direction.
Vec3 GameManager::calculateBestThrowSpeed(Vec3 origin, Vec3 target, float timeToTarget) {
    return throw_physics::bestThrowSpeed(origin, target, timeToTarget,
                                         glm::length(Physics::gravity()));
}

} // namespace swish
