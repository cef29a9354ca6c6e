#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"

namespace swish {

class GameObject;

// The blocking overlay shown while a store purchase runs. One lives for the whole run; a later
// copy destroys itself at once. Its first child is the overlay, hidden at the start. The
// purchase flow hides it when the purchase ends, either way.
class WaitPanel : public Component, public SceneInstance<WaitPanel> {
public:

    Ref<GameObject> content; // the first child

    void awake() override;

    void SetActiveWaitPanel(bool isActive);
    // The same on the live instance; nothing when there is none.
    static void setActive(bool isActive);
};

// The wait panel made by code: a root canvas "WaitPanel" kept across scene loads, with the
// overlay "Content" (a blocking shade with a "Text" label) as its first child.
GameObject& makeWaitPanel();

} // namespace swish
