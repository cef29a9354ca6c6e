#include "tutorial/lesson_hand.hpp"

#include "match/game_manager.hpp"
#include "match/hud_names.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

#include <cmath>

namespace swish {
namespace {

// The hand picture's fingertip, from its centre, in shares of its size (x right, y up).
constexpr Vec2 kFingertip{-0.04f, 0.46f};

Canvas* canvasAbove(GameObject& obj) {
    for (GameObject* o = &obj; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

} // namespace

std::optional<Vec2> LessonHand::waitingBallOnScreen() {
    const GameManager* gm = GameManager::instance();
    const GameObject* ball = gm ? gm->playerBall() : nullptr;
    const GameObject* camera = GameObject::find(hud::mainCamera);
    const Vec2 screen = Canvas::screenSize();
    if (!ball || !camera || screen.y <= 0) return std::nullopt;
    return worldToScreenFraction(*camera, ball->transform().position(), screen.x / screen.y);
}

Vec2 LessonHand::fingertipAt(Vec2 ball, double seconds) const {
    const double loop = moveSeconds + 2.0 * holdSeconds;
    const double t = std::fmod(seconds, loop) - holdSeconds;
    float share = t <= 0 ? 0.0f : t >= moveSeconds ? 1.0f : float(t / moveSeconds);
    share = 1.0f - (1.0f - share) * (1.0f - share); // a flick slows toward its end
    return ball + Vec2(0, swipe * share);
}

void LessonHand::update() {
    clock_ += Time::unscaledDeltaTime();
    const auto ball = waitingBallOnScreen();
    Canvas* canvas = canvasAbove(gameObject());
    auto* rt = gameObject().getComponent<RectTransform>();
    Image* picture = gameObject().getComponent<Image>();
    const bool placed = ball && canvas && rt;
    if (picture) picture->setEnabled(placed);
    if (!placed) return;
    // The hand's parent fills the canvas, its anchors at the middle.
    const Vec2 tip = canvas->screenToCanvas(fingertipAt(*ball, clock_)) - canvas->size() * 0.5f;
    rt->setAnchoredPosition(tip - kFingertip * rt->size());
}

} // namespace swish
