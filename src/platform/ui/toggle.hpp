#pragma once
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace swish {

class RectTransform;

// An on/off switch. The checkmark graphic is enabled exactly while the toggle is on; the
// optional `onObject` is active exactly while on and `offObject` while off (the words of each
// state); a knob, when it has one, stands at `knobOnX` while on and at `knobOffX` while off.
class Toggle : public Selectable {
public:
    UIEvent<bool> onValueChanged;
    Ref<Graphic> checkmark;
    Ref<GameObject> onObject, offObject;
    Ref<RectTransform> knob;
    float knobOnX = 0, knobOffX = 0;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on); // notifies when the value changes
    void setIsOnWithoutNotify(bool on);
    // What a click does: flips the value when interactable. Returns whether it flipped.
    bool press();

    void awake() override { showState(); }
    void pointerClick(const PointerEvent&) override { press(); }

private:
    void showState();
    bool isOn_ = false;
};

} // namespace swish
