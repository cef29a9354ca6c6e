#include "menu/message_popup.hpp"

#include "menu/popup.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"

namespace swish {
namespace {

constexpr const char* kName = "MessagePopup";
constexpr const char* kMessage = "Message"; // the words, under the popup's body

Text* textAt(GameObject& body, const char* name) {
    return body.requireChildComponent<Text>(name, kName);
}

GameObject& makeMessagePopup(GameObject& parent) {
    GameObject& root = makePopup(parent, kName, {.title = "", .panelSize = {880, 380}, .closeButton = false});
    Ref<GameObject> self = root.ref();
    auto close = [self] {
        if (GameObject* obj = self.get())
            if (auto* m = obj->getComponent<MessagePopup>()) m->hide();
    };
    // A tap anywhere closes it: the shade over the screen is one big button.
    if (GameObject* shade = root.requireChild(popup_names::shade, kName)) {
        shade->getComponent<Image>()->color = Color::black().withAlpha(0.35f);
        shade->addComponent<Button>().onClick.addListener(close);
    }
    GameObject& body = *root.findChild(popup_names::body); // made by makePopup
    body.addComponent<Button>().onClick.addListener(close);
    if (auto* title = textAt(body, popup_names::title)) title->shrinkToFit = true;
    ui::makeText(body, kMessage, "", 52,
                 {.layout = ui::Layout::at({0, -50}, {800, 200}), .bold = true});
    root.addComponent<MessagePopup>();
    backRuns(root, close);
    return root;
}

} // namespace

void MessagePopup::show(const std::string& title, const std::string& message) {
    message_ = message;
    if (GameObject* body = gameObject().requireChild(popup_names::body, kName)) {
        if (auto* t = textAt(*body, popup_names::title)) t->text = title;
        if (auto* t = textAt(*body, kMessage)) t->text = message;
    }
    // Showing again restarts the wait: shown at 10.0 it ends at 12.5, and shown again at 11.0 it
    // ends at 13.5.
    hideAt_ = Time::unscaledTime() + kShowSeconds;
    if (auto* popup = gameObject().getComponent<Popup>()) popup->showPopup();
}

void MessagePopup::hide() {
    // Zero means no deadline. Without this reset, update would call hide again on each frame of
    // the slide out, restarting the slide and its sound.
    hideAt_ = 0;
    if (auto* popup = gameObject().getComponent<Popup>()) popup->hidePopup();
}

void MessagePopup::update() {
    if (hideAt_ > 0 && Time::unscaledTime() >= hideAt_) hide();
}

MessagePopup* showMessage(const std::string& title, const std::string& message) {
    GameObject* canvas = GameObject::find("Canvas");
    if (!canvas) {
        Log::warn("no \"Canvas\" in the scene: the message \"{}\" is not shown", message);
        return nullptr;
    }
    GameObject* parent = canvas->findChild(ui::safeArea);
    if (!parent) parent = canvas;
    GameObject* root = parent->findChild(kName);
    if (!root) root = &makeMessagePopup(*parent);
    // Last under its parent, so it is drawn over whatever was made after it.
    root->setParent(nullptr);
    root->setParent(parent);
    // Used unchecked: a child with this name must carry a MessagePopup, as makeMessagePopup gives
    // it.
    auto* popup = root->getComponent<MessagePopup>();
    popup->show(title, message);
    return popup;
}

} // namespace swish
