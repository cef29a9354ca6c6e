#pragma once
#include "platform/core/transform.hpp"
#include "platform/render/view_layout.hpp"

#include <filesystem>
#include <string>

namespace swish {

class Engine;

// Draws the scene graph and the UI of every canvas into the game view each frame.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The drawable size in pixels changed (window resize, full screen): the game view is
    // letterboxed to 9:16 inside it and the canvases and input follow the view.
    void resize(Vec2 framebufferPixels);
    const ViewLayout& layout() const { return layout_; }

    virtual void render(Engine& engine) = 0;
    // Like render, unless the frame would look exactly like the last one drawn: then nothing is
    // drawn and it answers false, and the picture on screen can stay. A window that lost its
    // pixels (uncovered, resized) asks for the next frame with invalidate().
    virtual bool renderIfChanged(Engine& engine) {
        render(engine);
        return true;
    }
    virtual void invalidate() {}
    // Writes the last rendered frame's game view as PNG; false with a reason when it cannot.
    virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
    virtual bool drawsPixels() const = 0;
    // Blocks until everything rendered so far is in the pixels (a software driver draws late).
    virtual void finish() {}

protected:
    Vec2 framebuffer_{540, 960};
    ViewLayout layout_ = ViewLayout::letterbox({540, 960});
};

// For --headless: nothing is drawn and nothing needs a GL context.
class NullRenderer : public Renderer {
public:
    void render(Engine&) override {}
    bool screenshot(const std::filesystem::path&, std::string& error) override {
        error = "no screenshots without a renderer (the game runs headless)";
        return false;
    }
    bool drawsPixels() const override { return false; }
};

} // namespace swish
