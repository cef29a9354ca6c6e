#include "platform/app/ui_input_system.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_raycast.hpp"

#include <glm/geometric.hpp>

#include <memory>

namespace swish {

void UIInputSystem::install(Engine& engine) {
    // The hook's copy of the pointer keeps the system alive for as long as the hook exists.
    auto system = std::make_shared<UIInputSystem>();
    engine.addUpdateHook([system] { system->update(); });
}

void UIInputSystem::update() {
    if (const float notches = Input::wheelDelta(); notches != 0)
        wheel(Input::wheelPosition(), notches);
    const Vec2 p = Input::mousePosition();
    if (Input::getMouseButtonDown(0)) begin(p);
    else if (Input::getMouseButtonUp(0)) end(p);
    else if (pressed_ && Input::getMouseButton(0)) move(p);
}

PointerTarget* UIInputSystem::pressedTarget() const {
    Component* c = target_.get();
    return c ? dynamic_cast<PointerTarget*>(c) : nullptr;
}

PointerTarget* UIInputSystem::dragTarget() const {
    Component* c = dragTarget_.get();
    return c ? dynamic_cast<PointerTarget*>(c) : nullptr;
}

// Uses the canvas of the press, wherever the pointer is now, so deltas stay in one coordinate
// space. Without a canvas the pixels pass through unchanged.
Vec2 UIInputSystem::canvasPoint(Vec2 pixels) const {
    const Canvas* c = canvas_.get();
    return c ? c->screenToCanvas(Input::toFraction(pixels)) : pixels;
}

void UIInputSystem::begin(Vec2 pixels) {
    const UIHit hit = UIRaycast::hit(Input::toFraction(pixels));
    pressed_ = true;
    dragging_ = false;
    pressPixels_ = pixels;
    target_ = hit.targetComponent ? hit.targetComponent->ref<Component>() : Ref<Component>();
    dragTarget_ = {};
    if (hit.dragTarget)
        if (auto* comp = dynamic_cast<Component*>(hit.dragTarget)) dragTarget_ = comp->ref<Component>();
    canvas_ = hit.canvas ? hit.canvas->ref<Canvas>() : Ref<Canvas>();
    // Also called with null when the press hit no target.
    InputField::pointerPressed(target_.get());
    pressCanvas_ = lastCanvas_ = hit.canvasPoint;
    if (PointerTarget* t = pressedTarget()) t->pointerDown({pressCanvas_, {0, 0}, pressCanvas_});
}

void UIInputSystem::wheel(Vec2 pixels, float notches) {
    const UIHit hit = UIRaycast::hit(Input::toFraction(pixels));
    if (!hit.graphic) return;
    for (GameObject* o = &hit.graphic->gameObject(); o; o = o->parent())
        for (auto& c : o->components()) {
            auto* t = dynamic_cast<PointerTarget*>(c.get());
            if (t && !c->destroyed() && t->wantsWheel() && t->acceptsPointer())
                return t->wheel(notches);
        }
}

void UIInputSystem::move(Vec2 pixels) {
    const Vec2 now = canvasPoint(pixels);
    const PointerEvent e{now, now - lastCanvas_, pressCanvas_};
    // Straight-line distance from the press: 9 across and 8 down is 12.04 and counts, 8 and 8 is
    // 11.3 and does not. If no target takes the drag, dragging_ stays false and the release can
    // still click.
    if (!dragging_ && glm::length(pixels - pressPixels_) >= kDragThresholdPixels) {
        if (PointerTarget* d = dragTarget(); d && d->acceptsPointer()) {
            dragging_ = true;
            d->beginDrag(e);
        }
    }
    if (dragging_)
        if (PointerTarget* d = dragTarget()) d->drag(e);
    lastCanvas_ = now;
}

void UIInputSystem::end(Vec2 pixels) {
    if (!pressed_) return;
    pressed_ = false;
    const Vec2 now = canvasPoint(pixels);
    const PointerEvent e{now, now - lastCanvas_, pressCanvas_};
    // The drag ends before the pressed element gets pointerUp.
    if (dragging_)
        if (PointerTarget* d = dragTarget()) d->endDrag(e);
    PointerTarget* t = pressedTarget();
    if (t) t->pointerUp(e);
    // A click needs the release over the element that took the press, still willing.
    if (t && !dragging_) {
        const UIHit release = UIRaycast::hit(Input::toFraction(pixels));
        if (release.targetComponent && release.targetComponent == target_.get() && t->acceptsPointer())
            t->pointerClick(e);
    }
    dragging_ = false;
    target_ = {};
    dragTarget_ = {};
}

} // namespace swish
