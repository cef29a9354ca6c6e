// The modes' tables on stdout and their figures in the output folder.
#include "reports.hpp"

#include "gear.hpp"
#include "plot.hpp"
#include "sim.hpp"

#include "content/content_loader.hpp"
#include "leagues/leagues_controller.hpp"
#include "testkit/throw_lab.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

namespace swish::sim {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kRed = 0xd62728, kBlue = 0x1f77b4, kGreen = 0x2ca02c, kGrey = 0x777777;
constexpr unsigned kOrange = 0xff7f0e;

// Used for table cells and titles alike, so both round the same way: fixed(0.005f, 3) gives
// "0.005". snprintf cuts a text that would not fit the buffer.
std::string fixed(float value, int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, double(value));
    return text;
}

std::string positionName(int x, int z) {
    return "(" + std::to_string(x) + ", " + std::to_string(z) + ")";
}

// Horizontal metres from a shooting position to the hoop's centre (0, 12.25).
float metresToHoop(int x, int z) {
    // Position (3, 8) is 3 to the side and 4.25 short of the hoop, so about 5.2 m away.
    return std::hypot(float(x), 12.25f - float(z));
}

// Each bar reaches half a step past its first and last scoring length. A lone hit at 0.300 with
// step 0.005 is then drawn from 0.2975 to 0.3025 instead of having no width, and the bars of a row
// add up to what bandWidth reports.
Series spans(const std::string& name, unsigned rgb, float row,
             const std::vector<std::pair<float, float>>& ranges, float step) {
    Series s{name, Series::Style::Spans, rgb, {}, {}, {}};
    for (auto [a, b] : ranges) {
        s.x.push_back(a - step / 2);
        s.xEnd.push_back(b + step / 2);
        s.y.push_back(row);
    }
    return s;
}

// Two end points are enough for a level line. An empty name leaves it out of the legend.
Series horizontal(const std::string& name, unsigned rgb, float y, float x0, float x1) {
    return Series{name, Series::Style::Dashed, rgb, {x0, x1}, {y, y}, {}};
}

} // namespace

namespace {

// The outfits a playability run sweeps: nothing worn first, then each asked-for set, then the
// Precision total alone when asked.
std::vector<Outfit> playabilityOutfits(const Options& o) {
    const GearSet none{GearSet::Kind::None, 0};
    std::vector<Outfit> out{{none, {}}};
    const std::vector<GearSet> asked =
        o.gear.empty() ? std::vector<GearSet>{{GearSet::Kind::BestUpTo, 1}} : o.gear;
    for (const GearSet& g : asked)
        if (!(g == none)) out.push_back({g, {}});
    if (o.precision) out.push_back({std::nullopt, o.precision});
    return out;
}

// What `gear` puts on a fresh install, said on one line.
std::string describeGear(unsigned seed, const GearSet& gear) {
    ThrowLab lab(seed);
    wearGear(gear);
    return wornGearSummary();
}

constexpr unsigned kOutfitColours[] = {kBlue, kGreen, kOrange, kRed, kGrey};

unsigned outfitColour(std::size_t i) {
    return kOutfitColours[std::min(i, std::size(kOutfitColours) - 1)];
}

} // namespace

