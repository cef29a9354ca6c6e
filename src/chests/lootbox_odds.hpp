#pragma once
// What a chest can give and how likely, worked out from its row and the catalogue, for the
// chest's information view and for checking the roll against it.
#include "chests/reward_roll.hpp"

#include <array>

namespace swish {

struct RarityOdds {
    int guaranteedCards = 0;   // cards of this rarity in every chest
    double extraCardChance = 0; // chance of one card more
    double chance = 0;          // chance of at least one card of this rarity
    int candidates = 0;         // items the cards are drawn among
    int minCards = 0, maxCards = 0;
    double expectedCards = 0;
};

struct LootboxOdds {
    std::array<RarityOdds, kItemRarityCount> cards; // by item rarity
    int minCards = 0, maxCards = 0;
    int coinsMin = 0, coinsMax = 0;
    double expectedCoins = 0;
    double gemsChance = 0; // chance of any gems
    int gemsMin = 0, gemsMax = 0; // when gems come
    double expectedGems = 0;      // over all chests
};

// A chance in percent as the roll reads it: a draw in [0, 100] at most `percent`.
double percentChance(float percent);

// The odds of a chest of `row` rolled at `league` with that league's common cap. A rarity
// without items gives nothing (its slots are skipped).
LootboxOdds lootboxOdds(const LootboxRecord& row, const ItemList& items, int league, int commonCap);
LootboxOdds lootboxOdds(const LootboxRecord& row, const RollPools& pools, int commonCap);

} // namespace swish
