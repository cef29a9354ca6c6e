/*
 * Places the content so that one page's centre meets the viewport's centre. Start, next, previous
 * and the end of a drag go through goToPage, which stops the running tween, moves the content and
 * then records the page. contentXForPage supplies the x for goToPage, nearestPage and
 * clampContent, so all three agree on where a page rests.
 */
#include "platform/ui/snap_carousel.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swish {

int SnapCarousel::pageCount() const {
    RectTransform* c = content.get();
    return c ? int(c->gameObject().childCount()) : 0;
}

float SnapCarousel::contentXForPage(int page) const {
    RectTransform* c = content.get();
    if (!c) return 0;
    GameObject* child = c->gameObject().child(std::size_t(page));
    if (!child) return c->anchoredPosition().x;
    // Both rects share one space, so the gap between centres is the shift still needed: content at
    // x -100, page centre 700 and viewport centre 500 give -300.
    const Rect pageRect = RectTransform::of(*child).computeRect(contentRect());
    return c->anchoredPosition().x + (viewportRect().center().x - pageRect.center().x);
}

int SnapCarousel::nearestPage() const {
    RectTransform* c = content.get();
    if (!c) return 0;
    const float here = c->anchoredPosition().x;
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < pageCount(); ++i) {
        const float d = std::abs(contentXForPage(i) - here);
        // The strict comparison keeps the lower page on a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void SnapCarousel::goToPage(int page, bool animate) {
    RectTransform* c = content.get();
    const int count = pageCount();
    if (!c || count == 0) return;
    page = std::clamp(page, 0, count - 1);
    // A tween left running would go on writing x towards the old page.
    snap_.kill();
    const float target = contentXForPage(page);
    if (animate && snapDuration > 0) {
        // Menus keep working while the game's time scale is 0.
        snap_ = Tweens::anchorPosX(*c, target, snapDuration).setEase(snapEase).setUpdate(true);
    } else {
        c->setAnchoredPosition({target, c->anchoredPosition().y});
    }
    // The page changes as the snap begins, not when it arrives.
    setCurrent(page);
}

void SnapCarousel::setCurrent(int page) {
    if (page == current_) return;
    current_ = page;
    onPageChanged.invoke(page);
}

void SnapCarousel::start() {
    if (pageCount() > 0) goToPage(current_, false);
}

void SnapCarousel::beginDrag(const PointerEvent&) {
    snap_.kill();
}

void SnapCarousel::endDrag(const PointerEvent&) {
    goToPage(nearestPage(), true);
}

void SnapCarousel::clampContent() {
    RectTransform* c = content.get();
    const int count = pageCount();
    if (!c || count == 0) return;
    // Pages further right need a smaller x, so last is usually below first; std::clamp needs its
    // bounds in ascending order.
    const float first = contentXForPage(0), last = contentXForPage(count - 1);
    const float x =
        std::clamp(c->anchoredPosition().x, std::min(first, last), std::max(first, last));
    c->setAnchoredPosition({x, c->anchoredPosition().y});
}

} // namespace swish
