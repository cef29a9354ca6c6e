#pragma once

namespace swish {

class GameData;

// A career match of a player whose matches are not kept across leaving (the default cohort) is
// marked in the store from its opponent search (its fee paid) to its result. A mark found at
// the next start is a match that was left on the way (the window closed, the process stopped):
// its fee is gone and it counts as a loss, which the menu tells the player once.
namespace left_match {

inline constexpr const char* kKey = "MATCH_UNDER_WAY"; // the room's index

// Marks the match `data` is about to play when leaving would lose it: a career match after the
// lesson, outside the online cohort (which keeps a left match and resumes it).
void markIfLosable(const GameData& data);
void markSettled();
// Whether a left match is on record; the record goes with this call, so it is told once.
bool takeLeftMatch();

} // namespace left_match
} // namespace swish
