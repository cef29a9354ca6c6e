#include "platform/ui/ui_raycast.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_clip.hpp"
#include "platform/ui/ui_line.hpp"

#include <algorithm>
#include <vector>

namespace swish {
namespace {

Rect hitArea(Graphic& g) {
    if (auto* line = dynamic_cast<UILine*>(&g)) return line->bounds();
    auto* rt = g.gameObject().getComponent<RectTransform>();
    return rt ? rt->worldRect() : Rect{};
}

bool blocksRaycasts(const GameObject& obj) {
    auto* group = obj.getComponent<CanvasGroup>();
    return !group || !group->enabled() || group->blocksRaycasts;
}

bool catchesPointer(const Component& c) {
    auto* g = dynamic_cast<const Graphic*>(&c);
    return g && !g->destroyed() && g->isActiveAndEnabled() && g->raycastTarget;
}

// The last-drawn graphic under the point: children over their parent, later siblings over
// earlier ones, so the walk goes backwards. What the drawing clips away does not catch it.
Graphic* topGraphic(GameObject& obj, Vec2 point, Rect clip, bool top = true) {
    if (obj.destroyed() || !obj.activeSelf()) return nullptr;
    if (!top && liftedOrRootCanvas(obj, true)) return nullptr; // hit as a canvas of its own
    if (!blocksRaycasts(obj)) return nullptr;
    clip = ui_clip::own(obj, clip);
    if (!clip.contains(point)) return nullptr;
    const auto& children = obj.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* g = topGraphic(**it, point, ui_clip::forChild(obj, **it, clip), false))
            return g;
    const auto& comps = obj.components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it)
        if (catchesPointer(**it)) {
            auto& g = static_cast<Graphic&>(**it);
            if (hitArea(g).contains(point)) return &g;
        }
    return nullptr;
}

// The first live pointer target on the object, if any.
PointerTarget* targetOn(GameObject& obj, Component** component) {
    for (auto& c : obj.components()) {
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<PointerTarget*>(c.get())) {
            *component = c.get();
            return t;
        }
    }
    return nullptr;
}

void findTargets(UIHit& hit, GameObject& from, GameObject& canvasRoot) {
    bool pressDecided = false;
    for (GameObject* o = &from; o; o = o->parent()) {
        Component* comp = nullptr;
        if (PointerTarget* t = targetOn(*o, &comp)) {
            // The nearest target decides the press, even when it refuses it: a disabled button
            // does not pass its click on to the panel behind it.
            if (!pressDecided) {
                pressDecided = true;
                if (t->acceptsPointer()) {
                    hit.target = t;
                    hit.targetComponent = comp;
                }
            }
            if (!hit.dragTarget && t->wantsDrag() && t->acceptsPointer()) hit.dragTarget = t;
        }
        // A lifted canvas's element still belongs to the buttons and scroll views around it.
        if ((o == &canvasRoot && !canvasRoot.getComponent<Canvas>()->overrideSorting) ||
            (pressDecided && hit.dragTarget))
            break;
    }
}

// Whether a rect covers the whole view (within a fraction of a canvas unit).
bool coversView(const Rect& r, const Rect& view) {
    constexpr float kSlack = 0.5f;
    return r.x <= view.x + kSlack && r.y <= view.y + kSlack &&
           r.x + r.width >= view.x + view.width - kSlack &&
           r.y + r.height >= view.y + view.height - kSlack;
}

// The controls of one tree in drawing order; `beforeCover` becomes the number of controls
// listed when a graphic covering the whole view and catching the pointer was last drawn.
void listControls(GameObject& obj, Rect clip, const Rect& view, bool blocking, bool top,
                  std::vector<UIControl>& out, std::size_t& beforeCover) {
    if (obj.destroyed() || !obj.activeSelf()) return;
    if (!top && liftedOrRootCanvas(obj, true)) return; // listed as a canvas of its own
    blocking = blocking && blocksRaycasts(obj);
    clip = ui_clip::own(obj, clip);
    if (ui_clip::empty(clip)) return;
    if (blocking)
        for (auto& c : obj.components())
            if (catchesPointer(*c) &&
                coversView(ui_clip::intersection(hitArea(static_cast<Graphic&>(*c)), clip), view))
                beforeCover = out.size();
    if (auto* control = obj.getComponent<Selectable>(); control && control->isInteractable())
        if (auto drawn = ui_clip::drawnRect(obj)) out.push_back({&obj, *drawn});
    for (auto& child : obj.children())
        listControls(*child, ui_clip::forChild(obj, *child, clip), view, blocking, false, out,
                     beforeCover);
}

} // namespace

GameObject* UIHit::reached() const {
    if (targetComponent) return &targetComponent->gameObject();
    return graphic ? &graphic->gameObject() : nullptr;
}

std::optional<Rect> UIRaycast::drawnRect(const GameObject& element) {
    return ui_clip::drawnRect(element);
}

std::vector<UIControl> UIRaycast::controls() {
    std::vector<UIControl> out;
    std::size_t beforeCover = 0;
    for (Canvas* canvas : canvasesInDrawingOrder()) {
        const Rect view = canvas->rect();
        listControls(canvas->gameObject(), view, view, true, true, out, beforeCover);
    }
    for (std::size_t i = 0; i < beforeCover; ++i) out[i].underCover = true;
    return out;
}

UIHit UIRaycast::hit(Vec2 screenFraction) {
    std::vector<Canvas*> canvases = canvasesInDrawingOrder();
    std::reverse(canvases.begin(), canvases.end());
    UIHit hit;
    for (Canvas* canvas : canvases) {
        const Vec2 point = canvas->screenToCanvas(screenFraction);
        GameObject& root = canvas->gameObject();
        Graphic* g = topGraphic(root, point, canvas->rect());
        if (!g) continue;
        hit.graphic = g;
        hit.canvas = canvas;
        hit.canvasPoint = point;
        findTargets(hit, g->gameObject(), root);
        return hit;
    }
    return hit;
}

} // namespace swish
