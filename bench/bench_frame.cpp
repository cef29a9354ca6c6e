// CPU time of one match frame offscreen (update, physics, UI and the renderer's draw lists,
// never waiting for the GPU), median and 99th percentile; the start of the real binary to its
// first menu frame offscreen next to a bare SDL window with a GL context; and the peak memory of
// a match that is rendered, alone in this process and at the end of a whole played session, and
// (when there is a display) of the real binary playing both in an on-screen window.
#include "match/game_manager.hpp"
#include "match/throw_lab.hpp"
#include "platform/app/window.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/canvas.hpp"

#include "draw_lists.hpp"
#include "start_to_menu.hpp"
#include <SDL2/SDL.h>

#include "bench_support.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace swish;


// Peak resident memory of this process so far, MB.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// A scoring swipe for the player's position (the simulator's playability table).
float scoringSwipe(Vec3 ball) {
    if (ball.z >= 8) return 0.62f;
    if (ball.z >= 6) return std::abs(ball.x) > 1 ? 0.545f : 0.55f;
    return 0.47f;
}

// Match frames with both balls in play; the finger's swipes run as ordinary frames too.
void BM_MatchFrame(benchmark::State& state) {
    std::string error;
    auto window = GameWindow::open({.offscreen = true}, error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    ThrowLab lab(7);
    lab.startRoom(0);
    lab.passPreStart();
    window->renderer().render(lab.engine()); // uploads meshes, sprites and atlases once
    bench_draw::DrawLists lists;
    std::vector<double> times;
    times.reserve(200000);
    for (auto _ : state) {
        GameManager& gm = lab.gm();
        gm.timeLeft = 1000;
        const bool throwNow = !gm.isShooting && !gm.GameOver && gm.playerBall();
        const Uint64 start = SDL_GetPerformanceCounter();
        if (throwNow) // a whole swipe is 14 frames: counted as one sample per frame below
            lab.swipe({0.5f, 0.15f}, {0.5f, 0.15f + scoringSwipe(gm.PlayerPosition)}, 12);
        else
            lab.step();
        lists.build(lab.engine());
        const double t = bench_draw::secondsSince(start);
        if (throwNow)
            for (int i = 0; i < 14; ++i)
                times.push_back(t / 14);
        else
            times.push_back(t);
    }
    bench_support::reportPercentiles(state, times);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// `n` frames, each stepped and drawn, as the drive protocol's commands.
void appendDrawnFrames(std::string& script, int n) {
    for (int i = 0; i < n; ++i) script += "{\"cmd\":\"step\",\"frames\":1}\n{\"cmd\":\"draw\"}\n";
}

// The whole game as a player meets it, every frame drawn: the menu, the career page with its room
// cards, the rival search and twelve seconds of the match with a throw. Its peak is the game's,
// not only the match's: what the menu leaves behind counts too.
std::string playedSessionScript() {
    std::string s = R"({"cmd":"step","frames":2})"
                    "\n"
                    R"({"cmd":"prefs.set","key":"userDataLocal","type":"string","value":"{\"Tutorial\":1,\"Cash\":350}"})"
                    "\n"
                    R"({"cmd":"load","scene":"PreloaderScene"})"
                    "\n";
    auto frames = [&s](int n) { appendDrawnFrames(s, n); };
    const std::string menu = "Canvas/SafeArea_/Pages/MainMenuPanel/";
    frames(150);
    s += R"({"cmd":"click","path":")" + menu + "MenuCohort/CareerButton\"}\n";
    frames(60);
    s += R"({"cmd":"click","path":")" + menu + "RoomSelector/Rooms/Viewport/Content/Room0/Fees\"}\n";
    frames(400);
    s += R"({"cmd":"swipe","from":[0.5,0.15],"to":[0.5,0.77],"seconds":0.2})"
         "\n";
    frames(300);
    return s + R"({"cmd":"quit"})" "\n";
}

