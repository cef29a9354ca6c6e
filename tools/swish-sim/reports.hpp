#pragma once
#include "options.hpp"

namespace swish::sim {

// Each prints its table and writes its figures into the options' output folder.
void runPlayability(const Options& o);
void runRival(const Options& o);
// 0, or 2 when the options ask for a league the content does not have.
int runSteering(const Options& o);

} // namespace swish::sim
