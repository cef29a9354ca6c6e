#pragma once
#include "platform/core/transform.hpp"

namespace swish {

// An axis-aligned rectangle: x, y is the bottom-left corner; y grows upward.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect fromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // A point given as a fraction of the size from the bottom-left corner.
    Vec2 pointAt(Vec2 fraction) const { return {x + width * fraction.x, y + height * fraction.y}; }
    // Edges count as inside; an empty or negative rect contains nothing.
    bool contains(Vec2 p) const {
        return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y &&
               p.y <= y + height;
    }
    bool overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace swish
