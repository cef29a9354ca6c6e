/*
 * Dims a button that cannot be used and lets a press on it explain why. addUnavailableLook lays a
 * clear cover with its own button over the real one; lateUpdate asks the available callback, sets
 * interactable and has apply show or hide the cover and switch the colours. A press on the cover
 * opens a message.
 */
#include "menu/unavailable_look.hpp"

#include "menu/message_popup.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"

namespace swish {
namespace {

constexpr const char* kCover = "Unavailable";

Color dim(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

} // namespace

Image* UnavailableLook::plate() const { return gameObject().getComponent<Image>(); }

Text* UnavailableLook::label() const {
    GameObject* obj = gameObject().findChild("Text");
    return obj ? obj->getComponent<Text>() : nullptr;
}

void UnavailableLook::start() {
    // The normal colours are taken before the first apply, or dimmed ones would be kept as the
    // normal look.
    if (Image* p = plate()) plateColor_ = p->color;
    if (Text* t = label()) labelColor_ = t->color;
    started_ = true;
    lateUpdate();
}

void UnavailableLook::lateUpdate() {
    if (!started_) return;
    Button* button = gameObject().getComponent<Button>();
    if (!button) return;
    // Without a callback the look just follows whatever interactable is set to elsewhere.
    if (available) button->interactable = available();
    apply(button->interactable);
}

void UnavailableLook::apply(bool usable) {
    if (GameObject* cover = gameObject().findChild(kCover)) cover->setActive(!usable);
    // Colours are written on a change only and worked out from the saved ones, so dimming does not
    // add up frame by frame.
    if (usable == !dimmed_) return;
    dimmed_ = !usable;
    if (Image* p = plate()) p->color = usable ? plateColor_ : dim(plateColor_, kDimPlate);
    if (Text* t = label())
        t->color = usable ? labelColor_ : labelColor_.withAlpha(labelColor_.a * kDimLabel);
}

UnavailableLook& addUnavailableLook(GameObject& button, std::string title, std::string reason,
                                    std::function<bool()> available) {
    // Over the button and catching the press the button refuses while it cannot be used.
    GameObject& cover = ui::makePanel(button, kCover, ui::Layout::fill(), Color::clear());
    UnavailableLook& look = button.addComponent<UnavailableLook>();
    look.title = std::move(title);
    look.reason = std::move(reason);
    look.available = std::move(available);
    cover.addComponent<Button>().onClick.addListener([ref = look.ref<UnavailableLook>()] {
        UnavailableLook* l = ref.get();
        if (!l) return;
        // An empty title falls back to the button's own words at the time of the press.
        const Text* words = l->label();
        showMessage(l->title.empty() && words ? words->text : l->title, l->reason);
    });
    cover.setActive(false);
    return look;
}

} // namespace swish
