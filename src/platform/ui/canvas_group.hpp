#pragma once
#include "platform/core/component.hpp"

namespace swish {

class GameObject;

// Fades and locks a whole subtree: the alphas of nested groups multiply into every graphic
// below; a group that is not interactable or does not block raycasts turns that off below it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the group alphas from the object up to the root.
    static float alphaOf(const GameObject& obj);
    static bool interactableAt(const GameObject& obj);
    static bool blocksRaycastsAt(const GameObject& obj);
};

} // namespace swish