namespace {

// The flicks a new player makes without being told: about a third to seven tenths of the
// screen height, straight up.
constexpr float kNaturalFrom = 0.35f, kNaturalTo = 0.70f;

// Share of the natural flicks of a sweep that score.
float naturalShare(const PlayabilityRow& row) {
    int natural = 0, scored = 0;
    for (std::size_t i = 0; i < row.lengths.size(); ++i) {
        if (row.lengths[i] < kNaturalFrom - 1e-4f || row.lengths[i] > kNaturalTo + 1e-4f) continue;
        ++natural;
        scored += row.scored[i] ? 1 : 0;
    }
    return natural > 0 ? float(scored) / float(natural) : 0;
}

// The lesson on its court beside the same position in the first room, both with nothing worn.
void runLessonPlayability(const Options& o) {
    std::printf("== playability: the lesson and the first room, straight swipes that score ==\n");
    std::printf("%-12s %-10s %-8s %-9s %s\n", "court", "position", "band", "natural",
                "scoring ranges");
    // From the shortest flick that throws to the longest the screen has room for above the ball.
    const float from = 0.05f, to = 0.95f;
    const PlayabilityRow lesson = sweepLesson(o.seed, from, to, o.step);
    const Outfit none{GearSet{GearSet::Kind::None, 0}, {}};
    PlayabilityRow room = sweepPosition(o.seed, lesson.x, lesson.z, none, from, to, o.step);
    room.outfit = "first room";
    Panel panel;
    panel.title = "The lesson's position " + positionName(lesson.x, lesson.z) +
                  ", nothing worn: bars are the scoring lengths, dashed the natural flicks " +
                  fixed(kNaturalFrom) + " to " + fixed(kNaturalTo);
    panel.xLabel = "swipe length (share of screen height)";
    panel.xMin = 0;
    panel.xMax = 1;
    panel.yMin = -0.6f;
    panel.yMax = 1.6f;
    panel.legend = false;
    const PlayabilityRow* rows[] = {&lesson, &room};
    for (std::size_t i = 0; i < 2; ++i) {
        const PlayabilityRow& r = *rows[i];
        const auto ranges = scoringRanges(r, o.step);
        std::string text;
        for (auto [a, b] : ranges)
            text += fixed(a, 3) + "-" + fixed(b, 3) + " ";
        std::printf("%-12s %-10s %-8.3f %-9.2f %s\n", r.outfit.c_str(),
                    positionName(r.x, r.z).c_str(), bandWidth(r, o.step), naturalShare(r),
                    text.empty() ? "none" : text.c_str());
        panel.yTicks.push_back({float(i), r.outfit});
        panel.series.push_back(spans(r.outfit, outfitColour(i), float(i), ranges, o.step));
    }
    std::printf("(band: total scoring share of the screen height; natural: share of the swipes "
                "from %.2f to %.2f that score)\n",
                double(kNaturalFrom), double(kNaturalTo));
    for (float x : {kNaturalFrom, kNaturalTo})
        panel.series.push_back(Series{"", Series::Style::Dashed, kGrey, {x, x}, {-0.6f, 1.6f}, {}});
    Figure fig;
    fig.title = "The lesson against the first room (seed " + std::to_string(o.seed) +
                ", swipe step " + fixed(o.step, 3) + ")";
    fig.width = 1200;
    fig.height = 420;
    fig.panels.push_back(std::move(panel));
    const fs::path png = fs::path(o.out) / "playability_lesson.png";
    reportFigure(writeFigure(fig, png), png);
}

} // namespace

