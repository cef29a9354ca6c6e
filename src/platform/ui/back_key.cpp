#include "platform/ui/back_key.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <vector>

namespace swish {
namespace {

struct CanvasEntry {
    Canvas* canvas;
    int order;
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

// The last-drawn target of the tree: later children first, then the object itself. A lifted
// canvas inside is a tree of its own, looked at in its own turn.
BackKeyTarget* topTarget(GameObject& obj, bool top) {
    if (obj.destroyed() || !obj.activeSelf()) return nullptr;
    if (!top && liftedOrRootCanvas(obj, true)) return nullptr;
    const auto& children = obj.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (BackKeyTarget* t = topTarget(**it, false)) return t;
    auto* t = obj.getComponent<BackKeyTarget>();
    return t && !t->destroyed() && t->isActiveAndEnabled() ? t : nullptr;
}

} // namespace

void BackKeyTarget::act() {
    if (Button* b = button.get()) {
        b->press();
        return;
    }
    if (action) action();
}

void BackKey::install(Engine& engine) {
    engine.addUpdateHook([] {
        if (Input::backKeyDown()) dispatch();
    });
}

BackKeyTarget* BackKey::topmost() {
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
    for (const CanvasEntry& e : canvases)
        if (BackKeyTarget* t = topTarget(e.canvas->gameObject(), true)) return t;
    return nullptr;
}

bool BackKey::dispatch() {
    BackKeyTarget* target = topmost();
    if (!target) return false;
    target->act();
    return true;
}

BackKeyTarget& backPresses(GameObject& obj, GameObject* button) {
    BackKeyTarget& t = obj.addComponent<BackKeyTarget>();
    if (Button* b = button ? button->getComponent<Button>() : nullptr) t.button = b->ref<Button>();
    return t;
}

BackKeyTarget& backRuns(GameObject& obj, std::function<void()> action) {
    BackKeyTarget& t = obj.addComponent<BackKeyTarget>();
    t.action = std::move(action);
    return t;
}

} // namespace swish
