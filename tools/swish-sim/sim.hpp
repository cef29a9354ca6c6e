#pragma once
#include <string>
#include <utility>
#include <vector>

namespace swish {
class ThrowLab;
}

namespace swish::sim {

// ---- playability ----
struct PlayabilityRow {
    int x = 0, z = 0, precision = 0;
    std::vector<float> lengths;
    std::vector<bool> scored;
};
int throwAndScore(ThrowLab& lab, float v);
PlayabilityRow sweepPosition(unsigned seed, int x, int z, int precisionTotal, float from, float to,
                             float stepV);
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

void aimScan(unsigned seed);
void rivalAim(unsigned seed);

// ---- steering ----
struct SteeringPoint {
    int match = 0;
    bool win = false;
    int playerScore = 0, rivalScore = 0;
    float difficulty = 0, winrate = 0;
};
std::vector<SteeringPoint> steering(unsigned seed, float playerSkill, int matches);

// ---- plotting ----
struct Series {
    std::string name;
    std::vector<float> x, y;
    unsigned rgb = 0x000000;
};
bool writeLinePlot(const std::string& path, const std::vector<Series>& series, float xMin,
                   float xMax, float yMin, float yMax);

} // namespace swish::sim
