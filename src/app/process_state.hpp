#pragma once
// The one place that knows every piece of state a process holds outside its scenes, in every
// layer from the platform up; that is why it lives in the top one.
#include <cstdint>

namespace swish {

// Brings the program back to the state of a process that has just started, with the shared
// random generator seeded with `randomSeed`, so the tests, the simulator and the benchmarks can
// run many "processes" one after the other in one program. Call it with no engine live (before
// the next one is made): components of a live engine would keep running on the emptied state.
//
// The preference store is the player's disk, not the process: it is left as it is, so a caller
// can start a second process on the same store (open it in memory and empty it for a new
// player). Where log lines go is the host program's choice and is left alone too. A new piece of process-wide state belongs here, and in the table of its test.
void resetProcessState(std::uint64_t randomSeed);

} // namespace swish
