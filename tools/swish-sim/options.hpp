#pragma once
// The simulator's command line: what to run and with which numbers, or why not.
#include <optional>
#include <string>
#include <vector>

namespace swish::sim {

// Seconds from the moment the player's next ball stands ready to the release of the swipe. In the
// game window the camera cuts to the new position 1.8 s after a throw; a person then needs to see
// the cut (a visual reaction of about 0.25 s), to pick the swipe that position needs (about
// 0.25 s) and to flick (about 0.2 s). A player who swipes the instant the ball is ready throws a
// quarter more often than that and outscores any rival of a person's pace.
constexpr float kHumanSecondsToThrow = 0.7f;
// Each throw draws its time uniformly within this much of the mean: nobody keeps a metronome.
constexpr float kThrowTimeSpread = 0.2f;
// The shortest time the simulated finger can take: the swipe itself (14 frames at 60 a second).
// A throw time of 0 throws the instant the ball is ready.
constexpr float kSwipeSeconds = 14.0f / 60.0f;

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
    float throwTime = kHumanSecondsToThrow; // steering: the player's mean time to a throw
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
