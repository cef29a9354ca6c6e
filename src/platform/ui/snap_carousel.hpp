#pragma once
#include "platform/ui/tween.hpp"
#include "platform/ui/scroll_rect.hpp"

namespace swish {

// A horizontal scroll view whose pages are the children of its content (page i = child i).
// A page is "current" when its centre sits on the viewport's centre; releasing a drag snaps
// to the page nearest the centre.
class SnapCarousel : public ScrollRect {
public:
    SnapCarousel() {
        vertical = false;
        clipToViewport = false; // the pages beside the current one peek in at the sides
    }

    float snapDuration = 0.25f;
    Ease snapEase = Ease::OutCubic;
    UIEvent<int> onPageChanged;

    int pageCount() const;
    int currentPage() const { return current_; }
    // Clamped to the pages; onPageChanged fires at once when the page changes.
    void goToPage(int page, bool animate = true);
    void next(bool animate = true) { goToPage(current_ + 1, animate); }
    void previous(bool animate = true) { goToPage(current_ - 1, animate); }
    // The page whose centre is nearest the viewport's centre now.
    int nearestPage() const;
    bool snapping() const { return snap_.isActive(); }

    // Pages turn by a drag or a button, not by the wheel, which is left to a list around it.
    bool wantsWheel() const override { return false; }

    void start() override;
    void beginDrag(const PointerEvent&) override;
    void endDrag(const PointerEvent&) override;

protected:
    void clampContent() override;

private:
    // The content's anchored x that centres a page.
    float contentXForPage(int page) const;
    void setCurrent(int page);
    int current_ = 0;
    TweenRef snap_;
};

} // namespace swish
