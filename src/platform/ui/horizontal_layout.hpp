#pragma once
#include "platform/core/component.hpp"

namespace swish {

// Lays its element's active children side by side, left to right in sibling order, centred on
// the element's middle with `spacing` between them, each keeping its own width and its height
// offset. Meant for children anchored at the middle; a child that widens pushes its neighbours
// aside instead of overlapping them.
class HorizontalLayout : public Component {
public:
    float spacing = 0;

    void lateUpdate() override { arrange(); }
    void arrange();
};

} // namespace swish
