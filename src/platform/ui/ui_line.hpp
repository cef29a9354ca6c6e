#pragma once
#include "platform/core/transform.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"

namespace swish {

// A straight stroke between two points in canvas units (an aim line). It does not catch the
// pointer unless asked.
class UILine : public Graphic {
public:
    UILine() { raycastTarget = false; }

    Vec2 start{0, 0};
    Vec2 end{0, 0};
    float width = 8;

    float length() const;
    Rect bounds() const; // the stroke's box, width included
};

} // namespace swish
