#include "options.hpp"
#include "plot.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this. It is handed to the child so that it runs with
// the test's own environment.
extern char** environ;

namespace swish::sim {
namespace {

namespace fs = std::filesystem;

// A fresh folder of its own, removed with the fixture.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        // mkdtemp replaces the six X in place, which is why this is a modifiable string and not a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "swish-sim-test-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~ScratchDir() { fs::remove_all(path); }
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SimRun {
    // Stays -1 when the program could not be started, which matches no exit code the tests expect.
    int exitCode = -1;
    std::string out, err;
};

// The real simulator with `args`, its two outputs caught in files.
SimRun simulate(const std::vector<std::string>& args) {
    // Has to live until both files are read; its destructor deletes them on return.
    ScratchDir dir;
    const std::string out = (dir.path / "out").string(), err = (dir.path / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens the files as its descriptors 1 and 2 before the program starts, so the
    // test's own output is untouched. The folder is new, so there is no old content to truncate.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT, 0644);
    // By convention the first entry is the program itself. posix_spawn takes non-const pointers
    // but does not change the strings; they point into args, which outlives the call, and the list
    // has to end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(SWISH_SIM_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    SimRun run;
    pid_t pid = -1;
    if (posix_spawn(&pid, SWISH_SIM_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal gets 128 plus the signal number, as in a shell: signal 11
        // gives 139.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = slurp(out);
    run.err = slurp(err);
    return run;
}

struct BadCase {
    std::vector<std::string> args;
    std::string message; // part of what the user is told
};

// GoogleTest finds this by its name and argument type, and prints the arguments of a failing row
// instead of its raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << '"' << a << "\" ";
}

class BadArguments : public ::testing::TestWithParam<BadCase> {};

// Each row is checked twice, in the parser and in the running program, so a good message that ends
// up on stdout or with another exit code still fails.
TEST_P(BadArguments, StopWithAMessageOnStderrAndExitCodeTwo) {
    const BadCase& c = GetParam();
    const ParsedArguments parsed = parseArguments(c.args);
    EXPECT_EQ(parsed.action, ParsedArguments::Action::Error);
    EXPECT_NE(parsed.message.find(c.message), std::string::npos) << parsed.message;

    const SimRun run = simulate(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadArguments,
    ::testing::Values(BadCase{{"bogus"}, "unknown mode \"bogus\""},
                      BadCase{{"--frob"}, "unknown option \"--frob\""},
                      BadCase{{"rival", "steering"}, "one mode at a time"},
                      BadCase{{"--seed", "x"}, "--seed needs a whole number"},
                      BadCase{{"--seed", "-1"}, "--seed needs a whole number"},
                      BadCase{{"--seed", "7x"}, "--seed needs a whole number"},
                      BadCase{{"--seed"}, "--seed needs a value"},
                      BadCase{{"rival", "--matches"}, "--matches needs a value"},
                      BadCase{{"--step", "0"}, "--step needs a number above 0"},
                      BadCase{{"--step", "-0.01"}, "--step needs a number above 0"},
                      BadCase{{"--step", "nan"}, "--step needs a number above 0"},
                      BadCase{{"--matches", "0"}, "--matches needs a whole number from 1"},
                      BadCase{{"--matches", "2.5"}, "--matches needs a whole number from 1"},
                      BadCase{{"--skill", "1.5"}, "--skill needs a number from 0 to 1"},
                      BadCase{{"--league", "0"}, "--league needs a whole number from 1"},
                      BadCase{{"--precision", "-5"}, "--precision needs a whole number from 0"},
                      BadCase{{"--table", "cups"}, "--table needs leagues, leaguesForAI2 or both"},
                      BadCase{{"--out", ""}, "--out needs a folder name"},
                      BadCase{{"--throw-time", "-0.1"}, "--throw-time needs a number from 0 to 5"},
                      BadCase{{"--throw-time", "6"}, "--throw-time needs a number from 0 to 5"},
                      BadCase{{"--throw-time", "soon"}, "--throw-time needs a number from 0"},
                      BadCase{{"playability", "--gear"}, "--gear needs a value"},
                      BadCase{{"--gear", ""}, "--gear needs none, start, best-league-N"},
                      BadCase{{"--gear", "best"}, "--gear needs none, start, best-league-N"},
                      BadCase{{"--gear", "best-league-"}, "got \"best-league-\""},
                      BadCase{{"--gear", "best-league-0"}, "got \"best-league-0\""},
                      BadCase{{"--gear", "best-league-2x"}, "got \"best-league-2x\""},
                      BadCase{{"--gear", "best-league--1"}, "got \"best-league--1\""},
                      BadCase{{"--gear", "None"}, "got \"None\""},
                      BadCase{{"--gear", "start,"}, "--gear needs none, start"},
                      BadCase{{"--gear", "none,,start"}, "--gear needs none, start"},
                      BadCase{{"--gear", "start,all-leagues,start"}, "--gear lists start twice"},
                      BadCase{{"--gear", "best-league-1,best-league-01"},
                              "--gear lists best-league-01 twice"},
                      BadCase{{"playability", "--court", "gym"}, "--court needs rooms or lesson"},
                      // An option the mode does not read would be silently ignored.
                      BadCase{{"rivalaim", "--matches", "5"},
                              "--matches does not apply to rivalaim (it is read by rival, "
                              "steering, all)"},
                      BadCase{{"aim", "--step", "0.01"}, "--step does not apply to aim"},
                      BadCase{{"playability", "--aim-step", "0.1"},
                              "--aim-step does not apply to playability"},
                      BadCase{{"chests", "--gear", "none"}, "--gear does not apply to chests"},
                      BadCase{{"rival", "--skill", "0.5"}, "--skill does not apply to rival"},
                      BadCase{{"steering", "--precision", "60"},
                              "--precision does not apply to steering"},
                      BadCase{{"--court", "lesson"}, "--court does not apply to all"},
                      BadCase{{"--league", "2", "playability"},
                              "--league does not apply to playability"}));

TEST(Help, PrintsTheUsageOnStdoutAndExitsZero) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"help"}, {"steering", "--help"}}) {
        // The last row also names a mode: the help request wins over it.
        EXPECT_EQ(parseArguments(args).action, ParsedArguments::Action::Help) << args[0];
        const SimRun run = simulate(args);
        EXPECT_EQ(run.exitCode, 0) << args[0];
        // Searching backwards from position 0 can only match at the very start, so this means
        // "begins with".
        EXPECT_EQ(run.out.rfind("usage: swish-sim", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("--out DIR"), std::string::npos);
        EXPECT_EQ(run.err, "") << args[0];
    }
}

TEST(GoodArguments, AreReadIntoTheOptions) {
    const ParsedArguments p = parseArguments({"steering", "--seed", "11", "--skill", "0.3",
                                              "--league", "4", "--table", "leaguesForAI2",
                                              "--matches", "50", "--out", "/x/y",
                                              "--throw-time", "1.1"});
    ASSERT_EQ(p.action, ParsedArguments::Action::Run) << p.message;
    EXPECT_EQ(p.options.mode, "steering");
    EXPECT_EQ(p.options.seed, 11u);
    // -1 stands for an option that was not read; it differs from each expected value, so a missing
    // one fails.
    EXPECT_FLOAT_EQ(p.options.skill.value_or(-1), 0.3f);
    EXPECT_EQ(p.options.league.value_or(-1), 4);
    EXPECT_EQ(p.options.table, "leaguesForAI2");
    EXPECT_EQ(p.options.matches.value_or(-1), 50);
    EXPECT_EQ(p.options.out, "/x/y");
    EXPECT_FLOAT_EQ(p.options.throwTime, 1.1f);
}

// The steering row of league 1: the player's and the rival's throws per match, the last two
// numbers of the row ("... 24.0 / 16.7").
std::pair<float, float> throwsPerMatch(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // The space after the word matters: it keeps rows that begin with "leaguesForAI2" out.
        if (line.rfind("leagues ", 0) != 0) continue;
        // In "... 24.0 / 16.7" slash is the space before the stroke and before is the space ahead
        // of 24.0. The first number lies between the two, and the second starts three characters
        // after slash.
        const std::size_t slash = line.rfind(" / ");
        const std::size_t before = line.rfind(' ', slash - 1);
        if (slash == std::string::npos || before == std::string::npos) break;
        return {std::stof(line.substr(before + 1, slash - before - 1)),
                std::stof(line.substr(slash + 3))};
    }
    // FAIL() would return without a value, which this function cannot do; ADD_FAILURE marks the
    // test and goes on.
    ADD_FAILURE() << "no league row in:\n" << out;
    return {0, 0};
}

struct PaceCase {
    std::string throwTime;
    float seconds; // from a ready ball to the release, the swipe (0.23 s) at the least
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << "--throw-time " << c.throwTime; }

class PlayerPace : public ::testing::TestWithParam<PaceCase> {};

// League 1 plays 60 s, and the player's next ball stands ready 1.8 s after its throw: a player
// who takes `seconds` more throws 60 / (1.8 + seconds) times a match. The rival plays on.
TEST_P(PlayerPace, ThePlayerThrowsAsOftenAsItsTimeToAThrowAllows) {
    const PaceCase& c = GetParam();
    ScratchDir dir;
    const SimRun run = simulate({"steering", "--league", "1", "--table", "leagues", "--skill",
                                 "0.5", "--matches", "2", "--throw-time", c.throwTime, "--out",
                                 dir.path.string()});
    // Stops here because a failed run has no row to read.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto [player, rival] = throwsPerMatch(run.out);
    // The three rows come to 60 / 2.03 = 29.5, 60 / 2.5 = 24 and 60 / 3.3 = 18.2 throws, at least
    // 5 apart, so a tolerance of one throw still tells them apart.
    EXPECT_NEAR(player, 60.0f / (1.8f + c.seconds), 1.0f) << run.out;
    EXPECT_GT(rival, 5.0f) << run.out;
}

// A throw time of 0 still costs the swipe, 14/60 = 0.233 s.
INSTANTIATE_TEST_SUITE_P(Table, PlayerPace,
                         ::testing::Values(PaceCase{"0", 14.0f / 60.0f},
                                           PaceCase{"0.7", 0.7f}, PaceCase{"1.5", 1.5f}));

TEST(GoodArguments, EachModeTakesTheOptionsItReads) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"playability", "--court", "lesson", "--step", "0.01"},
                                               {"chests", "--league", "3", "--seed", "2"},
                                               {"rivalaim", "--seed", "4", "--out", "/tmp/x"},
                                               {"--matches", "5", "--gear", "none"},
                                               {"steering", "--league", "2", "--gear", "start"}})
        EXPECT_EQ(parseArguments(args).action, ParsedArguments::Action::Run) << args[0];
    EXPECT_EQ(parseArguments({"playability", "--court", "lesson"}).options.court, "lesson");
    EXPECT_EQ(parseArguments({"playability"}).options.court, "rooms");
}

