/*
 * Raises each side to at least one pixel so letterboxing never sees zero, then shares one view
 * size with Canvas and Input.
 */
#include "platform/render/renderer.hpp"

#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"

namespace swish {

void Renderer::resize(Vec2 framebufferPixels) {
    framebuffer_ = glm::max(framebufferPixels, Vec2(1));
    layout_ = ViewLayout::letterbox(framebuffer_);
    Canvas::setScreenSize(layout_.view.size());
    Input::setScreenSize(layout_.view.size());
}

} // namespace swish
