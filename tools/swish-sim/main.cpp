// Balance simulator: headless, seeded matches on the real court and physics.
//   swish-sim playability [--step S]   scoring swipe lengths per position
//   swish-sim rival [--matches N]      the rival's realised hit rate against its target
//   swish-sim steering [--skill P]     league difficulty and win rate over 100 matches
//   swish-sim all                      everything above
//   swish-sim aim                      hit share of exact throws per aim offset from the hoop
//   swish-sim rivalaim                 hit share of the rival's throw without aim error
// Common: --seed N, --out PREFIX (PNG plots PREFIX_<part>.png).
#include "sim.hpp"

#include "content/content_loader.hpp"
#include "platform/core/log.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace swish;
using namespace swish::sim;

namespace {

struct Options {
    std::string mode = "all";
    unsigned seed = 7;
    std::string out = "swish-sim";
    float step = 0.005f;
    int matches = 200;
    float skill = 0.5f;
    int precision = 60;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--seed")
            o.seed = static_cast<unsigned>(std::stoul(next()));
        else if (a == "--out")
            o.out = next();
        else if (a == "--step")
            o.step = std::stof(next());
        else if (a == "--matches")
            o.matches = std::stoi(next());
        else if (a == "--skill")
            o.skill = std::stof(next());
        else if (a == "--precision")
            o.precision = std::stoi(next());
        else
            o.mode = a;
    }
    return o;
}

void runPlayability(const Options& o) {
    std::printf("== playability: straight swipes that score (fraction of screen height) ==\n");
    std::printf("%-10s %-9s %-8s %s\n", "position", "precision", "band", "scoring ranges");
    std::vector<Series> series;
    const unsigned colours[] = {0xd62728, 0x1f77b4, 0x2ca02c, 0xff7f0e, 0x9467bd,
                                0x8c564b, 0xe377c2, 0x7f7f7f, 0x17becf};
    int index = 0;
    for (const ShootingPosition& p : ContentLoader::content().positions) {
        const int x = static_cast<int>(p.xPos), z = static_cast<int>(p.zPos);
        for (int precision : {0, o.precision}) {
            const PlayabilityRow row = sweepPosition(o.seed, x, z, precision, 0.2f, 0.9f, o.step);
            std::string ranges;
            for (auto [a, b] : scoringRanges(row, o.step)) {
                char buf[48];
                std::snprintf(buf, sizeof buf, "%.3f-%.3f ", a, b);
                ranges += buf;
            }
            std::printf("(%2d,%2d)    %-9d %.3f    %s\n", x, z, precision, bandWidth(row, o.step),
                        ranges.empty() ? "none" : ranges.c_str());
            std::fflush(stdout);
            if (precision == 0) {
                Series s;
                s.name = "(" + std::to_string(x) + "," + std::to_string(z) + ")";
                s.rgb = colours[index % 9];
                for (std::size_t i = 0; i < row.lengths.size(); ++i) {
                    s.x.push_back(row.lengths[i]);
                    s.y.push_back(row.scored[i] ? 1.0f + 0.1f * float(index) : 0.0f);
                }
                series.push_back(std::move(s));
            }
        }
        ++index;
    }
    writeLinePlot(o.out + "_playability.png", series, 0.2f, 0.9f, 0, 2);
}

void runRival(const Options& o) {
    std::printf("== rival: realised hit rate over %d matches per target ==\n", o.matches);
    std::printf("%-7s %-8s %-7s %-6s %-8s %s\n", "target", "matches", "throws", "hits", "rate",
                "error");
    std::vector<Series> series;
    const unsigned colours[] = {0xd62728, 0x1f77b4, 0x2ca02c};
    int i = 0;
    for (float target : {0.3f, 0.5f, 0.7f}) {
        const RivalResult r = rivalHitRate(o.seed, target, o.matches);
        std::printf("%-7.2f %-8d %-7d %-6d %-8.3f %+.3f\n", target, r.matches, r.throws, r.hits,
                    r.rate(), r.rate() - target);
        std::fflush(stdout);
        Series s;
        s.name = std::to_string(target);
        s.rgb = colours[i++];
        for (std::size_t m = 0; m < r.perMatchRate.size(); ++m) {
            s.x.push_back(float(m));
            s.y.push_back(r.perMatchRate[m]);
        }
        series.push_back(std::move(s));
    }
    writeLinePlot(o.out + "_rival.png", series, 0, float(o.matches), 0, 1);
}

void runSteering(const Options& o) {
    std::printf("== steering: player of fixed skill %.2f over 100 matches ==\n", o.skill);
    const std::vector<SteeringPoint> pts = steering(o.seed, o.skill, 100);
    std::printf("%-6s %-4s %-7s %-10s %s\n", "match", "win", "score", "difficulty", "winrate");
    Series diff{"difficulty", {}, {}, 0xd62728}, rate{"winrate", {}, {}, 0x1f77b4};
    for (const SteeringPoint& p : pts) {
        if (p.match % 5 == 0 || p.match < 5)
            std::printf("%-6d %-4s %3d:%-3d %-10.3f %.2f\n", p.match, p.win ? "W" : "L",
                        p.playerScore, p.rivalScore, p.difficulty, p.winrate);
        diff.x.push_back(float(p.match));
        diff.y.push_back(p.difficulty);
        rate.x.push_back(float(p.match));
        rate.y.push_back(p.winrate);
    }
    int wins = 0;
    for (const SteeringPoint& p : pts)
        wins += p.win ? 1 : 0;
    std::printf("wins %d of %zu\n", wins, pts.size());
    writeLinePlot(o.out + "_steering.png", {diff, rate}, 0, 100, 0, 1);
}

} // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    Log::setSink([](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    });
    ContentLoader::ensureLoaded();
    if (o.mode == "playability" || o.mode == "all") runPlayability(o);
    if (o.mode == "rival" || o.mode == "all") runRival(o);
    if (o.mode == "steering" || o.mode == "all") runSteering(o);
    if (o.mode == "aim") aimScan(o.seed);
    if (o.mode == "rivalaim") rivalAim(o.seed);
    return 0;
}
