// How long the real binary takes to end once it is told to stop (SIGTERM, as a desktop session
// or a service manager ends it): from the signal to the process gone, the store saved. On the
// menu of a returning player, headless, offscreen and, when a display is there, in a window.
#include "start_to_menu.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Starts the game on `dir` with `mode` (not driven: its own real-time loop; no mode is a
// window), gives it `settle` to reach the menu, then times SIGTERM to exit. Negative when it
// did not start or did not end cleanly.
double secondsToExit(const std::filesystem::path& dir, const std::string& mode,
                     Clock::duration settle) {
    std::vector<std::string> argv{SWISH_BINARY, "--data-dir", dir.string()};
    if (!mode.empty()) argv.push_back(mode);
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    std::this_thread::sleep_for(settle);
    const auto signalled = Clock::now();
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - signalled).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void stopToExit(benchmark::State& state, const std::string& mode) {
    if (mode.empty() && !std::getenv("DISPLAY"))
        return state.SkipWithError("no display: the window is not measured");
    const start_to_menu::ReturningPlayer player("exit");
    if (!player.ok()) return state.SkipWithError("no temporary folder");
    for (auto _ : state) {
        const double s = secondsToExit(player.path(), mode, std::chrono::seconds(3));
        if (s < 0) return state.SkipWithError("the game did not start or did not end cleanly");
        state.SetIterationTime(s);
    }
}

void BM_StopToExitHeadless(benchmark::State& state) {
    stopToExit(state, "--headless");
}
void BM_StopToExitOffscreen(benchmark::State& state) {
    stopToExit(state, "--offscreen");
}
void BM_StopToExitWindow(benchmark::State& state) {
    stopToExit(state, "");
}

} // namespace

BENCHMARK(BM_StopToExitHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StopToExitOffscreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StopToExitWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
