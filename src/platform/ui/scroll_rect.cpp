#include "platform/ui/scroll_rect.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>

namespace swish {
namespace {

// How far the content can travel on one axis (content size minus viewport size).
float range(float contentSize, float viewportSize) {
    // Zero or negative when the content fits, which the position code treats as nothing to scroll.
    return contentSize - viewportSize;
}

} // namespace

RectTransform* ScrollRect::viewportTransform() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().getComponent<RectTransform>();
}

Rect ScrollRect::viewportRect() const {
    RectTransform* v = viewportTransform();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::contentRect() const {
    RectTransform* c = content.get();
    // The content is resolved as if the viewport were its parent.
    return c ? c->computeRect(viewportRect()) : Rect{};
}

float ScrollRect::viewportScale() const {
    RectTransform* v = viewportTransform();
    if (!v) return 1;
    const float local = v->rect().width;
    const float world = v->worldRect().width;
    // A viewport 400 wide drawn at 200 gives 0.5, so a drag of 10 canvas units moves the content
    // by 20 and it keeps up with the pointer.
    return local > 0 && world > 0 ? world / local : 1;
}

Vec2 ScrollRect::normalizedPosition() const {
    const Rect v = viewportRect(), c = contentRect();
    const float rx = range(c.width, v.width), ry = range(c.height, v.height);
    // Content 1000 wide in a viewport of 400 has a range of 600; with its left edge 150 before the
    // viewport's, x reads 0.25.
    return {rx > 0 ? (v.x - c.x) / rx : 0, ry > 0 ? (v.y - c.y) / ry : 0};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 before = normalizedPosition();
    const Rect v = viewportRect(), cr = contentRect();
    Vec2 shift{0, 0};
    if (const float rx = range(cr.width, v.width); rx > 0) shift.x = (v.x - p.x * rx) - cr.x;
    if (const float ry = range(cr.height, v.height); ry > 0) shift.y = (v.y - p.y * ry) - cr.y;
    c->setAnchoredPosition(c->anchoredPosition() + shift);
    if (normalizedPosition() != before) onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::setHorizontalNormalizedPosition(float x) {
    setNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::setVerticalNormalizedPosition(float y) {
    // 0 lines up the bottom edges and 1 the top edges, as y grows upward.
    setNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::scrollBy(Vec2 canvasDelta) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 delta = canvasDelta / viewportScale();
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    const Vec2 before = c->anchoredPosition();
    c->setAnchoredPosition(before + delta);
    clampContent();
    // Compared after clamping, so a drag the limits undo entirely fires no event.
    if (c->anchoredPosition() != before) onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::wheel(float notches) {
    const float step = notches * kWheelStep * viewportScale();
    scrollBy(vertical ? Vec2(0, -step) : Vec2(step, 0));
}

void ScrollRect::clampContent() {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect v = viewportRect(), cr = contentRect();
    Vec2 shift{0, 0};
    // Content smaller than the viewport stays at the start: left edges and top edges together.
    if (horizontal) {
        const float rx = range(cr.width, v.width);
        // When the content fits, both limits equal the viewport's left edge, which pins it there.
        const float lo = v.x - std::max(rx, 0.0f), hi = v.x;
        shift.x = std::clamp(cr.x, lo, hi) - cr.x;
    }
    if (vertical) {
        // Clamping y as on the other axis would line up the bottom edges, so content that fits
        // takes its own branch.
        const float ry = range(cr.height, v.height);
        if (ry > 0)
            shift.y = std::clamp(cr.y, v.y - ry, v.y) - cr.y;
        else
            shift.y = (v.y + v.height) - (cr.y + cr.height);
    }
    c->setAnchoredPosition(c->anchoredPosition() + shift);
}

bool ScrollRect::acceptsPointer() const {
    return isActiveAndEnabled() && content && CanvasGroup::interactableAt(gameObject());
}

} // namespace swish
