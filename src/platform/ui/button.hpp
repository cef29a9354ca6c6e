#pragma once
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace swish {

class Button : public Selectable {
public:
    UIEvent<> onClick;

    // What a pointer click does: fires onClick only while the button is interactable and its
    // object active in the hierarchy. Returns whether it fired.
    bool press();

    void pointerClick(const PointerEvent&) override { press(); }
};

} // namespace swish
