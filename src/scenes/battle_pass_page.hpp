#pragma once

namespace swish {

class GameObject;
class MenuManager;

// The battle pass in the menu scene (see menu/battle_pass_names.hpp for the tree): its page
// under `pages` (menu_screen::battlePassPanel), made before the bottom bar that opens it; then
// the controller with the labels of the menu's gauge and the waiting-reward badge on the tab,
// made once the gauge and the bottom bar exist.
GameObject& makeBattlePassPage(GameObject& pages);
void makeBattlePassController(MenuManager& menu);

} // namespace swish
