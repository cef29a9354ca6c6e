/*
 * Switches the menu page on show and the highlighted bottom-bar tab. ChangePanel and ChangeTab
 * each undo the state of the old object, set up the new one and store it as current for the next
 * call. They don't call one another, so a caller that changes both page and tab must call both.
 */
#include "menu/bottom_panel_controller.hpp"

#include "menu/menu_manager.hpp"
#include "menu/menu_screen_names.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "profile/game_data.hpp"

namespace swish {
namespace {

void setTabWidth(GameObject& tab, float factor) {
    if (auto* rt = tab.getComponent<RectTransform>()) rt->sizeDelta.x *= factor;
}

void showChild(GameObject& obj, std::size_t index, bool on) {
    if (GameObject* c = obj.child(index)) c->setActive(on);
}

} // namespace


void BottomPanelController::awake() { claimInstance(); }

void BottomPanelController::ChangePanel(GameObject& panel) {
    GameObject* current = CurrentPanel.get();
    if (panel.name() == menu_screen::itemsPanel)
        characterState = "CharacterNear_Reversed";
    else if (panel.name() == menu_screen::mainMenuPanel)
        characterState = "CharacterNear";
    MenuManager* menu = MenuManager::instance();
    // Opening the shop hides the gift badge; leaving it lets MenuManager decide afresh whether the
    // badge is due.
    if (panel.name() == menu_screen::shopPanel) {
        if (GameObject* badge = menu ? menu->newGiftBadge() : nullptr) badge->setActive(false);
    } else if (current && current->name() == menu_screen::shopPanel && menu) {
        menu->updateShopTabView();
    }
    // Choosing the current page again skips this block. Leaving the settings page saves them;
    // leaving another page raises UpdateGui, which MenuManager::fixedUpdate answers by redrawing
    // the balances.
    if (current && current != &panel) {
        current->setActive(false);
        if (current == SettingsPanel.get()) {
            if (GameData* d = GameData::instance()) d->SaveSettings();
        } else if (GameData* d = GameData::instance()) {
            d->UpdateGui = true;
        }
    }
    panel.setActive(true);
    CurrentPanel = panel.ref();
}

void BottomPanelController::ChangeTab(GameObject& tab) {
    GameObject* current = CurrentTab.get();
    if (current == &tab) return; // halving and doubling the same tab would leave it unchanged
    if (current) {
        // Undoes the doubling done when this tab became current: 100 wide, then 200, then 100
        // again. A CurrentTab set from outside must therefore already have its double width.
        setTabWidth(*current, 0.5f);
        showChild(*current, 0, false);
        showChild(*current, 1, true);
        if (current->name() == menu_screen::tournamentTab)
            if (auto* bg = tournamentBackground.get()) bg->setActive(false);
    }
    setTabWidth(tab, 2.0f);
    showChild(tab, 0, true);
    showChild(tab, 1, false);
    if (tab.name() == menu_screen::tournamentTab)
        if (auto* bg = tournamentBackground.get()) bg->setActive(true);
    CurrentTab = tab.ref();
}

} // namespace swish
