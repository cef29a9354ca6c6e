#include "battlepass/battle_pass_levels.hpp"

#include <climits>

namespace swish {

PassProgress addPoints(PassProgress p, int count) {
    if (p.level >= kBattlePassMaxLevel || count <= 0) return p;
    p.points = count > INT_MAX - p.points ? INT_MAX : p.points + count;
    if (p.maxValue <= 0) p.maxValue = pointsToLeave(p.level); // never stuck on a damaged need
    while (p.points >= p.maxValue && p.level < kBattlePassMaxLevel) {
        p.points -= p.maxValue;
        ++p.level;
        p.maxValue = pointsToLeave(p.level);
    }
    return p;
}

} // namespace swish
