// CPU cost per frame of turning a match-like scene into draw calls: the scene walk, the UI
// batch with its text, and (when a GL context can be had) the submission to the driver.
#include "platform/app/window.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/court_visuals.hpp"

#include "bench_support.hpp"
#include "draw_lists.hpp"
#include <SDL2/SDL.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace swish {
namespace {

void buildMatchLikeScene() {
    GameObject::create("Floor").setTag("Floor");
    GameObject& board = GameObject::create("Board");
    board.transform().localPosition = {0, 3.9f, 12.9f};
    GameObject& rim = GameObject::create("Rim");
    rim.transform().localPosition = {0, 3.3f, 12.25f};
    GameObject::create("Net").transform().localPosition = {0, 3.05f, 12.25f};
    GameObject& cam = GameObject::create("Main Camera");
    cam.transform().localPosition = {0, 2.2f, 2};
    cam.transform().lookAt({0, 3.3f, 12.25f});
    addCourtVisuals();
    GameObject::create("PlayerBall").transform().localPosition = {0, 1, 5};

    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<Canvas>();
    RectTransform::of(canvas).stretch();
    // About as many elements as the match screen: panels, icons and a dozen labels.
    for (int i = 0; i < 60; ++i) {
        GameObject& e = GameObject::create("Element" + std::to_string(i), &canvas);
        auto& rt = RectTransform::of(e);
        rt.sizeDelta = {120, 80};
        rt.setAnchoredPosition({float(i % 6) * 150 - 400, float(i / 6) * 150 - 700});
        e.addComponent<Image>().sprite = i % 3 == 0 ? "panel" : "";
        if (i % 5 == 0) {
            GameObject& label = GameObject::create("Label", &e);
            RectTransform::of(label).stretch();
            auto& t = label.addComponent<Text>();
            t.text = "Score " + std::to_string(i * 7);
            t.fontSize = 36 + float(i % 4) * 12;
        }
    }
}


void BM_SceneAndUiBatch(benchmark::State& state) {
    Engine engine;
    buildMatchLikeScene();
    engine.frame(1.0f / 60);
    bench_draw::DrawLists lists;
    std::vector<double> times;
    times.reserve(100000);
    for (auto _ : state) {
        const Uint64 start = SDL_GetPerformanceCounter();
        lists.build(engine);
        times.push_back(bench_draw::secondsSince(start));
    }
    bench_support::reportPercentiles(state, times);
    state.counters["ui_quads"] = double(lists.ui.vertices().size() / 4);
    state.counters["meshes"] = double(lists.scene.opaque.size() + lists.scene.transparent.size());
    engine.destroyAll();
}
BENCHMARK(BM_SceneAndUiBatch)->Unit(benchmark::kMicrosecond);

// Argument 1: large pictures block-compressed (the game's default); 0: every picture exact, to
// show what sampling compressed textures costs the driver.
void BM_GlSubmission(benchmark::State& state) {
    std::string error;
    auto window = GameWindow::open({.offscreen = true}, error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    if (auto* gl = dynamic_cast<GlRenderer*>(&window->renderer()))
        gl->setCompressLargePictures(state.range(0) != 0);
    Engine engine;
    buildMatchLikeScene();
    engine.frame(1.0f / 60);
    window->renderer().render(engine); // uploads meshes, sprites and atlases once
    std::vector<double> times;
    times.reserve(100000);
    for (auto _ : state) {
        const Uint64 start = SDL_GetPerformanceCounter();
        window->renderer().render(engine);
        times.push_back(bench_draw::secondsSince(start));
    }
    bench_support::reportPercentiles(state, times);
    engine.destroyAll();
}
BENCHMARK(BM_GlSubmission)->ArgName("compressed")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace swish

BENCHMARK_MAIN();
