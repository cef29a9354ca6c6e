// Headless start to the first menu frame: the real binary, from process start until the drive
// protocol reports the menu, next to the bare cost of starting the same binary (--help).
#include "start_to_menu.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_StartToMenu(benchmark::State& state) {
    const start_to_menu::ReturningPlayer player("start");
    if (!player.ok()) return state.SkipWithError("no temporary folder");
    const std::string cmd = start_to_menu::command(player.path(), "--headless");
    for (auto _ : state)
        if (!start_to_menu::reachedMenu(cmd))
            state.SkipWithError("the game never reached the menu");
}

void BM_BareProcessStart(benchmark::State& state) {
    const std::string cmd = std::string(SWISH_BINARY) + " --help";
    for (auto _ : state)
        benchmark::DoNotOptimize(start_to_menu::run(cmd));
}

} // namespace

BENCHMARK(BM_StartToMenu)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareProcessStart)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
