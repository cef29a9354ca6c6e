/*
 * Holds the object tree and the parts of a component that need its object or the engine. Parents
 * and scenes own objects through shared pointers, while parent_ and scene_ point back without
 * owning, so code that moves an object must keep both sides in step. Changes to activity, parent
 * or enabled flags end in Engine::refresh, which decides what callbacks to run. The lookups walk
 * the same tree by name or path, and the require versions add a warning when nothing is found.
 */
#include "platform/core/game_object.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

#include <algorithm>

namespace swish {
namespace {

// Splits at the first slash: "A/B/C" returns "A" and leaves "B/C" in rest; "A" returns "A" and
// leaves rest empty. Both are views into the caller's text.
std::string_view firstSegment(std::string_view path, std::string_view& rest) {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}

// Depth-first, parent before children, so a match deep under the first sibling beats the second
// sibling itself. Unless includeInactive is set, an inactive node hides its whole subtree.
GameObject* searchByName(const std::vector<std::shared_ptr<GameObject>>& nodes,
                         std::string_view name, bool includeInactive) {
    for (auto& n : nodes) {
        if (n->destroyed() || (!includeInactive && !n->activeSelf())) continue;
        if (n->name() == name) return n.get();
        if (auto* hit = searchByName(n->children(), name, includeInactive)) return hit;
    }
    return nullptr;
}

} // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}
GameObject::~GameObject() = default;

GameObject& GameObject::create(std::string name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(std::move(name));
    // Taken now because obj is empty once it has been moved into the owner's list.
    GameObject& ref = *obj;
    if (parent) {
        obj->parent_ = parent;
        obj->scene_ = parent->scene_;
        parent->children_.push_back(std::move(obj));
    } else {
        Scene& scene = Engine::get().activeScene();
        obj->scene_ = &scene;
        scene.addRoot(std::move(obj));
    }
    return ref;
}

// The active scene is searched before the persistent one. A leading slash is dropped, so "/Name"
// is still a search of the whole hierarchy, while "A/B" must begin at a root called A.
GameObject* GameObject::find(std::string_view path, bool includeInactive) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string_view rest;
    const std::string_view first = firstSegment(path, rest);
    for (Scene* scene : Engine::get().loadedScenes()) {
        if (rest.empty()) {
            if (auto* hit = searchByName(scene->roots(), first, includeInactive)) return hit;
            continue;
        }
        for (auto& root : scene->roots()) {
            if (root->destroyed() || root->name() != first) continue;
            if (!includeInactive && !root->activeSelf()) continue;
            GameObject* hit = root->findChild(rest);
            // findChild also returns inactive objects, so the whole chain is checked here. A
            // rejected hit does not end the search: another root of the same name may still match.
            if (hit && (includeInactive || hit->activeInHierarchy())) return hit;
        }
    }
    return nullptr;
}

GameObject* GameObject::require(std::string_view path, std::string_view who, bool includeInactive) {
    GameObject* hit = find(path, includeInactive);
    if (!hit) Log::warn("{}: missing \"{}\" in the loaded scenes", who, path);
    return hit;
}

void GameObject::destroy(GameObject& obj, double delaySeconds) {
    Engine::get().scheduleDestroy(obj, delaySeconds);
}

// One inactive ancestor is enough: an object with its own flag on reports false under a parent
// that is off.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// Under an inactive parent this only stores the flag, as the refresh finds the components' wanted
// state unchanged; it takes effect once the parent is activated.
void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshSubtree();
}

void GameObject::refreshSubtree() {
    // Copy: a component woken here may add components or children.
    auto comps = components_;
    // An object's own components are refreshed before those of its children, so a parent wakes
    // first.
    for (auto& c : comps) Engine::get().refresh(*c);
    auto kids = children_;
    for (auto& ch : kids) ch->refreshSubtree();
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// A null parent makes the object a root of the active scene, even if it came from the persistent
// one.
void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // Read while the old parent is still in place, since the world pose depends on it.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    // Keeps the object alive after the erase below drops the old owner's reference.
    std::shared_ptr<GameObject> self = shared_from_this();
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    from.erase(std::remove(from.begin(), from.end(), self), from.end());
    parent_ = newParent;
    Scene* scene = newParent ? newParent->scene_ : &Engine::get().activeScene();
    if (newParent)
        newParent->children_.push_back(self);
    else
        scene->addRoot(self);
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = scene;
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    // Only position and rotation are restored; scale is left as it is, so the object's size may
    // change under a scaled parent.
    if (keepWorldPosition) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    // The new ancestors may be active where the old ones were not, or the reverse, so the subtree
    // may need to wake or go quiet.
    refreshSubtree();
}