TEST(GoodArguments, GearSetsAreReadInTheirOrderAndNamedBack) {
    const ParsedArguments p =
        parseArguments({"playability", "--gear", "all-leagues,none,best-league-12,start"});
    ASSERT_EQ(p.action, ParsedArguments::Action::Run) << p.message;
    using K = GearSet::Kind;
    const std::vector<GearSet> expected = {
        {K::BestOfAll, 0}, {K::None, 0}, {K::BestUpTo, 12}, {K::Start, 0}};
    EXPECT_EQ(p.options.gear, expected);
    std::vector<std::string> names;
    for (const GearSet& g : p.options.gear) names.push_back(g.name());
    EXPECT_EQ(names, (std::vector<std::string>{"all-leagues", "none", "best-league-12", "start"}));
    EXPECT_TRUE(parseArguments({"steering"}).options.gear.empty()) << "each mode has its default";
    EXPECT_FALSE(parseArguments({"playability"}).options.precision.has_value());
}

// A league the parser cannot know about is refused by the simulator once the content is read.
TEST(GearArguments, ALeagueBeyondTheContentStopsTheRunWithExitCodeTwo) {
    ScratchDir dir;
    const std::vector<std::string> args = {"steering", "--gear", "start,best-league-13",
                                           "--out", dir.path.string()};
    ASSERT_EQ(parseArguments(args).action, ParsedArguments::Action::Run);
    const SimRun run = simulate(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--gear best-league-13: the content has leagues 1 to 12"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

// The number after `key` on the simulator's "gear <set>: ..." line, e.g. "Precision 41".
int gearTotal(const std::string& out, const std::string& set, const std::string& key) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("gear " + set + ": ", 0) != 0) continue;
        const std::size_t at = line.find(" " + key + " ");
        if (at == std::string::npos) break;
        return std::stoi(line.substr(at + key.size() + 2));
    }
    ADD_FAILURE() << "no totals of " << set << " in:\n" << out;
    return -1;
}

