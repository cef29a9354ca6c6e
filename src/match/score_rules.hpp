#pragma once
#include <climits>

namespace swish {

// A score plus the points of one goal, held at INT_MAX: a score restored from a damaged store
// may already stand there, and a wrapped score would turn a won match into a lost one.
inline int addPoints(int score, int points) {
    const long long sum = (long long)score + points;
    return sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : int(sum));
}

// What a player's score is priced by that belongs to its throw rather than to the moment it goes
// in: the shooting position the ball was thrown from and whether it was the silver ball. A ball
// can still be rolling on the rim when the next one is placed elsewhere.
struct ShotOrigin {
    int xPos = 0;
    int zPos = 0;
    bool silver = false;
};

// What kind of score a ball made, by its contacts and the board-reward offer.
enum class ShotKind { BoardReward, Clean, Rim };

// A rival score counts as far when the player's current position is at least this far from
// the basket (horizontally).
inline constexpr float kFarDistance = 6;

// The board reward needs the offer on, a board contact, and a ball that was not already in the
// air when the last-shot phase began.
inline ShotKind shotKind(bool offerOn, bool touchedBoard, bool ignoredBall, bool touchedRim) {
    if (offerOn && touchedBoard && !ignoredBall) return ShotKind::BoardReward;
    return touchedRim ? ShotKind::Rim : ShotKind::Clean;
}
inline ShotKind playerShotKind(bool offerOn, bool board, bool ignored, bool rim) {
    return shotKind(offerOn, board, ignored, rim);
}
inline ShotKind rivalShotKind(bool offerOn, bool board, bool ignored, bool rim) {
    return shotKind(offerOn, board, ignored, rim);
}

// Distance value by the depth of the shooting position.
inline int distanceValue(int z) {
    if (z == 4) return 3;
    if (z <= 10) return 2;
    if (z <= 12) return 1;
    return 0;
}

inline int playerKindValue(ShotKind kind) {
    switch (kind) {
    case ShotKind::BoardReward: return 4;
    case ShotKind::Clean: return 2;
    case ShotKind::Rim: return 1;
    }
    return 1;
}

inline int playerPoints(int z, ShotKind kind, bool silver, bool lastShot) {
    return distanceValue(z) * playerKindValue(kind) * (silver ? 2 : 1) * (lastShot ? 4 : 1);
}

inline int rivalPoints(bool far, ShotKind kind, bool lastShot) {
    int base = 0;
    switch (kind) {
    case ShotKind::BoardReward: base = far ? 12 : 8; break;
    case ShotKind::Rim: base = far ? 3 : 2; break;
    case ShotKind::Clean: base = far ? 6 : 3; break;
    }
    return base * (lastShot ? 4 : 1);
}

} // namespace swish
