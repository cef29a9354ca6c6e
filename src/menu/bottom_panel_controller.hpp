#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"

namespace swish {

class GameObject;

// Switches the menu's pages and highlights the bottom bar's tabs.
class BottomPanelController : public Component, public SceneInstance<BottomPanelController> {
public:

    Ref<GameObject> CurrentPanel;
    Ref<GameObject> SettingsPanel;
    Ref<GameObject> CurrentTab;
    Ref<GameObject> tournamentBackground;
    // The character preview; its animation state names the page shown ("CharacterNear"...).
    std::string characterState;

    void awake() override;

    void ChangePanel(GameObject& panel);
    void ChangeTab(GameObject& tab);
};

} // namespace swish