TEST(GearOutfits, StrongerSetsCarryHigherTotalsAndNoneCarriesNothing) {
    ScratchDir dir;
    const SimRun run = simulate({"playability", "--step", "0.1", "--gear",
                                 "start,best-league-1,best-league-6,all-leagues", "--out",
                                 dir.path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("gear none: nothing, totals Precision 0 Accuracy 0 RangedAcc 0 "
                           "Deviation 0 Speed 0"),
              std::string::npos)
        << run.out;
    for (const char* key : {"Precision", "Accuracy", "RangedAcc", "Speed"}) {
        const int start = gearTotal(run.out, "start", key);
        const int league1 = gearTotal(run.out, "best-league-1", key);
        const int league6 = gearTotal(run.out, "best-league-6", key);
        const int all = gearTotal(run.out, "all-leagues", key);
        EXPECT_GT(start, 0) << key;
        EXPECT_GT(league1, start) << key << ": the start gear at its top levels is among them";
        EXPECT_GT(league6, league1) << key;
        EXPECT_GE(all, league6) << key;
    }
}

// The band-width table of a playability run: per position, the widths in the columns' order.
std::vector<std::pair<std::string, std::vector<float>>> bandTable(const std::string& out) {
    std::vector<std::pair<std::string, std::vector<float>>> rows;
    std::istringstream lines(out);
    bool inTable = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("== playability: band width", 0) == 0) {
            inTable = true;
            std::getline(lines, line); // the column heads
            continue;
        }
        if (!inTable || line.rfind("(", 0) != 0) continue;
        const std::size_t close = line.find(')');
        std::istringstream cells(line.substr(close + 1));
        std::vector<float> widths;
        for (float w; cells >> w;) widths.push_back(w);
        rows.push_back({line.substr(0, close + 1), widths});
    }
    return rows;
}

