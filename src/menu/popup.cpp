#include "menu/popup.hpp"

#include "sound/audio_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builders.hpp"
#include "services/fb_manager.hpp"

namespace swish {

void Popup::showPopup() {
    if (GameObject* panel = tween.get()) {
        Tweens::killAll(*panel, true);
        // Each showing starts from the bottom, even when the panel is already up, so a repeated
        // call replays the slide.
        panel->transform().localPosition = Vec3(0, kHiddenY, 0);
        Tweens::anchorPosY(RectTransform::of(*panel), 0.0f, kSlideSeconds)
            .setEase(Ease::Linear)
            .setUpdate(true);
    }
    // Comes after killAll, so a hide cut short there cannot leave the popup inactive.
    gameObject().setActive(true);
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Dialog);
    FBManager::SendEvent("PopupShow", {{"Name", gameObject().name()}});
}

void Popup::hidePopup() {
    if (GameObject* panel = tween.get()) {
        Tweens::killAll(*panel, true);
        Ref<GameObject> popup = gameObject().ref();
        Tweens::anchorPosY(RectTransform::of(*panel), kHiddenY, kSlideSeconds)
            .setEase(Ease::Linear)
            .setUpdate(true)
            .onComplete([popup] {
                // Deactivating waits for the end of the slide; done earlier, the panel would
                // vanish before moving.
                if (GameObject* obj = popup.get()) obj->setActive(false);
            });
    } else {
        gameObject().setActive(false);
    }
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Dialog);
    FBManager::SendEvent("PopupHide", {{"Name", gameObject().name()}});
}

GameObject& makePopup(GameObject& parent, std::string name, const PopupOptions& options) {
    BuildScope scope;
    GameObject& root = ui::makeElement(parent, std::move(name), ui::Layout::fill());
    ui::makePanel(root, popup_names::shade, ui::Layout::fill(), ui::kModalShade);
    GameObject& body =
        ui::makePanel(root, popup_names::body, ui::Layout::at({0, 0}, options.panelSize),
                      Color::fromBytes(34, 44, 78));
    const float top = options.panelSize.y * 0.5f;
    ui::makeText(
        body, popup_names::title, options.title, 64,
        {.layout = ui::Layout::at({0, top - 90}, {options.panelSize.x - 220, 120}), .bold = true});
    Popup& popup = root.addComponent<Popup>();
    popup.tween = body.ref();
    if (options.closeButton) {
        Ref<Popup> self = popup.ref<Popup>();
        GameObject& close = ui::makeButton(
            body, popup_names::closeButton, "X",
            {.layout = ui::Layout::at({options.panelSize.x * 0.5f - 70, top - 70}, {110, 110}),
             .sprite = "button_dark", // the rounded dark "X" of every other dialog
             .fontSize = 56,
             .textColor = Color::white(),
             .onClick = [self] {
                 if (Popup* p = self.get()) p->hidePopup();
             }});
        backPresses(root, &close);
    }
    root.setActive(false);
    return root;
}

} // namespace swish
