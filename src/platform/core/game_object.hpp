#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace swish {

class Scene;

// A named node of a scene: an active flag, a tag, a transform, components and children.
// Objects are owned by their parent (or their scene); everyone else holds a Ref.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Creates an object under `parent`, or as a root of the active scene.
    static GameObject& create(std::string name, GameObject* parent = nullptr);
    // Finds by "A/B/C" from a root object of any loaded scene. A single name is looked for
    // anywhere in the hierarchy. Like the engine, only active objects are found unless asked.
    // Quiet: for an object that may well be missing.
    static GameObject* find(std::string_view path, bool includeInactive = false);
    // As find, for an object that must be there: a missing one is logged as a warning naming
    // `who` (the component that looks for it) and the path.
    static GameObject* require(std::string_view path, std::string_view who,
                               bool includeInactive = false);
    static void destroy(GameObject& obj, double delaySeconds = 0);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    bool destroyed() const { return destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* newParent, bool keepWorldPosition = false);
    Scene* scene() const { return scene_; }
    GameObject* root();

    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    int siblingIndex() const;
    void setAsFirstSibling(); // drawn before its siblings, so under them
    // "A/B" below this object, inactive ones included (as the engine's transform lookup).
    // Quiet: for a child whose absence is a case the caller expects and handles.
    GameObject* findChild(std::string_view path) const;
    // As findChild, for a child that must be there, such as one a component binds to when it
    // wakes: a missing one is logged as a warning naming `who` and the full path looked for.
    GameObject* requireChild(std::string_view path, std::string_view who) const;
    // The component of a required child; a missing child or component is logged as above.
    template <class T> T* requireChildComponent(std::string_view path, std::string_view who) const {
        GameObject* obj = requireChild(path, who);
        T* c = obj ? obj->getComponent<T>() : nullptr;
        if (obj && !c) warnMissingComponent(*obj, who);
        return c;
    }
    // Depth-first search of this subtree by name. Quiet, as findChild.
    GameObject* findDescendant(std::string_view name, bool includeInactive = true);
    // As findDescendant, for one that must be there: a missing one is logged, as requireChild.
    GameObject* requireDescendant(std::string_view name, std::string_view who);
    std::string path() const;

    template <class T, class... A> T& addComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        c->phases_ = Component::phasesOf<T>();
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>(); t && (includeInactive || activeInHierarchy())) return t;
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf_)
                if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& ch : children_) ch->getComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    void removeComponent(Component& c);

    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

    // Engine side.
    explicit GameObject(std::string name);

private:
    friend class Engine;
    friend class Scene;
    void attach(std::shared_ptr<Component> c);
    static void warnMissingComponent(const GameObject& obj, std::string_view who);
    void refreshSubtree();
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyed_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

} // namespace swish
