#pragma once
// The one component of a kind that the rest of the program reaches by its type (a data holder,
// a screen's controller, a service gateway). Depends on the component, its game object and Ref.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace swish {

// Empties every scene instance at once, for the start of a new process in the same program
// (tests, the simulator); the components themselves live on, unreachable by type.
void forgetSceneInstances();

namespace scene_instance_detail {
void remember(void (*forget)());
}

// A component T derives from SceneInstance<T> and claims the place in awake. The place reads as
// empty before anything claimed it and as soon as the component holding it is destroyed, so
// there is nothing to clear in onDestroy and no holder ever reaches a dead component.
template <class T> class SceneInstance {
public:
    // The live one; null before any woke and after the one that held the place was destroyed
    // (an older one that lost the place does not get it back).
    static T* instance() { return live().get(); }

protected:
    // The newest wins: one woken later takes the place from an older one, which lives on without
    // it. For the components of one screen, which a scene load replaces.
    void claimInstance() {
        static const bool remembered = (scene_instance_detail::remember(&forget), true);
        (void)remembered;
        live() = self().template ref<T>();
    }

    // The first stays: a second one destroys its own object and gets false (its awake should
    // stop there). For the long-lived gateways that every scene's builder creates again.
    bool claimInstanceOrLeave() {
        if (T* held = instance(); held && held != &self()) {
            GameObject::destroy(self().gameObject());
            return false;
        }
        claimInstance();
        return true;
    }

private:
    T& self() { return static_cast<T&>(*this); }
    static Ref<T>& live() {
        static Ref<T> ref;
        return ref;
    }
    static void forget() { live().reset(); }
};

} // namespace swish
