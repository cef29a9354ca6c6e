// Headless start to the first menu frame: the real binary, from process start until the drive
// protocol reports the menu, next to the bare cost of starting the same binary (--help).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// A returning player's data folder, so the start routes to the menu rather than the tutorial.
fs::path returningPlayer() {
    const fs::path dir = fs::temp_directory_path() / "swish-bench-start";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "setup.jsonl";
    std::ofstream(script) << R"({"cmd":"step","frames":2})" << '\n'
                          << R"({"cmd":"prefs.set","key":"userDataLocal","type":"string",)"
                          << R"("value":"{\"Tutorial\":1}"})" << '\n'
                          << R"({"cmd":"quit"})" << '\n';
    run(std::string(SWISH_BINARY) + " --headless --drive --data-dir " + dir.string() + " < " +
        script.string() + " 2>/dev/null");
    return dir;
}

void BM_StartToMenu(benchmark::State& state) {
    const fs::path dir = returningPlayer();
    const fs::path script = dir / "start.jsonl";
    {
        std::ofstream s(script);
        for (int i = 0; i < 200; ++i) s << R"({"cmd":"step","frames":1})" << '\n'
                                         << R"({"cmd":"scene"})" << '\n';
    }
    // The game answers each scene query; the first "MenuScene" reply ends the measurement,
    // because the shell pipeline stops reading there.
    const std::string cmd = std::string(SWISH_BINARY) + " --headless --drive --data-dir " +
                            dir.string() + " < " + script.string() +
                            " 2>/dev/null | grep -m1 MenuScene";
    for (auto _ : state)
        if (run(cmd).find("MenuScene") == std::string::npos)
            state.SkipWithError("the game never reached the menu");
}

void BM_BareProcessStart(benchmark::State& state) {
    const std::string cmd = std::string(SWISH_BINARY) + " --help";
    for (auto _ : state) benchmark::DoNotOptimize(run(cmd));
}

} // namespace

BENCHMARK(BM_StartToMenu)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareProcessStart)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
