#include "platform/ui/canvas.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"

#include <algorithm>
#include <cmath>

namespace swish {
namespace {
constexpr Vec2 kPortraitScreen{1080, 1920}; // until a window or device says otherwise
Vec2 g_screenSize = kPortraitScreen;
} // namespace

void Canvas::setScreenSize(Vec2 pixels) {
    // Each side is kept to at least one pixel, so the logarithms in scaleFactor stay finite.
    g_screenSize = glm::max(pixels, Vec2(1, 1));
}
Vec2 Canvas::screenSize() {
    return g_screenSize;
}
void Canvas::resetScreenSize() { g_screenSize = kPortraitScreen; }

float Canvas::scaleFactor() const {
    const Vec2 screen = screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending in log space keeps the factor fair: doubling one side and halving the other
    // cancels out at 0.5.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 2160 × 1920 screen against 1080 × 1920 has logs 1 and 0, so a match of 0.5 gives 2^0.5,
    // about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

Vec2 Canvas::screenToCanvas(Vec2 screenFraction) const {
    return screenFraction * size();
}

Vec2 Canvas::canvasToScreen(Vec2 canvasPoint) const {
    return canvasPoint / size();
}

float CanvasGroup::alphaOf(const GameObject& obj) {
    float alpha = 1;
    // Two nested groups at 0.5 leave an alpha of 0.25.
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
    return alpha;
}

bool CanvasGroup::interactableAt(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return false;
    return true;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts)
            return false;
    return true;
}

Color Graphic::drawnColor() const {
    return color.withAlpha(color.a * CanvasGroup::alphaOf(gameObject()));
}

void Image::setFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Canvas* liftedOrRootCanvas(GameObject& obj, bool insideCanvas) {
    auto* c = obj.getComponent<Canvas>();
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return !insideCanvas || c->overrideSorting ? c : nullptr;
}

namespace {

void collectCanvases(GameObject& obj, bool insideCanvas, std::vector<Canvas*>& out) {
    if (obj.destroyed() || !obj.activeSelf()) return;
    if (Canvas* c = liftedOrRootCanvas(obj, insideCanvas)) {
        out.push_back(c);
        insideCanvas = true;
    }
    for (auto& child : obj.children())
        collectCanvases(*child, insideCanvas, out);
}

} // namespace

std::vector<Canvas*> canvasesInDrawingOrder() {
    std::vector<Canvas*> canvases; // in hierarchy order, which the stable sort keeps for ties
    for (Scene* scene : Engine::get().loadedScenes())
        for (auto& root : scene->roots())
            collectCanvases(*root, false, canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

} // namespace swish