void runPlayability(const Options& o) {
    if (o.court == "lesson") return runLessonPlayability(o);
    const std::vector<Outfit> outfits = playabilityOutfits(o);
    std::printf("== playability: straight swipes that score (fraction of screen height) ==\n");
    for (const Outfit& outfit : outfits)
        if (outfit.gear)
            std::printf("gear %s: %s\n", outfit.label().c_str(),
                        describeGear(o.seed, *outfit.gear).c_str());
    std::printf("%-10s %-22s %-8s %s\n", "position", "outfit", "band", "scoring ranges");
    Figure fig;
    fig.title =
        "Straight swipes that score, per shooting position: bars are the scoring lengths, panel "
        "titles their total share of screen height (seed " +
        std::to_string(o.seed) + ", swipe step " + fixed(o.step, 3) + ")";
    fig.columns = 3;
    fig.width = 1500;
    fig.height = 1000;
    std::vector<std::pair<std::string, std::vector<float>>> widthsByPosition;
    for (const ShootingPosition& p : ContentLoader::content().positions) {
        const int x = static_cast<int>(p.xPos), z = static_cast<int>(p.zPos);
        Panel panel;
        panel.xLabel = "swipe length (share of screen height)";
        panel.xMin = 0.2f;
        panel.xMax = 0.9f;
        panel.yMin = -0.6f;
        panel.yMax = float(outfits.size()) - 0.4f;
        panel.legend = false;
        std::string widths;
        std::vector<float> bands;
        for (std::size_t i = 0; i < outfits.size(); ++i) {
            const PlayabilityRow sweep =
                sweepPosition(o.seed, x, z, outfits[i], 0.2f, 0.9f, o.step);
            const auto ranges = scoringRanges(sweep, o.step);
            const float band = bandWidth(sweep, o.step);
            std::string text;
            for (auto [a, b] : ranges)
                text += fixed(a, 3) + "-" + fixed(b, 3) + " ";
            std::printf("(%2d,%2d)    %-22s %.3f    %s\n", x, z, sweep.outfit.c_str(), band,
                        text.empty() ? "none" : text.c_str());
            std::fflush(stdout);
            const float row = float(i);
            panel.yTicks.push_back({row, sweep.outfit});
            panel.series.push_back(spans(sweep.outfit, outfitColour(i), row, ranges, o.step));
            widths += (widths.empty() ? "" : ", ") + fixed(band, 3) + " " + sweep.outfit;
            bands.push_back(band);
        }
        panel.title =
            positionName(x, z) + ", " + fixed(metresToHoop(x, z), 1) + " m to the hoop: " + widths;
        fig.panels.push_back(std::move(panel));
        widthsByPosition.push_back({positionName(x, z), bands});
    }
    std::printf("== playability: band width per position (share of screen height) ==\n");
    std::printf("%-10s", "position");
    for (const Outfit& outfit : outfits)
        std::printf(" %-22s", outfit.label().c_str());
    std::printf("\n");
    for (const auto& [name, bands] : widthsByPosition) {
        std::printf("%-10s", name.c_str());
        for (float band : bands)
            std::printf(" %-22.3f", double(band));
        std::printf("\n");
    }
    const fs::path png = fs::path(o.out) / "playability.png";
    reportFigure(writeFigure(fig, png), png);
}

// Plays the same number of matches, 200 unless told otherwise, for each of three targets. The
// table gives the totals and the signed error against the target; the figure shows how the rate
// settles from match to match.
void runRival(const Options& o) {
    const int matches = o.matches.value_or(200);
    std::printf("== rival: realised hit rate over %d matches per target ==\n", matches);
    std::printf("%-7s %-8s %-7s %-6s %-8s %s\n", "target", "matches", "throws", "hits", "rate",
                "error");
    Figure fig;
    fig.title = "The rival's hit rate against its target (room 0, the player never throws, seed " +
                std::to_string(o.seed) + ")";
    fig.columns = 3;
    fig.width = 1500;
    fig.height = 520;
    for (float target : {0.3f, 0.5f, 0.7f}) {
        const RivalResult r = rivalHitRate(o.seed, target, matches);
        std::printf("%-7.2f %-8d %-7d %-6d %-8.3f %+.3f\n", target, r.matches, r.throws, r.hits,
                    r.rate(), r.rate() - target);
        std::fflush(stdout);
        Panel panel;
        panel.title = "target " + fixed(target) + ": realised " + fixed(r.rate(), 3) + " over " +
                      std::to_string(r.throws) + " throws";
        panel.xLabel = "match";
        panel.yLabel = "rival hit rate (hits / throws)";
        panel.xMax = float(matches);
        Series perMatch{"one match", Series::Style::Points, kBlue, {}, {}, {}};
        Series mean{"running mean", Series::Style::Line, kRed, {}, {}, {}};
        float sum = 0;
        for (std::size_t m = 0; m < r.perMatchRate.size(); ++m) {
            // The running mean gives each match the same weight, however many throws it had: rates
            // of 1.0 and 0.5 put the line at 0.75 for match 2.
            sum += r.perMatchRate[m];
            perMatch.x.push_back(float(m + 1));
            perMatch.y.push_back(r.perMatchRate[m]);
            mean.x.push_back(float(m + 1));
            mean.y.push_back(sum / float(m + 1));
        }
        panel.series = {perMatch, mean, horizontal("target", kGrey, target, 0, float(matches))};
        fig.panels.push_back(std::move(panel));
    }
    const fs::path png = fs::path(o.out) / "rival.png";
    reportFigure(writeFigure(fig, png), png);
}

