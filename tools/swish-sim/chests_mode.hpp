#pragma once
#include "options.hpp"

namespace swish::sim {

// Opens a million chests of each kind of one league and compares what came out with the odds
// worked out from the table: one chi-square test per chest. 0, 1 when a chest fails its test,
// 2 for a league the content lacks.
int runChests(const Options& o);

} // namespace swish::sim
