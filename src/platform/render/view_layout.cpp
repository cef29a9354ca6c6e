/*
 * Fits the game view into a window and maps window points into it, flipping y on the way.
 */
#include "platform/render/view_layout.hpp"

#include <algorithm>
#include <cmath>

namespace swish {

ViewLayout ViewLayout::letterbox(Vec2 window, float aspect) {
    // Keeps the divisions below finite for a zero-sized window.
    window = glm::max(window, Vec2(1));
    float w = window.x, h = window.y;
    // At 9:16 a 1920x1080 window gets a view 608 wide at x 656.
    if (w / h > aspect) w = std::max(1.0f, std::round(h * aspect)); // too wide: bars left, right
    else h = std::max(1.0f, std::round(w / aspect));                 // too tall: bars top, bottom
    return {Rect{std::floor((window.x - w) * 0.5f), std::floor((window.y - h) * 0.5f), w, h}};
}

Vec2 ViewLayout::windowToView(Vec2 p, float windowHeight) const {
    return Vec2(p.x - view.x, (windowHeight - p.y) - view.y);
}

bool ViewLayout::insideView(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= view.width && p.y <= view.height;
}

} // namespace swish
