#include "platform/ui/ui_raycast.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_line.hpp"

#include <algorithm>
#include <vector>

namespace swish {
namespace {

struct CanvasEntry {
    Canvas* canvas;
    int order; // hierarchy order: later entries draw over earlier ones of the same sort order
};

void collectCanvases(GameObject& obj, bool insideCanvas, std::vector<CanvasEntry>& out) {
    if (obj.destroyed() || !obj.activeSelf()) return;
    if (Canvas* c = liftedOrRootCanvas(obj, insideCanvas)) {
        out.push_back({c, int(out.size())});
        insideCanvas = true;
    }
    for (auto& child : obj.children())
        collectCanvases(*child, insideCanvas, out);
}

Rect hitArea(Graphic& g) {
    if (auto* line = dynamic_cast<UILine*>(&g)) return line->bounds();
    auto* rt = g.gameObject().getComponent<RectTransform>();
    return rt ? rt->worldRect() : Rect{};
}

// The last-drawn graphic under the point: children over their parent, later siblings over
// earlier ones, so the walk goes backwards.
Graphic* topGraphic(GameObject& obj, Vec2 point, bool top = true) {
    if (obj.destroyed() || !obj.activeSelf()) return nullptr;
    if (!top && liftedOrRootCanvas(obj, true)) return nullptr; // hit as a canvas of its own
    if (auto* group = obj.getComponent<CanvasGroup>();
        group && group->enabled() && !group->blocksRaycasts)
        return nullptr;
    const auto& children = obj.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* g = topGraphic(**it, point, false)) return g;
    const auto& comps = obj.components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        if (g && !g->destroyed() && g->isActiveAndEnabled() && g->raycastTarget &&
            hitArea(*g).contains(point))
            return g;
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

} // namespace

UIHit UIRaycast::hit(Vec2 screenFraction) {
    std::vector<CanvasEntry> canvases;
    for (Scene* scene : Engine::get().loadedScenes())
        for (auto& root : scene->roots())
            collectCanvases(*root, false, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const CanvasEntry& a, const CanvasEntry& b) {
                         if (a.canvas->sortingOrder != b.canvas->sortingOrder)
                             return a.canvas->sortingOrder > b.canvas->sortingOrder;
                         return a.order > b.order;
                     });
    UIHit hit;
    for (const CanvasEntry& e : canvases) {
        const Vec2 point = e.canvas->screenToCanvas(screenFraction);
        GameObject& root = e.canvas->gameObject();
        Graphic* g = topGraphic(root, point);
        if (!g) continue;
        hit.graphic = g;
        hit.canvas = e.canvas;
        hit.canvasPoint = point;
        findTargets(hit, g->gameObject(), root);
        return hit;
    }
    return hit;
}

} // namespace swish