// The reason gear is worth chasing: the best a league-1 chest gives, topped out, lets more swipe
// lengths score from every position than nothing worn. A full sweep of the nine positions at the
// simulator's own step (coarser steps miss the narrow side bands) takes about two seconds.
TEST(GearOutfits, BestLeagueOneGearWidensTheScoringBandAtEveryPosition) {
    ScratchDir dir;
    const SimRun run =
        simulate({"playability", "--gear", "best-league-1", "--out", dir.path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto rows = bandTable(run.out);
    ASSERT_EQ(rows.size(), 9u) << run.out;
    for (const auto& [position, widths] : rows) {
        ASSERT_EQ(widths.size(), 2u) << position;
        EXPECT_GT(widths[1], widths[0] + 1e-4f) << position << ": none " << widths[0]
                                                << ", best-league-1 " << widths[1];
    }
}

// The first match's difficulty per gear set: the "@" of the steering rows of league 1, and the
// league's lower bound.
struct FirstMatch {
    float difficulty = -1, lowerBound = -1;
};
FirstMatch firstMatchOf(const std::string& out, const std::string& gear) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string table, set, league, bounds;
        words >> table >> set >> league >> bounds;
        if (table != "leagues" || set != gear) continue;
        const std::size_t at = line.find('@');
        if (at == std::string::npos) break;
        return {std::stof(line.substr(at + 1)), std::stof(bounds.substr(0, bounds.find('-')))};
    }
    ADD_FAILURE() << "no row of " << gear << " in:\n" << out;
    return {};
}

