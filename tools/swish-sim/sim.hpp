#pragma once
#include "options.hpp"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace swish {
class ThrowLab;
}

namespace swish::sim {

// ---- playability ----
// What the player wears for a sweep: a gear set put on through the inventory, or (a what-if of
// the rule alone) a Precision total answered by the link with 0 for every other characteristic.
struct Outfit {
    std::optional<GearSet> gear;
    std::optional<int> precisionAlone;
    std::string label() const;
};
struct PlayabilityRow {
    int x = 0, z = 0;
    std::string outfit;
    std::vector<float> lengths;
    std::vector<bool> scored;
};
int throwAndScore(ThrowLab& lab, float v);
PlayabilityRow sweepPosition(unsigned seed, int x, int z, const Outfit& outfit, float from,
                             float to, float stepV);
// The same sweep in a new player's lesson on the tutorial court, at the lesson's position.
PlayabilityRow sweepLesson(unsigned seed, float from, float to, float stepV);
std::vector<std::pair<float, float>> scoringRanges(const PlayabilityRow& row, float stepV);
float bandWidth(const PlayabilityRow& row, float stepV); // total scoring share of screen height

// ---- the rival ----
struct RivalResult {
    float target = 0;
    int matches = 0, throws = 0, hits = 0;
    std::vector<float> perMatchRate;
    float rate() const { return throws > 0 ? float(hits) / float(throws) : 0; }
};
RivalResult rivalHitRate(unsigned seed, float target, int matches);

void aimScan(const Options& o);
void rivalAim(const Options& o);

// ---- steering ----
struct SteeringPoint {
    int match = 0;
    bool win = false;
    int playerScore = 0, rivalScore = 0;
    int playerThrows = 0, rivalThrows = 0;
    float difficulty = 0; // the league's difficulty the match was played at
    float winrate = 0;    // the window's win rate after it
};
struct SteeringRun {
    std::string table;
    std::string gear;
    int league = 1;
    float skill = 0;
    float minDifficulty = 0, maxDifficulty = 1; // the league's bounds
    std::vector<SteeringPoint> points;
    // Over the matches after the warm-up:
    float settledWinRate = 0, settledDifficulty = 0;
    // Over the warm-up: where the leagues' relief for better gear shows, before the steering
    // has climbed back.
    float warmUpWinRate = 0;
    float shareAtMin = 0, shareAtMax = 0;    // of matches played at a bound
    float playerThrows = 0, rivalThrows = 0; // per match: the two sides' pace
};
using LearntSwipes = std::map<std::pair<int, int>, float>; // per position (x, z)
// The middle of each position's widest scoring run for a player wearing `gear`.
LearntSwipes learntSwipes(unsigned seed, const GearSet& gear);
// The simulated player: how often it makes the learnt swipe, and its mean seconds from a ready
// ball to the release of the swipe.
struct SimPlayer {
    float skill = 0;
    float throwTime = 0;
};
SteeringRun steering(unsigned seed, const LearntSwipes& swipes, const std::string& table,
                     int league, SimPlayer player, const GearSet& gear, int matches, int warmUp);

} // namespace swish::sim
