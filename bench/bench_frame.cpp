// CPU time of one match frame offscreen (update, physics, UI and the renderer's draw lists,
// never waiting for the GPU), median and 99th percentile; the start of the real binary to its
// first menu frame offscreen next to a bare process that opens a window and draws; and the peak
// memory of a match that is rendered, alone in this process and at the end of a whole played
// session through the result screen, and (when there is a display) of the real binary playing
// both in an on-screen window.
#include "match/game_manager.hpp"
#include "testkit/throw_lab.hpp"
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

// `seconds` of frames stepped undrawn, with one drawn frame every half second: the match's
// minute costs a few seconds while what it draws still counts.
void appendSparselyDrawnSeconds(std::string& script, int seconds) {
    for (int i = 0; i < seconds * 2; ++i)
        script += "{\"cmd\":\"step\",\"frames\":29}\n{\"cmd\":\"step\",\"frames\":1}\n"
                  "{\"cmd\":\"draw\"}\n";
}

// The whole game as a player meets it: the menu, the career page with its room cards, the rival
// search, a whole match with a throw and the result screen after it, then the active scene's
// name, which tells whether the result screen was reached. Its peak is the game's, not only the
// match's: what the menu and the match leave behind counts too.
std::string playedSessionScript() {
    std::string s = R"({"cmd":"step","frames":2})"
                    "\n"
                    R"({"cmd":"prefs.set","key":"userDataLocal","type":"string","value":"{\"Tutorial\":1,\"Cash\":350}"})"
                    "\n"
                    R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})"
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
    appendSparselyDrawnSeconds(s, 70); // the rest of the minute, the buzzer and "TIME OUT!"
    frames(180);                        // the result screen
    return s + R"({"cmd":"scene"})" "\n" R"({"cmd":"quit"})" "\n";
}

struct ScriptedRun {
    double peakMegabytes = 0; // 0 when the run did not end cleanly
    std::string replies;      // standard output
};

bool reachedResultScreen(const ScriptedRun& run) {
    return run.replies.find(R"("name":"GameOverScene")") != std::string::npos;
}

// The real binary playing `script` in a window of `mode` ("--offscreen", or nothing for an
// on-screen window), with a returning player's data in a folder of its own.
ScriptedRun runScript(const std::string& name, const std::string& script, const char* mode) {
    ScriptedRun result;
    const start_to_menu::ReturningPlayer player(name);
    if (!player.ok()) return result;
    const fs::path file = player.path() / "script.jsonl", replies = player.path() / "replies.jsonl";
    std::ofstream(file) << script;
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen(file.c_str(), "r", stdin);
        std::freopen(replies.c_str(), "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        const char* dir = player.path().c_str();
        if (*mode)
            ::execl(SWISH_BINARY, SWISH_BINARY, mode, "--drive", "--seed", "7", "--data-dir", dir,
                    static_cast<char*>(nullptr));
        else
            ::execl(SWISH_BINARY, SWISH_BINARY, "--drive", "--seed", "7", "--data-dir", dir,
                    static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    std::ifstream in(replies);
    result.replies.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        result.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    return result;
}

void BM_PeakOfAPlayedSession(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        const ScriptedRun run = runScript("session", playedSessionScript(), "--offscreen");
        if (run.peakMegabytes == 0) {
            state.SkipWithError("the played session did not end cleanly");
            return;
        }
        if (!reachedResultScreen(run)) {
            state.SkipWithError("the played session never reached the result screen");
            return;
        }
        peak = std::max(peak, run.peakMegabytes);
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
void peakOnScreen(benchmark::State& state, const std::string& name, const std::string& script,
                  bool checkResultScreen) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display to open a window on (set DISPLAY, e.g. under Xvfb)");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const ScriptedRun run = runScript(name, script, "");
        if (run.peakMegabytes == 0) {
            state.SkipWithError("the run did not end cleanly");
            return;
        }
        if (checkResultScreen && !reachedResultScreen(run)) {
            state.SkipWithError("the played session never reached the result screen");
            return;
        }
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}
void BM_PeakOfAMatchOnScreen(benchmark::State& state) {
    peakOnScreen(state, "match-onscreen", matchScript(), false);
}
void BM_PeakOfAPlayedSessionOnScreen(benchmark::State& state) {
    peakOnScreen(state, "session-onscreen", playedSessionScript(), true);
}
BENCHMARK(BM_PeakOfAMatchOnScreen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakOfAPlayedSessionOnScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reaching the menu as a scene: the stepped frames of an offscreen drive draw nothing, so no
// sprite, glyph or shader of the menu is paid for here (see BM_StartToDrawnMenuOffscreen).
void BM_StartToMenuOffscreen(benchmark::State& state) {
    const start_to_menu::ReturningPlayer player("frame");
    if (!player.ok()) return state.SkipWithError("no temporary folder");
    const std::string cmd = start_to_menu::command(player.path(), "--offscreen");
    for (auto _ : state)
        if (!start_to_menu::reachedMenu(cmd))
            state.SkipWithError("the game never reached the menu");
}
BENCHMARK(BM_StartToMenuOffscreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The menu's first frame drawn: process start, the stepped logo, then one drawn frame of the
// menu with everything it loads and compiles on the way.
void BM_StartToDrawnMenuOffscreen(benchmark::State& state) {
    const start_to_menu::ReturningPlayer player("drawn");
    if (!player.ok()) return state.SkipWithError("no temporary folder");
    for (auto _ : state)
        if (!start_to_menu::drewMenu(player.path())) state.SkipWithError("the menu was never drawn");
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
        // Both sides are whole process starts that open a window and draw one frame. The
        // in-process window (BM_BareSdlWindowAndGl) pays no exec, linking or driver load, so
        // it is no floor for a process start and is not divided into one.
        ratio("BM_StartToDrawnMenuOffscreen", "BM_BareWindowProcess",
              "process start to the drawn menu over a bare window process's start");
    }

private:
    void ratio(const std::string& start, const std::string& floor, const char* meaning) {
        const auto s = ms_.find(start), f = ms_.find(floor);
        if (s == ms_.end() || f == ms_.end() || f->second <= 0) return;
        std::printf("%s / %s = %.2f (%s)\n", start.c_str(), floor.c_str(), s->second / f->second,
                    meaning);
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