// The peak resident memory of the real binary playing `script` in a window of `mode`
// ("--offscreen", or nothing for an on-screen window), MB; 0 if the run did not end cleanly.
double peakOfScriptedRun(const std::string& name, const std::string& script, const char* mode) {
    const fs::path dir = start_to_menu::returningPlayer(name);
    const fs::path file = dir / "script.jsonl";
    std::ofstream(file) << script;
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen(file.c_str(), "r", stdin);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        if (*mode)
            ::execl(SWISH_BINARY, SWISH_BINARY, mode, "--drive", "--seed", "7", "--data-dir",
                    dir.c_str(), static_cast<char*>(nullptr));
        else
            ::execl(SWISH_BINARY, SWISH_BINARY, "--drive", "--seed", "7", "--data-dir",
                    dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_PeakOfAPlayedSession(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        const double run = peakOfScriptedRun("session", playedSessionScript(), "--offscreen");
        if (run == 0) state.SkipWithError("the played session did not end cleanly");
        peak = std::max(peak, run);
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_PeakOfAPlayedSession)->Unit(benchmark::kMillisecond)->Iterations(1);

// A room's court loaded straight away and played for ten seconds with a throw, every frame drawn.
std::string matchScript() {
    std::string s = R"({"cmd":"step","frames":2})"
                    "\n"
                    R"({"cmd":"load","scene":"Court1"})"
                    "\n";
    auto frames = [&s](int n) { appendDrawnFrames(s, n); };
    frames(200);
    s += R"({"cmd":"swipe","from":[0.5,0.15],"to":[0.5,0.77],"seconds":0.2})"
         "\n";
    frames(400);
    return s + R"({"cmd":"quit"})" "\n";
}

// The match and the whole session in an on-screen window, where the display's own buffers
// (and, with a GPU, its driver) replace the offscreen surface. Need a display: skipped without.
void peakOnScreen(benchmark::State& state, const std::string& name, const std::string& script) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display to open a window on (set DISPLAY, e.g. under Xvfb)");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const double run = peakOfScriptedRun(name, script, "");
        if (run == 0) state.SkipWithError("the run did not end cleanly");
        peak = std::max(peak, run);
    }
    state.counters["peak_MB"] = peak;
}
void BM_PeakOfAMatchOnScreen(benchmark::State& state) {
    peakOnScreen(state, "match-onscreen", matchScript());
}
void BM_PeakOfAPlayedSessionOnScreen(benchmark::State& state) {
    peakOnScreen(state, "session-onscreen", playedSessionScript());
}
BENCHMARK(BM_PeakOfAMatchOnScreen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakOfAPlayedSessionOnScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reaching the menu as a scene: the stepped frames of an offscreen drive draw nothing, so no
// sprite, glyph or shader of the menu is paid for here (see BM_StartToDrawnMenuOffscreen).
void BM_StartToMenuOffscreen(benchmark::State& state) {
    const std::string cmd =
        start_to_menu::command(start_to_menu::returningPlayer("frame"), "--offscreen");
    for (auto _ : state)
        if (!start_to_menu::reachedMenu(cmd))
            state.SkipWithError("the game never reached the menu");
}
BENCHMARK(BM_StartToMenuOffscreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The menu's first frame drawn: process start, the stepped logo, then one drawn frame of the
// menu with everything it loads and compiles on the way.
void BM_StartToDrawnMenuOffscreen(benchmark::State& state) {
    const fs::path dir = start_to_menu::returningPlayer("drawn");
    for (auto _ : state)
        if (!start_to_menu::drewMenu(dir)) state.SkipWithError("the menu was never drawn");
}
BENCHMARK(BM_StartToDrawnMenuOffscreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// Its floor: a process of its own that opens the same window and context and draws one frame,
// so exec, dynamic linking and loading the GL driver count on both sides.
void BM_BareWindowProcess(benchmark::State& state) {
    for (auto _ : state)
        if (!start_to_menu::bareWindowDrew()) state.SkipWithError("the bare window drew nothing");
}
BENCHMARK(BM_BareWindowProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

// SDL's video, one window and a GL 3.3 core context, offscreen, inside this process: the GL
// driver stays loaded between iterations, and exec and linking are not counted.
void BM_BareSdlWindowAndGl(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    for (auto _ : state) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 540, 960, SDL_WINDOW_OPENGL);
        SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
        if (!c) state.SkipWithError(SDL_GetError());
        if (c) SDL_GL_DeleteContext(c);
        if (w) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
BENCHMARK(BM_BareSdlWindowAndGl)->Unit(benchmark::kMillisecond)->Iterations(10);

// Prints each start over its own floor once everything has run.
class StartRatioReporter : public benchmark::ConsoleReporter {
public:
    StartRatioReporter() : ConsoleReporter(::isatty(1) ? OO_Color : OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                ms_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        ratio("BM_StartToDrawnMenuOffscreen", "BM_BareWindowProcess");
        ratio("BM_StartToMenuOffscreen", "BM_BareSdlWindowAndGl");
    }

private:
    void ratio(const std::string& start, const std::string& floor) {
        const auto s = ms_.find(start), f = ms_.find(floor);
        if (s == ms_.end() || f == ms_.end() || f->second <= 0) return;
        std::printf("%s / %s = %.2f\n", start.c_str(), floor.c_str(), s->second / f->second);
    }
    std::map<std::string, double> ms_;
};

} // namespace

int main(int argc, char** argv) {
    Log::setSink([](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    });
    StartRatioReporter reporter;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("targets: frame median <= 1000 us, p99 <= 2000 us; start <= 300 ms and <= 3x "
                "the bare window; peak <= 120 MB\n");
    return 0;
}