namespace {

constexpr int kWarmUp = 20;
constexpr float kSkills[] = {0.3f, 0.5f, 0.7f};
// Matched to kSkills by index, so the two arrays must change together, along with the count of 3
// in skillColour.
constexpr unsigned kSkillColours[] = {kRed, kBlue, kGreen};

std::vector<std::string> tablesOf(const Options& o) {
    if (o.table == "both") return {"leagues", "leaguesForAI2"};
    return {o.table};
}

// The result has at least one entry; the figures below rely on that when they take skills.front().
std::vector<float> skillsOf(const Options& o) {
    if (o.skill) return {*o.skill};
    return {std::begin(kSkills), std::end(kSkills)};
}

// A standard skill keeps its colour even when it is the only one run: 0.5 alone is still blue.
// Another skill, such as 0.6, is orange when it comes first.
unsigned skillColour(float skill, std::size_t i) {
    for (std::size_t k = 0; k < 3; ++k)
        if (std::abs(skill - kSkills[k]) < 1e-6f) return kSkillColours[k];
    return i == 0 ? kOrange : kGrey;
}

// One table's summary: settled win rate and difficulty per league, a line per skill.
void addSummaryPanels(Figure& fig, const std::string& table, const std::vector<SteeringRun>& runs,
                      const std::vector<float>& skills, int firstLeague, int lastLeague,
                      float target) {
    const float x0 = float(firstLeague) - 0.5f, x1 = float(lastLeague) + 0.5f;
    const std::string gear = runs.empty() ? "" : ", gear " + runs.front().gear;
    Panel wins;
    wins.title = table + gear + ": settled win rate per league";
    wins.xLabel = "league";
    wins.yLabel = "share of matches won after the warm-up";
    wins.xMin = x0;
    wins.xMax = x1;
    wins.legendAt = "bottom left";
    wins.wholeX = true;
    wins.lineMarks = true;
    Panel diffs = wins;
    diffs.title = table + gear + ": difficulty the steering settles at (rival's target hit rate)";
    diffs.yLabel = "mean difficulty after the warm-up";
    diffs.yMax = 1.2f;
    diffs.legendAt = "top right";
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const std::string name = "skill " + fixed(skills[i]);
        Series w{name, Series::Style::Line, skillColour(skills[i], i), {}, {}, {}};
        Series d = w;
        for (const SteeringRun& r : runs)
            if (r.table == table && r.skill == skills[i]) {
                w.x.push_back(float(r.league));
                w.y.push_back(r.settledWinRate);
                d.x.push_back(float(r.league));
                d.y.push_back(r.settledDifficulty);
            }
        wins.series.push_back(w);
        diffs.series.push_back(d);
    }
    wins.series.push_back(horizontal("target", kGrey, target, x0, x1));
    wins.series.push_back(horizontal("target +- 0.1", kOrange, target + 0.1f, x0, x1));
    wins.series.push_back(horizontal("", kOrange, target - 0.1f, x0, x1));
    Series lo{"league's bounds", Series::Style::Dashed, kGrey, {}, {}, {}};
    Series hi{"", Series::Style::Dashed, kGrey, {}, {}, {}};
    for (const SteeringRun& r : runs)
        if (r.table == table && r.skill == skills.front()) {
            lo.x.push_back(float(r.league));
            lo.y.push_back(r.minDifficulty);
            hi.x.push_back(float(r.league));
            hi.y.push_back(r.maxDifficulty);
        }
    diffs.series.push_back(lo);
    diffs.series.push_back(hi);
    fig.panels.push_back(std::move(wins));
    fig.panels.push_back(std::move(diffs));
}

