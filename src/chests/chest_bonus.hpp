#pragma once
// The arithmetic of the bonuses on a chest's rewards, in whole numbers so that a bonus never
// loses a card to a rounding of its share (5 % on 100 is 105, not 104.99... cut to 104).
#include "chests/chest_opening.hpp"

#include <optional>
#include <vector>

namespace swish {

class RollRandom;

// `amount` with `percent` added, the part below one card dropped; at most INT_MAX. A percent
// below 0 counts as none.
int withDivisionBonus(int amount, int percent);
// One and a half times `amount`, a half rounded to the even neighbour (7 gives 10, 5 gives 8).
int bonusCardAmount(int amount);
// The reward the bonus card after the last reveal stands for, drawn evenly among the entries
// that are not gems; nullopt when every entry is gems or the cohort offers no bonus this time
// (the cohort's chance is drawn from `random`).
std::optional<int> bonusCardIndex(const std::vector<StoredReward>& rewards, int chestRewardGroup,
                                  RollRandom& random);

} // namespace swish
