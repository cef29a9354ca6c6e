#pragma once
// The battle pass's levels and points: each level needs 100 points more than the one before,
// and the points left over after a level carry into the next.

namespace swish {

inline constexpr int kBattlePassMaxLevel = 20;

// Points that take `level` to the next: 100 at level 0, 2000 at level 19.
constexpr int pointsToLeave(int level) { return 100 * level + 100; }

struct PassProgress {
    int level = 0;    // 0..20
    int points = 0;   // collected in the current level
    int maxValue = 100; // needed to leave it
};

// `count` more points. The points past the top level stay as they were left (the gauge reads
// "MAX" there); at the top level nothing counts any more.
PassProgress addPoints(PassProgress progress, int count);

} // namespace swish
