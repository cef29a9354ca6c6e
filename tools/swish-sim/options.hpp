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

// A set of gear the simulated player wears, put on through the inventory as a player would.
struct GearSet {
    enum class Kind {
        None,     // nothing worn: every characteristic total is 0
        Start,    // a fresh install's gear at its start levels
        BestUpTo, // per wearable type the strongest item dropping in `league` or below, topped out
        BestOfAll // the same over every league of the content
    };
    Kind kind = Kind::Start;
    int league = 0; // BestUpTo only
    // The word the command line takes: "none", "start", "best-league-3", "all-leagues".
    std::string name() const;
    bool operator==(const GearSet&) const = default;
};

// "none", "start", "best-league-N" (N a whole number from 1) or "all-leagues"; nothing otherwise.
std::optional<GearSet> gearSetNamed(const std::string& word);

struct Options {
    std::string mode = "all";
    unsigned seed = 7;
    std::string out; // the plots' folder; defaultOutDir() unless --out is given
    float step = 0.005f;
    float aimStep = 0.05f; // aim: the grid of aim offsets, in metres
    std::optional<int> matches; // each mode has its own default
    std::optional<float> skill; // steering: one skill instead of the three
    std::optional<int> league;  // steering: one league instead of all
    std::string table = "both"; // steering: "leagues", "leaguesForAI2" or "both"
    // playability: an extra row with this Precision total and no other characteristic
    std::optional<int> precision;
    // playability: sweeps "none" and each of these (best-league-1 unless given);
    // steering: plays each of these (start unless given)
    std::vector<GearSet> gear;
    float throwTime = kHumanSecondsToThrow; // steering: the player's mean time to a throw
    // playability: "rooms" sweeps every shooting position of the first room, "lesson" the
    // lesson's position on its court beside the same position in the first room
    std::string court = "rooms";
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
