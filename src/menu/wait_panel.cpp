#include "menu/wait_panel.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/ui_builders.hpp"

namespace swish {

void WaitPanel::awake() {
    if (!claimInstanceOrLeave()) return;
    if (!gameObject().parent()) Engine::get().dontDestroyOnLoad(gameObject());
    // An overlay that is already assigned is kept. With neither an assignment nor a child, content
    // stays empty and later show or hide calls do nothing.
    if (!content && gameObject().childCount() > 0) content = gameObject().child(0)->ref();
    if (GameObject* overlay = content.get()) overlay->setActive(false);
}

void WaitPanel::SetActiveWaitPanel(bool isActive) {
    if (GameObject* overlay = content.get()) overlay->setActive(isActive);
}

void WaitPanel::setActive(bool isActive) {
    if (WaitPanel* panel = instance()) panel->SetActiveWaitPanel(isActive);
}

GameObject& makeWaitPanel() {
    BuildScope scope;
    GameObject& root = ui::makeCanvas("WaitPanel", {.sortingOrder = 900});
    GameObject& content = ui::makePanel(root, "Content", ui::Layout::fill(),
                                        Color::black().withAlpha(0.7f));
    ui::makeText(content, "Text", "Please wait...", 56,
                 {.layout = ui::Layout::at({0, 0}, {800, 120})});
    // The shade takes the pointer so nothing under it can be pressed while a purchase runs.
    root.addComponent<WaitPanel>().content = content.ref();
    content.addComponent<BackKeyTarget>(); // nothing underneath may act while a purchase runs
    return root;
}

} // namespace swish
