#pragma once
#include "platform/core/component.hpp"
#include "platform/ui/color.hpp"

namespace swish {

// Something drawn on a canvas. raycastTarget makes it catch the pointer (and so block what is
// under it); the element that handles the pointer is found from it up the hierarchy.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The colour as drawn: its alpha multiplied by the enclosing canvas groups.
    Color drawnColor() const;
};

} // namespace swish