// Every league of one table: the difficulty match by match, a line per skill.
Figure traceFigure(const std::string& table, const std::vector<SteeringRun>& runs,
                   const std::vector<float>& skills, int matches) {
    Figure fig;
    fig.title = table + ", gear " + (runs.empty() ? "" : runs.front().gear) +
                ": the league's difficulty match by match (the first " + std::to_string(kWarmUp) +
                " are the warm-up)";
    fig.columns = 4;
    fig.width = 1600;
    fig.height = 1050;
    for (const SteeringRun& first : runs) {
        if (first.table != table || first.skill != skills.front()) continue;
        Panel panel;
        panel.title = "league " + std::to_string(first.league) + ", bounds " +
                      fixed(first.minDifficulty, 3) + " to " + fixed(first.maxDifficulty, 3);
        panel.xLabel = "match";
        panel.yLabel = "difficulty";
        panel.xMax = float(matches);
        panel.legend = first.league == runs.front().league;
        panel.legendAt = "bottom right";
        for (std::size_t i = 0; i < skills.size(); ++i)
            for (const SteeringRun& r : runs)
                if (r.table == table && r.league == first.league && r.skill == skills[i]) {
                    Series s{"skill " + fixed(skills[i]),
                             Series::Style::Line,
                             skillColour(skills[i], i),
                             {},
                             {},
                             {}};
                    for (const SteeringPoint& p : r.points) {
                        s.x.push_back(float(p.match + 1));
                        s.y.push_back(p.difficulty);
                    }
                    panel.series.push_back(s);
                }
        panel.series.push_back(horizontal("bounds", kGrey, first.minDifficulty, 0, float(matches)));
        panel.series.push_back(horizontal("", kGrey, first.maxDifficulty, 0, float(matches)));
        fig.panels.push_back(std::move(panel));
    }
    return fig;
}

const std::vector<LeagueRecord>& leagueTable(const std::string& table) {
    const auto& content = ContentLoader::content().leagues;
    return table == "leaguesForAI2" ? content.leaguesForAI2 : content.leagues;
}

// A win rate of 0.62 at difficulty 0.45 with target 0.5 reads "0.62 @0.45 !", as it is 0.12 off. A
// bound is named only when more than half of the share lies there; exactly half is not enough.
std::string cell(const SteeringRun& r, float target) {
    std::string text = fixed(r.settledWinRate) + " @" + fixed(r.settledDifficulty);
    if (r.shareAtMax > 0.5f) text += " max";
    if (r.shareAtMin > 0.5f) text += " min";
    // Without the small allowance 0.6f against 0.5f would be marked, since their difference comes
    // out slightly above 0.1f.
    if (std::abs(r.settledWinRate - target) > 0.1f + 1e-6f) text += " !";
    return text;
}

} // namespace

