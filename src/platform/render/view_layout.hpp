#pragma once
#include "platform/core/transform.hpp"
#include "platform/ui/rect.hpp"

namespace swish {

// The game view inside a window: the largest rect of the game's aspect (portrait 9:16), centred,
// with bars on the other axis. Pixel rects here have a bottom-left origin like GL's.
struct ViewLayout {
    static constexpr float kAspect = 9.0f / 16.0f; // width / height

    Rect view; // whole pixels

    static ViewLayout letterbox(Vec2 windowPixels, float aspect = kAspect);

    // A window point (top-left origin, as the window system reports it) in view pixels with a
    // bottom-left origin; points in the bars fall outside 0..view size.
    Vec2 windowToView(Vec2 windowTopLeft, float windowHeight) const;
    bool insideView(Vec2 viewPixels) const;
    // A canvas point to framebuffer pixels, given the canvas's pixels per unit.
    Vec2 canvasToPixels(Vec2 canvasPoint, float scaleFactor) const {
        return view.min() + canvasPoint * scaleFactor;
    }
};

} // namespace swish