// Gives -1 if the object is not in its owner's list.
int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void GameObject::setAsFirstSibling() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [this](const std::shared_ptr<GameObject>& o) { return o.get() == this; });
    // Brings this object to the front and keeps the others in order: for C, [A, B, C] becomes [C,
    // A, B].
    if (it != list.end()) std::rotate(list.begin(), it, it + 1);
}

// An empty path returns this object. Each level takes the first child of that name and never goes
// back: if two children are called A and only the second has a B, "A/B" finds nothing.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        std::string_view rest;
        const std::string_view name = firstSegment(path, rest);
        const GameObject* next = nullptr;
        for (auto& ch : node->children_)
            if (!ch->destroyed_ && ch->name_ == name) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = rest;
    }
    return const_cast<GameObject*>(node);
}

GameObject* GameObject::requireChild(std::string_view path, std::string_view who) const {
    GameObject* hit = findChild(path);
    if (!hit) Log::warn("{}: missing \"{}/{}\"", who, this->path(), path);
    return hit;
}

void GameObject::warnMissingComponent(const GameObject& obj, std::string_view who) {
    Log::warn("{}: \"{}\" lacks the component it is bound for", who, obj.path());
}

// Starts at the children, so the object itself is not a candidate and its own active flag plays no
// part.
GameObject* GameObject::findDescendant(std::string_view name, bool includeInactive) {
    return searchByName(children_, name, includeInactive);
}

GameObject* GameObject::requireDescendant(std::string_view name, std::string_view who) {
    GameObject* hit = findDescendant(name);
    if (!hit) Log::warn("{}: missing \"{}\" anywhere below \"{}\"", who, name, path());
    return hit;
}

// Built from the object upwards, for example "Root/Panel/Button"; the scene's name is not part of
// it.
std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

// The order matters: refresh ignores a component without an owner, awake may look the component up
// on its object, and the start queue sorts by registry index. Outside a BuildScope, awake can run
// before addComponent returns.
void GameObject::attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    Engine::get().registerComponent(ref);
    Engine::get().refresh(ref);
}

void GameObject::removeComponent(Component& c) {
    c.setEnabled(false);
    if (c.awoken_ && !c.destroyed_) c.onDestroy();
    // The component stays in components_, so pointers to it remain valid while the object lives;
    // getComponent and refresh skip it by this flag.
    c.destroyed_ = true;
}

Transform& Component::transform() const { return owner_->transform(); }

// Before the component is attached this only stores the flag; attach calls refresh, which then
// reads it.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) Engine::get().refresh(*this);
}

RoutineId Component::startRoutine(Routine routine) {
    // As in the engine the game was designed for: a routine may start from awake on, as long
    // as the object is active; it is stopped when the component stops being live.
    if (destroyed_ || !owner_ || !owner_->activeInHierarchy() || !awoken_) {
        Log::warn("routine not started: '{}' is inactive", owner_ ? owner_->name() : "?");
        // 0 tells the caller that nothing was started.
        return 0;
    }
    return Engine::get().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { Engine::get().routines().stop(id); }
void Component::stopAllRoutines() { Engine::get().routines().stopAll(this); }
bool Component::routineRunning(RoutineId id) const { return Engine::get().routines().running(id); }

// Looks at the roots only, without descending. activeSelf is enough here, as a root has no parent
// that could switch it off.
GameObject* Scene::findRoot(const std::string& name, bool includeInactive) const {
    for (auto& r : roots_)
        if (!r->destroyed() && r->name() == name && (includeInactive || r->activeSelf()))
            return r.get();
    return nullptr;
}

} // namespace swish
