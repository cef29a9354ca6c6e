#pragma once
// What the renderer builds from the scene each frame, built without GL, for benchmarks that time
// that part of a frame on its own.
#include "platform/core/engine.hpp"
#include "platform/render/glyph_atlas.hpp"
#include "platform/render/scene_draw_list.hpp"
#include "platform/render/sprite_atlas.hpp"
#include "platform/render/ui_batch.hpp"
#include "platform/render/view_layout.hpp"
#include "platform/ui/canvas.hpp"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

namespace bench_draw {

inline double secondsSince(Uint64 start) {
    return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

// The scene's draw list and the UI's batch for a 540 × 960 view.
struct DrawLists {
    swish::SpriteAtlas sprites;
    swish::FontLibrary fonts;
    swish::SceneDrawList scene;
    swish::UiBatch ui{sprites, &fonts};
    swish::ViewLayout layout = swish::ViewLayout::letterbox({540, 960});

    DrawLists() { swish::Canvas::setScreenSize(layout.view.size()); }
    void build(swish::Engine& engine) {
        scene.build(engine, layout.view.width / layout.view.height);
        ui.build(engine, layout);
        benchmark::DoNotOptimize(ui.vertices().data());
    }
};

} // namespace bench_draw
