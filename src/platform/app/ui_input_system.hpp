#pragma once
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

namespace swish {

class Canvas;
class Component;
class Engine;
class PointerTarget;

// Turns the pointer Input reports into UI events: the element under a press gets pointerDown
// and pointerUp, and a click when the press ends on that same element without a drag; a press
// that travels far enough on an element that takes drags becomes beginDrag, drag, endDrag. The
// mouse wheel goes to the nearest element under the pointer that takes it (a scroll view).
class UIInputSystem {
public:
    // Runs update() once per frame, after the components' updates.
    static void install(Engine& engine);

    void update();
    // Screen pixels a press must travel before it counts as a drag rather than a tap.
    static constexpr float kDragThresholdPixels = 12;

private:
    PointerTarget* pressedTarget() const;
    PointerTarget* dragTarget() const;
    void begin(Vec2 pixels);
    void move(Vec2 pixels);
    void end(Vec2 pixels);
    static void wheel(Vec2 pixels, float notches);
    Vec2 canvasPoint(Vec2 pixels) const;

    bool pressed_ = false;
    bool dragging_ = false;
    Ref<Component> target_, dragTarget_;
    Ref<Canvas> canvas_;
    Vec2 pressPixels_{0}, lastCanvas_{0}, pressCanvas_{0};
};

} // namespace swish
