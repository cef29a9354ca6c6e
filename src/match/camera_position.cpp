/*
 * Moves the match camera on each fixed step in one of two modes: behind the ball, or easing toward
 * the end point after StartMoving. Both then turn it to the basket, and follow or ResetCamera
 * returns it to the first mode.
 */
#include "match/camera_position.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

#include <algorithm>

namespace swish {

void CameraPosition::awake() {
    claimInstance();
}

void CameraPosition::follow(GameObject& newBall) {
    ball = newBall.ref();
    ResetCamera();
}

void CameraPosition::ResetCamera() {
    isMoving = false;
    standBehindBall();
    lookAtBasket();
}

void CameraPosition::StartMoving() {
    isMoving = true;
}

void CameraPosition::fixedUpdate() {
    // Paced by the smoothed frame time, not the fixed step, so one long frame does not jerk it.
    if (isMoving) {
        // The share of the remaining way covered now: 0.02 s at lerpTime 1 covers 2 %. The clamp
        // prevents overshooting.
        const float k = std::clamp(Time::smoothDeltaTime() * lerpTime, 0.0f, 1.0f);
        const Vec3 from = transform().position();
        transform().setPosition(from + (CameraEndPoint - from) * k);
    } else {
        standBehindBall();
    }
    lookAtBasket();
}

void CameraPosition::standBehindBall() {
    GameObject* b = ball.get();
    if (!b) return;
    const Vec3 p = b->transform().position();
    Vec3 facing = b->transform().forward();
    facing.y = 0;
    const float len = glm::length(facing);
    // A ball facing straight up or down has no level direction to normalise, so +z stands in.
    facing = len > 1e-5f ? facing / len : Vec3(0, 0, 1);
    transform().setPosition(Vec3(p.x, cameraHeight, p.z) - facing * backDistance);
}

void CameraPosition::lookAtBasket() {
    GameObject* target = basket.get();
    if (!target) return;
    transform().lookAt(target->transform().position() - Vec3(0, 0.5f, 0));
}

} // namespace swish
