#include "platform/app/drive_objects.hpp"

#include "platform/app/drive.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_raycast.hpp"

namespace swish {

using nlohmann::json;

namespace {

// Depth counts the levels listed below obj. With 1, the children are listed, and a child that has
// children of its own shows only their childCount; a childless object at depth 0 gets neither
// field.
json subtree(const GameObject& obj, int depth) {
    json node = {{"name", obj.name()}, {"active", obj.activeInHierarchy()}};
    if (depth > 0) {
        json kids = json::array();
        for (auto& ch : obj.children())
            if (!ch->destroyed()) kids.push_back(subtree(*ch, depth - 1));
        node["children"] = std::move(kids);
    } else if (obj.childCount() > 0) {
        node["childCount"] = obj.childCount();
    }
    return node;
}

const Text* textOf(const GameObject& obj) {
    if (auto* t = obj.getComponent<Text>()) return t;
    // A button's label lives on its child, as the builders make it.
    if (obj.getComponent<Button>())
        if (GameObject* label = obj.findChild("Text")) return label->getComponent<Text>();
    return nullptr;
}

// Where the main camera draws a world point, in the fractions `touch` takes.
std::optional<Vec2> drawnAt(Vec3 world) {
    const GameObject* camera = GameObject::find("Main Camera");
    const Vec2 screen = Canvas::screenSize();
    if (!camera || screen.y <= 0) return std::nullopt;
    return worldToScreenFraction(*camera, world, screen.x / screen.y);
}

json rectJson(const Rect& r) { return json::array({r.x, r.y, r.x + r.width, r.y + r.height}); }

// What a press at the point reaches: the element that takes it, else what caught it, else null.
json reachedAt(Vec2 point) {
    GameObject* reached = UIRaycast::hit(point).reached();
    return reached ? json(reached->path()) : json(nullptr);
}

} // namespace

json describeObject(const std::string& path) {
    GameObject* obj = GameObject::find(path, true);
    if (!obj) return {{"exists", false}};
    const Vec3 p = obj->transform().position();
    json out = {{"exists", true}, {"active", obj->activeInHierarchy()}, {"position", {p.x, p.y, p.z}}};
    if (auto drawn = UIRaycast::drawnRect(*obj)) out["rect"] = rectJson(*drawn);
    if (const Text* t = textOf(*obj)) out["text"] = t->text;
    if (auto* b = obj->getComponent<Button>()) out["interactable"] = b->isInteractable();
    if (auto* m = obj->getComponent<MeshRenderer>()) {
        out["texture"] = m->material.texture;
        if (auto at = drawnAt(p)) out["screen"] = {at->x, at->y};
    }
    if (auto* t = obj->getComponent<Toggle>()) {
        out["interactable"] = t->isInteractable();
        out["isOn"] = t->isOn();
    }
    if (auto* f = obj->getComponent<InputField>()) {
        out["interactable"] = f->isInteractable();
        out["focused"] = f->isFocused();
        out["text"] = f->text(); // without the caret
    }
    return out;
}

json objectTree(const std::string& path, int depth) {
    if (depth < 0) throw DriveError("'depth' must be 0 or more");
    // The empty path gives a nameless node above the roots of the loaded scenes. Depth is passed
    // on whole, so depth 0 still lists the roots.
    if (path.empty()) {
        json roots = json::array();
        for (Scene* scene : Engine::get().loadedScenes())
            for (auto& r : scene->roots())
                if (!r->destroyed()) roots.push_back(subtree(*r, depth));
        return {{"tree", {{"name", ""}, {"active", true}, {"children", roots}}}};
    }
    GameObject* obj = GameObject::find(path, true);
    if (!obj) throw DriveError("no object at '" + path + "'");
    return {{"tree", subtree(*obj, depth)}};
}

void clickObject(const std::string& path) {
    GameObject* obj = GameObject::find(path, true);
    if (!obj) throw DriveError("no object at '" + path + "'");
    // A switch is pressed as a button is: a tap flips it; a text field takes the keyboard.
    Selectable* control = obj->getComponent<Button>();
    if (!control) control = obj->getComponent<Toggle>();
    if (!control) control = obj->getComponent<InputField>();
    if (!control) throw DriveError("the object at '" + path + "' is not a button");
    if (!obj->activeInHierarchy()) throw DriveError("the button at '" + path + "' is hidden");
    if (!control->isInteractable())
        throw DriveError("the button at '" + path + "' is not interactable");
    // Same order as a real press in UIInputSystem::begin: InputField hears of it before the
    // control acts.
    InputField::pointerPressed(control);
    // Tested in the order of the lookup above, so the control that passed the checks is the one
    // that acts.
    if (auto* button = obj->getComponent<Button>()) button->press();
    else if (auto* toggle = obj->getComponent<Toggle>()) toggle->press();
    else obj->getComponent<InputField>()->focus();
}

Vec2 tapPoint(const std::string& path) {
    GameObject* obj = GameObject::find(path, true);
    if (!obj) throw DriveError("no object at '" + path + "'");
    const auto drawn = UIRaycast::drawnRect(*obj);
    if (!drawn) throw DriveError("nothing of '" + path + "' is drawn");
    const Vec2 at = drawn->center();
    const UIHit hit = UIRaycast::hit(at);
    if (hit.targetComponent && &hit.targetComponent->gameObject() == obj) return at;
    const std::string press = "a press on the middle of '" + path + "' ";
    GameObject* reached = hit.reached();
    if (!reached) throw DriveError(press + "reaches nothing");
    if (reached == obj) throw DriveError("'" + path + "' takes no press (not interactable)");
    if (!hit.targetComponent)
        throw DriveError(press + "is caught by '" + reached->path() + "', which takes no press");
    throw DriveError(press + "reaches '" + reached->path() + "' instead");
}

json controlsOnScreen() {
    json list = json::array();
    for (const UIControl& c : UIRaycast::controls())
        list.push_back({{"path", c.object->path()},
                        {"rect", rectJson(c.drawn)},
                        {"reaches", reachedAt(c.drawn.center())},
                        {"underCover", c.underCover}});
    return {{"controls", std::move(list)}};
}

} // namespace swish
