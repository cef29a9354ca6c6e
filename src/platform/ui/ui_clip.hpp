#pragma once
#include "platform/ui/rect.hpp"

#include <optional>

namespace swish {

class GameObject;

// What cuts a UI tree short, as drawing and the pointer both see it: a Mask clips its element
// and everything below it to the element's rect, and a scroll view clips its content to its
// viewport. Rects are in canvas units; nested clips meet in their overlap.
namespace ui_clip {

// The overlap of two rects; empty (zero size) when they do not meet.
Rect intersection(const Rect& a, const Rect& b);
inline bool empty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

// The clip for `obj`'s own graphics and everything below it, given the clip it is reached with.
Rect own(const GameObject& obj, const Rect& reached);
// The clip `child` of `obj` is reached with, given `obj`'s own clip.
Rect forChild(const GameObject& obj, const GameObject& child, const Rect& ownClip);

// The part of the element's rect that is drawn: cut by the masks and viewports above it (up to
// the canvas its tree is drawn with, which a lifted canvas starts afresh) and by the canvas
// itself. Empty when the element is inactive, faded out by its groups or clipped away.
std::optional<Rect> drawnRect(const GameObject& obj);

} // namespace ui_clip
} // namespace swish
