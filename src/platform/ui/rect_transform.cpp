/*
 * Finds where an element lies by climbing to the root canvas, or to the topmost object if there is
 * none, and building rects on the way back down. place yields an element's unscaled rect in its
 * parent's space plus the map from that space to canvas units. rect returns the first part;
 * worldRect also applies the element's own scale and then the map. Nothing is cached, so a changed
 * anchor, position or scale shows in the next call, at the cost of a fresh climb.
 */
#include "platform/ui/rect_transform.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"

#include <algorithm>

namespace swish {
namespace {

// A rect in some space, and the map from that space to canvas units (scale, then offset).
struct Placement {
    Rect rect;
    Vec2 mapScale{1, 1};
    Vec2 mapOffset{0, 0};
};

bool hasCanvasAbove(const GameObject& obj) {
    for (const GameObject* p = obj.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return true;
    return false;
}

// Null for a canvas nested under another, which is then placed like an ordinary element.
const Canvas* rootCanvasOn(const GameObject& obj) {
    const Canvas* c = obj.getComponent<Canvas>();
    return c && !hasCanvasAbove(obj) ? c : nullptr;
}

Vec2 pivotOf(const GameObject& obj) {
    const auto* rt = obj.getComponent<RectTransform>();
    return rt ? rt->pivot : Vec2(0.5f, 0.5f);
}

// Stands in for the canvas when a tree has none: a default canvas at the current screen size.
Rect referenceRect() {
    const Canvas fallback;
    return fallback.rect();
}

Placement place(const GameObject& obj) {
    if (const Canvas* c = rootCanvasOn(obj)) return {c->rect()};
    const auto* rt = obj.getComponent<RectTransform>();
    const GameObject* parent = obj.parent();
    if (!parent) return {rt ? rt->computeRect(referenceRect()) : referenceRect()};
    const Placement up = place(*parent);
    // Children live in the parent's unscaled space; the parent's scale about its pivot maps
    // that space into its own parent's, and so on up to the canvas.
    const Vec2 s = rootCanvasOn(*parent) ? Vec2(1, 1) : Vec2(parent->transform().localScale);
    const Vec2 pivotPoint = up.rect.pointAt(pivotOf(*parent));
    Placement p;
    p.rect = rt ? rt->computeRect(up.rect) : up.rect;
    p.mapScale = up.mapScale * s;
    // A point x scales to x * s + pivot * (1 - s) before the outer map. With the pivot at 100 and
    // scale 2 the offset is -100, so 100 stays put and 150 goes to 200.
    p.mapOffset = up.mapOffset + up.mapScale * (pivotPoint * (Vec2(1, 1) - s));
    return p;
}

} // namespace

Vec2 RectTransform::anchoredPosition() const {
    return Vec2(transform().localPosition);
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    transform().localPosition.x = p.x;
    transform().localPosition.y = p.y;
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::stretch(Vec2 insetMin, Vec2 insetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Insets of 10 and 30 in a parent 200 wide give a size delta of -40 and, with a centred pivot,
    // a position of -10: the element spans 10 to 170.
    sizeDelta = -(insetMin + insetMax);
    // The pivot point sits between the insets.
    setAnchoredPosition(insetMin * (Vec2(1, 1) - pivot) - insetMax * pivot);
}

Rect RectTransform::computeRect(const Rect& parentRect) const {
    const Vec2 aMin = parentRect.pointAt(anchorMin);
    const Vec2 aMax = parentRect.pointAt(anchorMax);
    const Vec2 size = (aMax - aMin) + sizeDelta;
    // The anchor point lies at the pivot's fraction along the anchored span, not at its middle.
    const Vec2 pivotPoint = aMin + (aMax - aMin) * pivot + anchoredPosition();
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    return place(gameObject()).rect;
}

Rect RectTransform::worldRect() const {
    const GameObject& obj = gameObject();
    const Placement p = place(obj);
    if (rootCanvasOn(obj)) return p.rect;
    const Vec2 s = Vec2(obj.transform().localScale);
    const Vec2 q = p.rect.pointAt(pivot);
    const Vec2 a = (q + (p.rect.min() - q) * s) * p.mapScale + p.mapOffset;
    const Vec2 b = (q + (p.rect.max() - q) * s) * p.mapScale + p.mapOffset;
    // A negative scale swaps the corners, so they are sorted to keep the size from going negative.
    return Rect::fromMinMax(glm::min(a, b), glm::max(a, b));
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Later finds overwrite earlier ones, so the topmost canvas wins.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}

RectTransform& RectTransform::of(GameObject& obj) {
    if (auto* rt = obj.getComponent<RectTransform>()) return *rt;
    return obj.addComponent<RectTransform>();
}

} // namespace swish
