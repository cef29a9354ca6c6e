#pragma once
#include "platform/core/component.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace swish {

class RectTransform;

// A viewport that shows part of a larger content element, moved by dragging. The content is
// kept inside its scroll range (no elastic overshoot, no inertia).
//
// Normalised position: x 0 = content's left edge at the viewport's left, 1 = right edges
// aligned; y 0 = bottom edges aligned, 1 = top edges aligned. An axis whose content is no
// larger than the viewport reads 0 and does not move.
class ScrollRect : public Component, public PointerTarget {
public:
    Ref<RectTransform> content;  // a child of the viewport
    Ref<RectTransform> viewport; // empty: this element's own rect
    bool horizontal = true;
    bool vertical = true;
    // Content outside the viewport is not drawn (a carousel turns it off to show its neighbours).
    bool clipToViewport = true;
    UIEvent<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float x);
    void setVerticalNormalizedPosition(float y);

    // Moves the content by a drag of `canvasDelta` (canvas units), on the enabled axes only.
    void scrollBy(Vec2 canvasDelta);

    bool acceptsPointer() const override;
    bool wantsDrag() const override { return true; }
    void drag(const PointerEvent& e) override { scrollBy(e.delta); }
    // A notch moves the content this far (unscaled units), up the list when turned away from the
    // player; a view that only scrolls sideways moves sideways.
    static constexpr float kWheelStep = 150;
    bool wantsWheel() const override { return true; }
    void wheel(float notches) override;

    // The element whose rect is the window onto the content: the viewport, else this element.
    RectTransform* viewportTransform() const;

protected:
    // Both in the viewport's parent space, unscaled.
    Rect viewportRect() const;
    Rect contentRect() const;
    // Canvas units per unscaled unit of the viewport: converts pointer deltas.
    float viewportScale() const;
    virtual void clampContent();
};

} // namespace swish
