#pragma once
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace swish {

// An on/off switch. The checkmark graphic is enabled exactly while the toggle is on.
class Toggle : public Selectable {
public:
    UIEvent<bool> onValueChanged;
    Ref<Graphic> checkmark;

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