namespace {

std::vector<GearSet> steeringGear(const Options& o) {
    return o.gear.empty() ? std::vector<GearSet>{{GearSet::Kind::Start, 0}} : o.gear;
}

std::vector<SteeringRun> runsWithGear(const std::vector<SteeringRun>& runs,
                                      const std::string& gear) {
    std::vector<SteeringRun> out;
    for (const SteeringRun& r : runs)
        if (r.gear == gear) out.push_back(r);
    return out;
}

const SteeringRun* findRun(const std::vector<SteeringRun>& runs, const std::string& table,
                           const std::string& gear, int league, float skill) {
    for (const SteeringRun& r : runs)
        if (r.table == table && r.gear == gear && r.league == league && r.skill == skill) return &r;
    return nullptr;
}

// The gear side by side: per league and skill, the settled win rate of each set with the
// warm-up's in brackets (where the leagues' relief for better gear shows).
void printGearEffect(const std::vector<SteeringRun>& runs, const std::vector<GearSet>& gears,
                     const std::vector<std::string>& tables, const std::vector<float>& skills,
                     int first, int last, int warmUp, int matches) {
    std::printf("== steering: the win rate by gear, matches %d to %d (in brackets the warm-up, "
                "1 to %d) ==\n",
                warmUp + 1, matches, warmUp);
    std::printf("%-14s %-6s", "table", "league");
    for (float s : skills)
        for (const GearSet& g : gears)
            std::printf(" %-24s", ("skill " + fixed(s) + " " + g.name()).c_str());
    std::printf("\n");
    for (const std::string& table : tables)
        for (int league = first; league <= last; ++league) {
            std::printf("%-14s %-6d", table.c_str(), league);
            for (float s : skills)
                for (const GearSet& g : gears)
                    if (const SteeringRun* r = findRun(runs, table, g.name(), league, s))
                        std::printf(" %-24s",
                                    (fixed(r->settledWinRate) + " (" + fixed(r->warmUpWinRate) +
                                     ") @" + fixed(r->settledDifficulty))
                                        .c_str());
            std::printf("\n");
        }
}

// One panel per table and skill: the settled win rate per league, a line per gear set, and the
// warm-up's as points.
Figure gearFigure(const std::vector<SteeringRun>& runs, const std::vector<GearSet>& gears,
                  const std::vector<std::string>& tables, const std::vector<float>& skills,
                  int first, int last, float target, unsigned seed) {
    Figure fig;
    fig.title = "How the gear moves the league steering: settled win rate (lines) and the "
                "warm-up's (points), seed " +
                std::to_string(seed);
    fig.columns = int(skills.size());
    fig.width = 520 * int(skills.size());
    fig.height = 480 * int(tables.size());
    const float x0 = float(first) - 0.5f, x1 = float(last) + 0.5f;
    for (const std::string& table : tables)
        for (float skill : skills) {
            Panel panel;
            panel.title = table + ", skill " + fixed(skill);
            panel.xLabel = "league";
            panel.yLabel = "share of matches won";
            panel.xMin = x0;
            panel.xMax = x1;
            panel.yMin = 0;
            panel.yMax = 1;
            panel.wholeX = true;
            panel.lineMarks = true;
            panel.legendAt = "bottom left";
            for (std::size_t i = 0; i < gears.size(); ++i) {
                Series settled{gears[i].name(), Series::Style::Line, outfitColour(i), {}, {}, {}};
                Series early{"", Series::Style::Points, outfitColour(i), {}, {}, {}};
                for (int league = first; league <= last; ++league)
                    if (const SteeringRun* r =
                            findRun(runs, table, gears[i].name(), league, skill)) {
                        settled.x.push_back(float(league));
                        settled.y.push_back(r->settledWinRate);
                        early.x.push_back(float(league));
                        early.y.push_back(r->warmUpWinRate);
                    }
                panel.series.push_back(settled);
                panel.series.push_back(early);
            }
            panel.series.push_back(horizontal("target", kGrey, target, x0, x1));
            fig.panels.push_back(std::move(panel));
        }
    return fig;
}

} // namespace

