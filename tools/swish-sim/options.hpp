#pragma once
// The simulator's command line: what to run and with which numbers, or why not.
#include <optional>
#include <string>
#include <vector>

namespace swish::sim {

struct Options {
    std::string mode = "all";
    unsigned seed = 7;
    std::string out; // the plots' folder; defaultOutDir() unless --out is given
    float step = 0.005f;
    std::optional<int> matches;  // each mode has its own default
    std::optional<float> skill;  // steering: one skill instead of the three
    std::optional<int> league;   // steering: one league instead of all
    std::string table = "both";  // steering: "leagues", "leaguesForAI2" or "both"
    int precision = 60;
};

// What the command line asks for: run the options, print the usage (exit 0), or stop with
// `message` (exit 2).
struct ParsedArguments {
    enum class Action { Run, Help, Error };
    Action action = Action::Run;
    Options options;
    std::string message;
};

// `args` are the arguments after the program name.
ParsedArguments parseArguments(const std::vector<std::string>& args);

std::string usageText();

// $TMPDIR/swish-sim, or /tmp/swish-sim when TMPDIR is unset or empty.
std::string defaultOutDir();

} // namespace swish::sim
