/*
 * Derives a stroke's length and its axis-aligned box from its two end points.
 */
#include "platform/ui/ui_line.hpp"

#include <glm/geometric.hpp>

namespace swish {

float UILine::length() const {
    return glm::length(end - start);
}

Rect UILine::bounds() const {
    // Padding by half the width gives even a level line some height.
    const Vec2 half(width * 0.5f);
    return Rect::fromMinMax(glm::min(start, end) - half, glm::max(start, end) + half);
}

} // namespace swish
