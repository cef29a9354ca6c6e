#pragma once
#include "platform/core/component.hpp"
#include "platform/ui/rect.hpp"

namespace swish {

// Fits its element to the screen's safe area (the part not under a notch or rounded corners):
// the anchors become the safe rect's fractions of the screen with no offsets. On desktop the
// safe area is the whole screen.
class SafeArea : public Component {
public:
    void awake() override { apply(); }
    void lateUpdate() override; // re-fits when the screen or its safe area changed
    void apply();

    // In screen pixels from the bottom-left. Unset, it is the whole screen.
    static void setScreenSafeArea(Rect pixels);
    static void clearScreenSafeArea();
    static Rect screenSafeArea();

private:
    Rect applied_{};
    Rect appliedScreen_{};
};

} // namespace swish
