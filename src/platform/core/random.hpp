#pragma once
#include <cstdint>

namespace swish {

// The one shared generator. An integer range excludes its upper bound; a float range includes
// both bounds. Seedable so tests and the simulator replay exactly.
class Random {
public:
    static void seed(std::uint64_t seed);
    static int range(int minInclusive, int maxExclusive);
    static float range(float minInclusive, float maxInclusive);
    static float value(); // [0, 1] inclusive
    static bool coin() { return range(0, 2) == 1; }
    static std::uint64_t next();
};

} // namespace swish
