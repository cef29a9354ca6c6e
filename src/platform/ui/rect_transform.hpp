#pragma once
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/rect.hpp"

namespace swish {

class Canvas;

// Where a UI element sits inside its parent's rect, in canvas units.
//
// The anchors are fractions of the parent's rect; when min and max differ the element stretches
// with the parent. sizeDelta is the size beyond the anchored span (the plain size when the
// anchors meet). The anchored position is the offset of the pivot from the anchor point and is
// kept in the object's Transform local x/y, so transform tweens and UI tweens move the same
// thing; the Transform's local scale scales the element (and its children) about its pivot.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    // Anchors and offsets in one call, e.g. stretch(): anchors 0..1 and no size delta.
    void setAnchors(Vec2 min, Vec2 max);
    void stretch(Vec2 insetMin = {0, 0}, Vec2 insetMax = {0, 0});

    // This element's rect inside a parent rect, before any scale.
    Rect computeRect(const Rect& parentRect) const;
    // The rect in the parent's unscaled space (the canvas rect for a child of a canvas).
    Rect rect() const;
    // Size of rect().
    Vec2 size() const { return rect().size(); }
    // The rect in canvas units with every scale up to the canvas applied; what is drawn and hit.
    Rect worldRect() const;
    // The root canvas of the tree this element is in (on it or above it).
    Canvas* canvas() const;

    // The element's RectTransform, added if it has none.
    static RectTransform& of(GameObject& obj);
};

} // namespace swish