// Putting on gear far above the starting outfit eases the rivals at once: the first match after
// it is played at the league's bottom, the starting outfit's above it.
TEST(GearOutfits, BetterGearEasesTheRivalBeforeTheFirstMatch) {
    ScratchDir dir;
    const SimRun run = simulate({"steering", "--league", "1", "--table", "leagues", "--skill",
                                 "0.5", "--matches", "1", "--gear", "start,best-league-1",
                                 "--out", dir.path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const FirstMatch start = firstMatchOf(run.out, "start");
    const FirstMatch geared = firstMatchOf(run.out, "best-league-1");
    EXPECT_GT(start.difficulty, start.lowerBound + 0.05f) << run.out;
    EXPECT_NEAR(geared.difficulty, geared.lowerBound, 1e-3f) << run.out;
}

TEST(GoodArguments, PlotsGoToTheTemporaryFolderUnlessTold) {
    const char* saved = std::getenv("TMPDIR");
    // Copied, because the setenv below may invalidate the pointer that getenv returned.
    const std::string before = saved ? saved : "";
    ::setenv("TMPDIR", "/some/where", 1);
    const ParsedArguments p = parseArguments({"rival"});
    // An unset variable is not the same as an empty one, so it is removed again if it was not
    // there before.
    if (saved) ::setenv("TMPDIR", before.c_str(), 1); else ::unsetenv("TMPDIR");
    EXPECT_EQ(p.options.out, "/some/where/swish-sim");
}

// Holds what is awkward to draw: apostrophes in the titles, a series without points, and each of
// the styles Line, Spans and Points. Only the spans fill the third list of values.
Figure smallFigure() {
    Figure f;
    f.title = "it's a title";
    Panel p;
    p.title = "panel 'one'";
    p.series.push_back({"a line", Series::Style::Line, 0xff0000, {0, 1}, {0, 1}, {}});
    p.series.push_back({"bars", Series::Style::Spans, 0x00ff00, {0.2f}, {0.5f}, {0.4f}});
    p.series.push_back({"nothing", Series::Style::Points, 0x0000ff, {}, {}, {}});
    f.panels = {p, p};
    f.columns = 2;
    return f;
}

TEST(Plots, ADrawnFigureSurvivesQuotesAndSpacesInItsPath) {
    if (std::system("command -v gnuplot >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gnuplot is not installed (scripts/setup.sh installs it)";
    ScratchDir dir;
    // The folder name has both kinds of quotes, spaces and a semicolon, which would break up a
    // carelessly quoted command. The test does not create it, so writeFigure has to.
    const fs::path png = dir.path / "it's a \"folder\"; rm -rf x" / "figure.png";
    ASSERT_EQ(writeFigure(smallFigure(), png), PlotResult::Written);
    EXPECT_GT(fs::file_size(png), 1000u);
    std::ifstream in(png, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // A PNG file starts with the byte 0x89 and then these three letters, hence the skipped first
    // character.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(Plots, WithoutThePlotterTheDataAndScriptAreStillWritten) {
    ScratchDir dir;
    ::setenv("SWISH_GNUPLOT", (dir.path / "no-such-plotter").c_str(), 1);
    const fs::path png = dir.path / "figure.png";
    const PlotResult result = writeFigure(smallFigure(), png);
    ::unsetenv("SWISH_GNUPLOT");
    // The result was taken before the variable was removed, so later tests find their usual
    // plotter again.
    EXPECT_EQ(result, PlotResult::NoPlotter);
    EXPECT_FALSE(fs::exists(png));
    // One span is one line of the data file: 0.2, 0.5 and 0.4 are the single values of its three
    // lists.
    EXPECT_NE(slurp(dir.path / "figure.dat").find("0.2 0.5 0.4"), std::string::npos);
    // Inside single quotes gnuplot writes an apostrophe as two, so the title ends in three: the
    // doubled one and the closing quote.
    EXPECT_NE(slurp(dir.path / "figure.gp").find("set title 'panel ''one'''"), std::string::npos);
}

// The help says every mode writes a figure: these two did not. Their data lands beside the
// picture whether or not the plotter is installed. The aim scan runs on a coarse grid: its
// every cell is a full set of throws.
TEST(Plots, TheAimModesWriteTheirFigures) {
    for (const char* mode : {"rivalaim", "aim"}) {
        ScratchDir dir;
        std::vector<std::string> args = {mode, "--out", dir.path.string()};
        if (std::string(mode) == "aim") args.insert(args.end(), {"--aim-step", "0.3"});
        const SimRun run = simulate(args);
        ASSERT_EQ(run.exitCode, 0) << mode << run.err;
        const std::string data = slurp(dir.path / (std::string(mode) + ".dat"));
        EXPECT_FALSE(data.empty()) << mode;
        if (run.err.empty()) {
            EXPECT_NE(run.out.find(std::string("plot: ") + (dir.path / mode).string() + ".png"),
                      std::string::npos)
                << run.out;
        }
    }
}

// The chest figure names its outcomes and tells the computed odds from the rolls.
TEST(Plots, TheChestFigureNamesItsOutcomesAndItsTwoSeries) {
    ScratchDir dir;
    const SimRun run = simulate({"chests", "--out", dir.path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string script = slurp(dir.path / "chests_league1.gp");
    for (const char* shown : {"'none' 0", "'rare' 1", "'rare+epic' 3", "'rare+epic+gems' 7",
                              "title 'computed'", "title 'rolled'", "set key top right"})
        EXPECT_NE(script.find(shown), std::string::npos) << shown;
    EXPECT_EQ(script.find("unset key"), std::string::npos);
}

} // namespace
} // namespace swish::sim
