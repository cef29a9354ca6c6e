#pragma once
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

#include <optional>

namespace swish {

class GameObject;

// The lesson's hand shows the flick that scores: its fingertip starts on the waiting ball where
// the camera draws it and moves straight up by `swipe` of the screen height, again and again.
// It follows the ball, so it is right on any screen shape and after the camera moves; until it
// has found the ball its picture is not drawn.
class LessonHand : public Component {
public:
    float swipe = 0.5f;       // share of the screen height the fingertip travels
    float moveSeconds = 0.6f; // the flick itself
    float holdSeconds = 0.5f; // resting at each end before it starts again

    void update() override;

    // The fingertip's screen fraction (from the bottom-left) `seconds` into the loop that starts
    // at `ball`.
    Vec2 fingertipAt(Vec2 ball, double seconds) const;
    // Where the waiting ball is drawn, or nothing without a ball or a camera.
    static std::optional<Vec2> waitingBallOnScreen();

private:
    double clock_ = 0;
};

} // namespace swish
