// Saving the profile: GameData::SaveUserData on the real store (every commit synced to the disk)
// against the naive way of keeping a profile (rewrite the whole file and fsync it), and one
// player action that changes several keys written as one batch against key by key, all measured
// in the same run and printed as ratios to the rewrite.
#include "content/content_loader.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/game_data.hpp"
#include "profile/save_controller.hpp"

#include "bench_support.hpp"
#include "scratch_dir.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

using namespace swish;
namespace fs = std::filesystem;

namespace {

// A profile after some weeks of play: every chest slot filled, cards for every ball.
void makeRealistic(GameData::UserDataModel& p) {
    p.Cash = 123456;
    p.Coins = 789;
    p.Played = 412;
    p.Winings = 230;
    p.OpenBalls = "0,1,2,3,4,5,6,7,8,9,10";
    p.cards.assign(11, 17);
    p.Trophies.assign(13, 250);
    p.gifts.assign(4, GiftData{});
}

template <class F> void timeEach(benchmark::State& state, F&& body) {
    std::vector<double> seconds;
    seconds.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        body();
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    bench_support::reportPercentiles(state, seconds);
}

// A store in a scratch folder of its own and a profile after weeks of play, kept by the
// engine's GameData; closed again when the benchmark ends.
struct RealisticStore {
    explicit RealisticStore(const std::string& name) : scratch(name) {
        PlayerPrefs::Open(scratch.path() / "prefs.db");
        ContentLoader::ensureLoaded();
        data = &GameObject::create("GameData").addComponent<GameData>();
        makeRealistic(data->UserData);
    }
    ~RealisticStore() {
        engine.destroyAll();
        PlayerPrefs::Close();
    }
    bench_support::ScratchDir scratch;
    Engine engine;
    GameData* data = nullptr;
};

void BM_SaveUserData(benchmark::State& state) {
    RealisticStore store("prefs");
    GameData& data = *store.data;
    int n = 0;
    timeEach(state, [&] {
        data.UserData.Cash += (++n % 2) ? 50 : -20; // a real save changes something
        data.SaveUserData();
    });
}

// A chest opening: three items gain cards, the opened-chest count rises, then the profile (new
// balance, the chest gone from its slot) is saved. Argument 1 writes it as one batch, 0 key by
// key as the game did before batches.
void BM_ChestOpening(benchmark::State& state) {
    const bool oneBatch = state.range(0) == 1;
    RealisticStore store(oneBatch ? "chest-batch" : "chest-keys");
    GameData& data = *store.data;
    int n = 0;
    auto open = [&] {
        ++n;
        for (const char* item : {"ITEM_Ball_3_CARDS", "ITEM_Shirt_1_CARDS", "ITEM_Water_2_CARDS"})
            SaveController::save(item, n);
        SaveController::save("OPENED_CHESTS", n);
        data.UserData.Cash += (n % 2) ? 50 : -20;
        data.SaveUserData();
    };
    timeEach(state, [&] {
        if (oneBatch) {
            PrefsBatch batch;
            open();
        } else {
            open();
        }
    });
}

void BM_RewriteFileAndFsync(benchmark::State& state) {
    const bench_support::ScratchDir scratch("file");
    const fs::path& dir = scratch.path();
    GameData::UserDataModel profile;
    makeRealistic(profile);
    const fs::path file = dir / "profile.json", tmp = dir / "profile.json.tmp";
    int n = 0;
    timeEach(state, [&] {
        profile.Cash += (++n % 2) ? 50 : -20;
        const std::string text = GameData::toStoredText(profile);
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size())) std::abort();
        ::fsync(fd);
        ::close(fd);
        fs::rename(tmp, file);
    });
}

} // namespace

BENCHMARK(BM_SaveUserData)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_ChestOpening)->ArgName("batch")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);
BENCHMARK(BM_RewriteFileAndFsync)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

int main(int argc, char** argv) {
    Log::setSink([](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    });
    bench_support::RatioReporter reporter("BM_RewriteFileAndFsync/min_time:1.000",
                                          " (a ratio below 1 is faster than the rewrite)");
    return bench_support::runWithRatios(argc, argv, reporter);
}
