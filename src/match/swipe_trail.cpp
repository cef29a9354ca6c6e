#include "match/swipe_trail.hpp"

#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/trail_renderer.hpp"

#include <cmath>

namespace swish {
namespace {
constexpr float kTrailDepth = 30;
constexpr float kDefaultFov = 60;

// The stroke's look, at kTrailDepth in front of a 60 degree camera (where the screen is about
// 35 units high): a line about a sixtieth of the screen wide at the finger, gone 0.3 s after the
// finger passed, so a quick flick shows whole.
constexpr float kLineWidth = 0.6f;
constexpr float kLineSeconds = 0.3f;
constexpr float kPointSpacing = 0.1f;
constexpr Color kLineColor{1, 1, 1, 0.85f};

void giveStrokeLook(TrailRenderer& line) {
    line.width = kLineWidth;
    line.time = kLineSeconds;
    line.minVertexDistance = kPointSpacing;
    line.material.color = kLineColor;
    line.material.overlay = true; // over the court, the hoop and the ball
}

} // namespace

void SwipeTrail::start() {
    if (GameObject* trail = knifeTrail.get(); trail && !trail->getComponent<TrailRenderer>())
        giveStrokeLook(trail->addComponent<TrailRenderer>());
    setShown(false);
}

void SwipeTrail::setShown(bool shown) {
    if (GameObject* trail = knifeTrail.get()) trail->setActive(shown);
}

TrailRenderer* SwipeTrail::line() const {
    GameObject* trail = knifeTrail.get();
    return trail ? trail->getComponent<TrailRenderer>() : nullptr;
}

void SwipeTrail::follow(Vec2 screenPoint) {
    GameObject* cam = camShow.get();
    GameObject* trail = knifeTrail.get();
    if (!cam || !trail) return;
    trail->transform().setPosition(
        screenPointAt(*cam, Input::toFraction(screenPoint), kTrailDepth));
}

void SwipeTrail::update() {
    TrailRenderer* stroke = line();
    if (Input::touchCount() == 0) {
        // The finger is up: what is left of the line fades, then the trail goes.
        if (GameObject* trail = knifeTrail.get();
            trail && trail->activeSelf() && (!stroke || stroke->empty()))
            setShown(false);
        return;
    }
    const Touch touch = Input::getTouch(0);
    if (touch.phase == TouchPhase::Began) {
        // A new stroke starts where the finger is, not where the last one ended.
        follow(touch.position);
        if (stroke) {
            stroke->clear();
            stroke->emitting = true;
        }
        setShown(true);
        return;
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        if (stroke) stroke->emitting = false;
        else setShown(false);
        return;
    }
    follow(touch.position);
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
