#include "match/swipe_trail.hpp"

#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"

#include <cmath>

namespace swish {
namespace {
constexpr float kTrailDepth = 30;
constexpr float kDefaultFov = 60;
} // namespace

void SwipeTrail::start() {
    setShown(false);
}

void SwipeTrail::setShown(bool shown) {
    if (GameObject* trail = knifeTrail.get()) trail->setActive(shown);
}

void SwipeTrail::update() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::getTouch(0);
    if (touch.phase == TouchPhase::Began) setShown(true);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        setShown(false);
        return;
    }
    GameObject* cam = camShow.get();
    GameObject* trail = knifeTrail.get();
    if (!cam || !trail) return;
    trail->transform().setPosition(
        screenPointAt(*cam, Input::toFraction(touch.position), kTrailDepth));
}

Vec3 SwipeTrail::screenPointAt(const GameObject& camera, Vec2 f, float depth) {
    const Camera* lens = camera.getComponent<Camera>();
    const float fov = lens ? lens->fieldOfView : kDefaultFov;
    const Vec2 screen = Input::screenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1;
    const float halfH = std::tan(fov * 0.5f * 3.14159265f / 180.0f) * depth;
    const Transform& t = camera.transform();
    return t.position() + t.forward() * depth + t.up() * ((f.y * 2 - 1) * halfH) +
           t.right() * ((f.x * 2 - 1) * halfH * aspect);
}

} // namespace swish
