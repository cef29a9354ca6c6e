#pragma once
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace swish {

class Graphic;

// Where the pointer is, in canvas units of the canvas that was hit.
struct PointerEvent {
    Vec2 position{0, 0};      // now
    Vec2 delta{0, 0};         // since the last event of this press
    Vec2 pressPosition{0, 0}; // where the press began
};

// An element that reacts to the pointer. The input layer finds it with UIRaycast and calls:
// down → (beginDrag → drag* → endDrag)? → up, and click when the press ends on the element
// without a drag.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    // False while the element should let the press through to nothing (non-interactable).
    virtual bool acceptsPointer() const = 0;
    virtual bool wantsDrag() const { return false; }
    // Takes the mouse wheel turned over it: `notches` positive away from the player.
    virtual bool wantsWheel() const { return false; }
    virtual void wheel(float /*notches*/) {}
    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerUp(const PointerEvent&) {}
    virtual void pointerClick(const PointerEvent&) {}
    virtual void beginDrag(const PointerEvent&) {}
    virtual void drag(const PointerEvent&) {}
    virtual void endDrag(const PointerEvent&) {}
};

// Base of the controls a player operates: buttons, toggles, sliders.
class Selectable : public Component, public PointerTarget {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    // Interactable, enabled, active in the hierarchy and not locked by a canvas group.
    bool isInteractable() const;
    bool acceptsPointer() const override { return isInteractable(); }
};

} // namespace swish