int runSteering(const Options& o) {
    // 200 counted matches put the standard error of a settled win rate near 0.035; with 100 it
    // is 0.05, too coarse to tell a cell inside the target's 0.1 from one just outside.
    const int matches = o.matches.value_or(220);
    const int warmUp = matches > kWarmUp ? kWarmUp : 0;
    const std::vector<float> skills = skillsOf(o);
    const std::vector<GearSet> gears = steeringGear(o);
    const std::vector<std::string> tables = tablesOf(o);
    const auto& content = ContentLoader::content().leagues;
    const int leagueCount = int(content.leagues.size());
    if (o.league && *o.league > leagueCount) {
        std::fprintf(stderr, "swish-sim: --league needs a league from 1 to %d, got %d\n",
                     leagueCount, *o.league);
        return 2;
    }
    const int first = o.league.value_or(1), last = o.league.value_or(leagueCount);
    const float target = content.leagues.front().targetWinrate;
    std::printf("== steering: settled win rate over matches %d to %d of a fresh install, per "
                "league and player skill ==\n",
                warmUp + 1, matches);
    std::printf("player: %.2f s (+- %.2f) from a ready ball to the release of its swipe\n",
                o.throwTime, kThrowTimeSpread);
    std::printf("cell: win rate @ mean difficulty; max/min: played at that bound most of the time;"
                " !: outside target %.2f +- 0.1\n",
                target);
    std::printf("throws: per match, the player's / the rival's, averaged over the skills\n");
    for (const GearSet& gear : gears)
        std::printf("gear %s: %s\n", gear.name().c_str(), describeGear(o.seed, gear).c_str());
    std::vector<SteeringRun> runs;
    Figure summary;
    summary.title = "League steering: a player of fixed skill from a fresh install, matches " +
                    std::to_string(warmUp + 1) + " to " + std::to_string(matches) + ", " +
                    fixed(o.throwTime) + " s to a throw (seed " + std::to_string(o.seed) + ")";
    summary.columns = 2;
    summary.width = 1500;
    for (const GearSet& gear : gears) {
        const LearntSwipes swipes = learntSwipes(o.seed, gear);
        for (const std::string& table : tables) {
            std::printf("%-14s %-14s %-6s %-12s %-10s", "table", "gear", "league", "bounds",
                        "pause s");
            for (float s : skills)
                std::printf(" skill %-15.2f", s);
            std::printf(" throws\n");
            for (int league = first; league <= last; ++league) {
                std::string line;
                float throws = 0, rivalThrows = 0;
                for (float skill : skills) {
                    runs.push_back(steering(o.seed, swipes, table, league, {skill, o.throwTime},
                                            gear, matches, warmUp));
                    throws += runs.back().playerThrows / float(skills.size());
                    rivalThrows += runs.back().rivalThrows / float(skills.size());
                    std::string text = " " + cell(runs.back(), target);
                    if (text.size() < 22) text.resize(22, ' ');
                    line += text;
                }
                const SteeringRun& r = runs.back();
                const LeagueRecord& record = leagueTable(table).at(std::size_t(league - 1));
                std::printf("%-14s %-14s %-6d %-12s %-10s%s %.1f / %.1f\n", table.c_str(),
                            gear.name().c_str(), league,
                            (fixed(r.minDifficulty, 3) + "-" + fixed(r.maxDifficulty, 3)).c_str(),
                            (fixed(record.minDelayBetweenShoots) + "-" +
                             fixed(record.maxDelayBetweenShoots))
                                .c_str(),
                            line.c_str(), double(throws), double(rivalThrows));
                std::fflush(stdout);
            }
            const std::vector<SteeringRun> worn = runsWithGear(runs, gear.name());
            addSummaryPanels(summary, table, worn, skills, first, last, target);
            const std::string suffix = gears.size() > 1 ? "_" + gear.name() : "";
            const fs::path trace = fs::path(o.out) / ("steering_" + table + suffix + ".png");
            reportFigure(writeFigure(traceFigure(table, worn, skills, matches), trace), trace);
        }
    }
    summary.height = 480 * int(tables.size() * gears.size());
    const fs::path png = fs::path(o.out) / "steering.png";
    reportFigure(writeFigure(summary, png), png);
    if (gears.size() > 1) {
        printGearEffect(runs, gears, tables, skills, first, last, warmUp, matches);
        const fs::path gearPng = fs::path(o.out) / "steering_gear.png";
        reportFigure(
            writeFigure(gearFigure(runs, gears, tables, skills, first, last, target, o.seed),
                        gearPng),
            gearPng);
    }
    return 0;
}

} // namespace swish::sim
