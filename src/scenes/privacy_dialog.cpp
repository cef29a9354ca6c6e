#include "scenes/privacy_dialog.hpp"

#include "menu/popup.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/privacy_controller.hpp"
#include "profile/privacy_names.hpp"

namespace swish {
namespace {

using ui::Layout;

const Color kSwitchOn = Color::fromBytes(76, 196, 110);
const Color kSwitchOff = Color::fromBytes(96, 104, 128);
// Distance of the knob's centre from the middle of the track. The knob is 80 wide and the track
// 190, so its edge reaches 48 + 40 = 88 of the 95 units on either side.
constexpr float kKnobTravel = 48;

// A sliding switch: a grey track that a green one covers while on, and a knob that moves to
// the side of the state.
void makeSwitch(GameObject& parent, Vec2 at) {
    // The toggle starts off, which is why the knob below is created on the left. A different
    // starting value needs a different starting position too, since the listener only runs on a
    // change.
    GameObject& obj = ui::makeToggle(parent, "IdfaToggle", false, Layout::at(at, {190, 96}));
    Image* track = obj.getComponent<Image>();
    track->sprite = "button";
    track->color = kSwitchOff;
    // The toggle brings its own "Checkmark" child, restyled here as the green cover.
    Image* fill = obj.requireChildComponent<Image>("Checkmark", "the consent dialog");
    fill->sprite = "button";
    fill->color = kSwitchOn;
    GameObject& knob = ui::makeImage(obj, "Knob", "gc_circle", Layout::at({-kKnobTravel, 0}, {80, 80}));
    // The knob lies over the toggle, so it must not catch taps itself; otherwise a tap on the knob
    // would not land on the switch.
    knob.getComponent<Image>()->raycastTarget = false;
    Ref<GameObject> knobRef = knob.ref();
    // The listener keeps a Ref and resolves it at each change, so it does nothing once the knob is
    // gone.
    obj.getComponent<Toggle>()->onValueChanged.addListener([knobRef](bool on) {
        if (GameObject* k = knobRef.get())
            RectTransform::of(*k).setAnchoredPosition({on ? kKnobTravel : -kKnobTravel, 0});
    });
}

} // namespace

void buildPrivacyDialog(GameObject& canvas) {
    BuildScope scope;
    GameObject& holder = ui::makeElement(canvas, privacy_dialog::controller, Layout::fill());
    GameObject& dialog = makePopup(holder, privacy_dialog::content,
                                   {.title = "YOUR PRIVACY", .panelSize = {920, 1120},
                                    .closeButton = false});
    GameObject& body = *dialog.requireChild(popup_names::body, "the consent dialog");
    body.getComponent<Image>()->sprite = "panel";
    ui::makeText(body, "Message",
                 "We use your game data to keep the game running, to count how it is played and "
                 "to show you ads. Press OK to agree and play.",
                 44, {.layout = Layout::at({0, 240}, {780, 330})});

    GameObject& tracking = ui::makePanel(body, "Tracking", Layout::at({0, -80}, {800, 240}),
                                         Color::fromBytes(24, 31, 56));
    tracking.getComponent<Image>()->sprite = "card";
    ui::makeText(tracking, "Label", "Personalised ads", 46,
                 {.layout = Layout::at({-110, 40}, {520, 70}), .alignment = TextAlign::MiddleLeft,
                  .bold = true});
    ui::makeText(tracking, "Hint", "Allow tracking to see ads that suit you", 32,
                 {.layout = Layout::at({-110, -40}, {520, 90}), .alignment = TextAlign::MiddleLeft,
                  .color = Color::fromBytes(190, 198, 220)});
    makeSwitch(tracking, {270, 0});

    ui::makeButton(body, "OkButton", "OK",
                   {.layout = Layout::at({0, -400}, {460, 150}),
                    .sprite = "button",
                    .color = Color::fromBytes(255, 170, 40),
                    .fontSize = 64});
    holder.addComponent<PrivacyController>();
    dialog.addComponent<BackKeyTarget>(); // consent is given with OK, never by a key
}

} // namespace swish
