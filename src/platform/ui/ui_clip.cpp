#include "platform/ui/ui_clip.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"

#include <glm/common.hpp>

#include <algorithm>
#include <vector>

namespace swish::ui_clip {

Rect intersection(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return Rect::fromMinMax(lo, glm::max(lo, hi));
}

Rect own(const GameObject& obj, const Rect& reached) {
    auto* mask = obj.getComponent<Mask>();
    auto* rt = obj.getComponent<RectTransform>();
    if (!mask || !mask->enabled() || !rt) return reached;
    return intersection(reached, rt->worldRect());
}

Rect forChild(const GameObject& obj, const GameObject& child, const Rect& ownClip) {
    auto* scroll = obj.getComponent<ScrollRect>();
    if (!scroll || !scroll->enabled() || !scroll->clipToViewport) return ownClip;
    RectTransform* viewport = scroll->viewportTransform();
    if (!viewport) return ownClip;
    // A view that is its own viewport clips all its children; otherwise only the viewport's
    // subtree is the content's window.
    const GameObject& window = viewport->gameObject();
    if (&window != &obj && &window != &child) return ownClip;
    return intersection(ownClip, viewport->worldRect());
}

std::optional<Rect> drawnRect(const GameObject& obj) {
    if (obj.destroyed() || !obj.activeInHierarchy()) return std::nullopt;
    auto* rt = obj.getComponent<RectTransform>();
    if (!rt) return std::nullopt;
    // The chain from the element up to the canvas its tree is drawn with.
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const GameObject* o = &obj; o && !canvas; o = o->parent()) {
        chain.push_back(o);
        bool insideCanvas = false;
        for (const GameObject* p = o->parent(); p && !insideCanvas; p = p->parent())
            insideCanvas = p->getComponent<Canvas>() != nullptr;
        if (auto* c = o->getComponent<Canvas>();
            c && c->isActiveAndEnabled() && (!insideCanvas || c->overrideSorting))
            canvas = c;
    }
    if (!canvas) return std::nullopt;
    Rect clip = canvas->rect();
    float alpha = 1;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject& node = **it;
        if (auto* group = node.getComponent<CanvasGroup>(); group && group->enabled())
            alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        clip = own(node, clip);
        if (std::next(it) != chain.rend()) clip = forChild(node, **std::next(it), clip);
    }
    const Rect drawn = intersection(clip, rt->worldRect());
    if (alpha <= 0 || empty(drawn)) return std::nullopt;
    const Vec2 lo = canvas->canvasToScreen(drawn.min()), hi = canvas->canvasToScreen(drawn.max());
    return Rect::fromMinMax(lo, hi);
}

} // namespace swish::ui_clip
