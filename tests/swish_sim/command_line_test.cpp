/*
 * Tests the simulator's command line both from inside and from outside: parseArguments is called
 * directly, and the built program is started as a child process whose outputs are read back from
 * files. The pace tests go further and read the throws per match out of the printed report. The
 * plot tests call writeFigure and look at the files it leaves. Whatever the tests write goes to
 * scratch folders that are deleted when their scope ends.
 */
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

// Several rows sit where a simple check slips: "7x" starts with a valid number, "-1" would wrap
// round in an unsigned conversion, and "nan" compares false with any limit, so a test for "0 or
// less" alone would let it through.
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
                      BadCase{{"--throw-time", "soon"}, "--throw-time needs a number from 0"}));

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

} // namespace
} // namespace swish::sim
