// A thousand headless career matches in one process, driven through the drive protocol exactly
// as a scenario would drive the binary, with the resident memory read before the first match and
// after the last: a long run must stay flat. The player throws every two seconds, so balls
// bounce, sounds play and events are sent as in a played match.
//
//   bench_soak [--matches N] [--no-analytics]
#include "app/game_app.hpp"
#include "scratch_dir.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr double kTargetGrowthMb = 4; // the allocator's own slack, not a growing store

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

double mb(long kb) { return double(kb) / 1024.0; }

const std::string kRooms =
    "Canvas/SafeArea_/Pages/MainMenuPanel/RoomSelector/Rooms/Viewport/Content/";
const std::string kCareer = "Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/CareerButton";

std::string click(const std::string& path) { return R"({"cmd":"click","path":")" + path + "\"}\n"; }
std::string step(double seconds) {
    return R"({"cmd":"step","seconds":)" + std::to_string(seconds) + "}\n";
}

// A returning player rich enough for every fee of the run, then the menu.
std::string startUp() {
    return std::string(R"({"cmd":"step","frames":2})") + "\n" +
           R"({"cmd":"prefs.set","key":"userDataLocal","type":"string",)" +
           R"("value":"{\"Tutorial\":1,\"Cash\":100000000}"})" + "\n" +
           R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})" + "\n" +
           R"({"cmd":"load","scene":"PreloaderScene"})" + "\n" + step(2);
}

// The first room from the menu: fee, search, a minute of throws, the result, back to the menu.
std::string oneMatch() {
    std::string s = click(kCareer) + step(1) + click(kRooms + "Room0/Fees") + step(6);
    for (int k = 0; k < 35; ++k) {
        const double reach = 0.45 + 0.05 * (k % 4);
        s += R"({"cmd":"swipe","from":[0.5,0.15],"to":[0.5,)" + std::to_string(reach) +
             R"(],"seconds":0.2})" + "\n" + step(1.8);
    }
    return s + step(5) + R"({"cmd":"scene"})" + "\n" + step(3) + click("Canvas/GoToMenuButton") +
           step(1) + R"({"cmd":"scene"})" + "\n";
}

struct Samples {
    std::vector<std::pair<int, long>> rss; // matches done, resident kB
};

// The game's standard input: the next match's commands are made when the game has read the last
// ones, so the memory is sampled between two matches.
class CommandSource : public std::streambuf {
public:
    CommandSource(int matches, Samples& samples) : matches_(matches), samples_(samples) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (!started_) {
            started_ = true;
            chunk_ = startUp();
        } else if (made_ <= matches_) {
            sample();
            chunk_ = made_ < matches_ ? oneMatch() : std::string(R"({"cmd":"quit"})") + "\n";
            ++made_;
        } else {
            return traits_type::eof();
        }
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    void sample() {
        const int done = made_;
        const int every = std::max(100, matches_ / 1000 * 100); // about ten samples
        if (done == 0 || done == 1 || done == matches_ || done % every == 0)
            samples_.rss.emplace_back(done, residentKb());
    }

    int matches_;
    Samples& samples_;
    bool started_ = false;
    int made_ = 0; // matches whose commands were handed out
    std::string chunk_;
};

// The game's standard output: replies are checked, not kept.
class ReplyCheck : public std::streambuf {
public:
    int failures = 0, results = 0;
    std::string firstFailure;

protected:
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) return 0;
        if (c != '\n') {
            line_.push_back(char(c));
            return c;
        }
        if (line_.find(R"("ok":false)") != std::string::npos) {
            if (failures++ == 0) firstFailure = line_;
        }
        if (line_.find(R"("name":"GameOverScene")") != std::string::npos) ++results;
        line_.clear();
        return c;
    }

private:
    std::string line_;
};

long folderBytes(const fs::path& dir) {
    long total = 0;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file()) total += long(entry.file_size());
    return total;
}

} // namespace

int main(int argc, char** argv) {
    int matches = 1000;
    bool analytics = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--matches" && i + 1 < argc) matches = std::max(1, std::atoi(argv[++i]));
        else if (a == "--no-analytics") analytics = false;
    }
    const bench_support::ScratchDir scratch("soak");
    const fs::path& dir = scratch.path();

    Samples samples;
    CommandSource commands(matches, samples);
    ReplyCheck replies;
    std::streambuf* oldIn = std::cin.rdbuf(&commands);
    std::streambuf* oldOut = std::cout.rdbuf(&replies);
    std::vector<std::string> args = {"--headless", "--drive", "--seed", "7", "--data-dir",
                                     dir.string()};
    if (!analytics) args.push_back("--no-analytics");
    const int code = swish::runGame(args);
    std::cin.rdbuf(oldIn);
    std::cout.rdbuf(oldOut);

    std::printf("soak: %d headless matches in one process%s\n", matches,
                analytics ? " (local analytics log on)" : " (--no-analytics)");
    for (const auto& [done, kb] : samples.rss)
        std::printf("  after %5d matches: VmRSS %6.1f MB\n", done, mb(kb));
    const long before = samples.rss.front().second, after = samples.rss.back().second;
    // The first match loads the court, its clips and its textures once: growth is counted from
    // the end of it.
    const long warm = samples.rss.size() > 1 ? samples.rss[1].second : before;
    std::printf("VmRSS before: %.1f MB, after: %.1f MB, growth after the first match: %.1f MB "
                "(target: <= %.0f MB)\n",
                mb(before), mb(after), mb(after - warm), kTargetGrowthMb);
    std::printf("results seen: %d of %d; data folder: %.1f MB\n", replies.results, matches,
                double(folderBytes(dir)) / (1024.0 * 1024.0));
    fs::remove_all(dir);
    if (code != 0 || replies.failures > 0 || replies.results != matches) {
        std::printf("the run did not play every match (%d failed replies%s%s)\n", replies.failures,
                    replies.failures ? ", first: " : "", replies.firstFailure.c_str());
        return 1;
    }
    return 0;
}
