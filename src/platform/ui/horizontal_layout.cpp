/*
 * Measures the active children that have a RectTransform, then places them as one centred row;
 * both passes must skip the same children or the row drifts off centre.
 */
#include "platform/ui/horizontal_layout.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace swish {

void HorizontalLayout::arrange() {
    GameObject& self = gameObject();
    float total = 0;
    int placed = 0;
    for (std::size_t i = 0; GameObject* child = self.child(i); ++i) {
        const RectTransform* rt = child->activeSelf() ? child->getComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        total += rt->sizeDelta.x;
        ++placed;
    }
    if (placed == 0) return;
    // Widths 100 and 50 with spacing 10 make a row of 160, starting at -80.
    float left = -(total + spacing * float(placed - 1)) / 2;
    for (std::size_t i = 0; GameObject* child = self.child(i); ++i) {
        RectTransform* rt = child->activeSelf() ? child->getComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        const float width = rt->sizeDelta.x;
        // With a centred pivot those children land at -30 and 55.
        rt->setAnchoredPosition({left + width * rt->pivot.x, rt->anchoredPosition().y});
        left += width + spacing;
    }
}

} // namespace swish
