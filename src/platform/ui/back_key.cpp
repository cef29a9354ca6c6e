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
    const std::vector<Canvas*> canvases = canvasesInDrawingOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (BackKeyTarget* t = topTarget((*it)->gameObject(), true)) return t;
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
