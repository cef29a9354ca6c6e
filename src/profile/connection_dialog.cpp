/*
 * Builds the connection dialog in code and lets its owner attach the button actions afterwards.
 * The two steps meet only through object names, so a button renamed here must be renamed in the
 * caller's wiring too.
 */
#include "profile/connection_dialog.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_builders.hpp"

namespace swish {

GameObject& makeConnectionDialog(GameObject* parent) {
    BuildScope scope;
    GameObject& shade = parent ? ui::makePanel(*parent, "ConnectionDialog", ui::Layout::fill(),
                                               Color{0, 0, 0, 0.6f})
                               : ui::makeCanvas("ConnectionDialog", {.sortingOrder = 100});
    GameObject& body = ui::makePanel(shade, "InternetDialog", ui::Layout::at({0, 0}, {900, 600}),
                                     Color{0.12f, 0.14f, 0.2f, 1});
    ui::makeText(body, "Message", "NO INTERNET CONNECTION", 56,
                 {.layout = ui::Layout::at({0, 140}, {820, 160}), .bold = true});
    ui::ButtonOptions button;
    button.layout = ui::Layout::at({-210, -160}, {380, 120});
    ui::makeButton(body, "OfflineButton", "PLAY OFFLINE", button);
    // The same options object serves both buttons; only the layout changes, so any other option
    // set on it before the first button also reaches the second.
    button.layout = ui::Layout::at({210, -160}, {380, 120});
    ui::makeButton(body, "ConnectAgain", "TRY AGAIN", button);
    return shade;
}

void wireConnectionButton(GameObject& body, const std::string& name, std::function<void()> action) {
    GameObject* obj = body.findChild(name);
    Button* button = obj ? obj->getComponent<Button>() : nullptr;
    if (!button) {
        Log::warn("connection dialog: no button \"{}\"", name);
        return;
    }
    // Old listeners go first, so wiring a button twice still runs one action per press.
    button->onClick.removeAllListeners();
    button->onClick.addListener(std::move(action));
}

} // namespace swish
