/*
 * Keeps an element's anchors matched to a process-wide safe rect. The static setters only store or
 * clear that rect; each instance notices in lateUpdate, by comparing the rect and the screen with
 * what it last applied.
 */
#include "platform/ui/safe_area.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

#include <optional>

namespace swish {
namespace {
std::optional<Rect> g_safeArea;

Rect fullScreen() {
    const Vec2 s = Canvas::screenSize();
    return {0, 0, s.x, s.y};
}
} // namespace

void SafeArea::setScreenSafeArea(Rect pixels) {
    g_safeArea = pixels;
}
void SafeArea::clearScreenSafeArea() {
    g_safeArea.reset();
}
Rect SafeArea::screenSafeArea() {
    return g_safeArea.value_or(fullScreen());
}

void SafeArea::apply() {
    // The anchors are screen fractions, so this element's parent should cover the screen (a
    // canvas does).
    const Rect screen = fullScreen();
    const Rect safe = screenSafeArea();
    RectTransform& rt = RectTransform::of(gameObject());
    // Clamping keeps the element on the screen. A safe rect from y 96 to 1920 on a 1920-pixel
    // height gives anchors 0.05 and 1.
    rt.anchorMin = glm::clamp(safe.min() / screen.size(), Vec2(0), Vec2(1));
    rt.anchorMax = glm::clamp(safe.max() / screen.size(), Vec2(0), Vec2(1));
    rt.sizeDelta = {0, 0};
    rt.setAnchoredPosition({0, 0});
    applied_ = safe;
    appliedScreen_ = screen;
}

void SafeArea::lateUpdate() {
    if (screenSafeArea() != applied_ || fullScreen() != appliedScreen_) apply();
}

} // namespace swish
