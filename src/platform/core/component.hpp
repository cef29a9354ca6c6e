#pragma once
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

#include <memory>
#include <type_traits>

namespace swish {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A behaviour attached to a game object. The engine calls the lifecycle in this order:
// awake → onEnable → start → (fixedUpdate → update → lateUpdate)* → onDisable → onDestroy.
// awake runs once, when the object is first active in the hierarchy (after the scene or prefab
// that created it is complete); start runs before the component's first update.
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }
    bool destroyed() const { return destroyed_; }
    bool started() const { return started_; } // start() has run

    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool routineRunning(RoutineId id) const;

    template <class T> Ref<T> ref() {
        return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

    // Lifecycle; public so the engine's loop and tests can drive them.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}

    // Physics messages, delivered inside the physics step.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*contact*/) {}

    // Which per-frame calls a component type overrides, so the loop skips the empty ones.
    enum Phase : unsigned { FixedPhase = 1, UpdatePhase = 2, LatePhase = 4 };
    template <class T> static constexpr unsigned phasesOf() {
        unsigned p = 0;
        if (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) p |= FixedPhase;
        if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) p |= UpdatePhase;
        if (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) p |= LatePhase;
        return p;
    }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    unsigned phases_ = FixedPhase | UpdatePhase | LatePhase;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    std::size_t registryIndex_ = 0;
};

} // namespace swish
