#include "chests/lootbox_odds.hpp"

#include <algorithm>

namespace swish {

double percentChance(float percent) { return std::clamp(double(percent) / 100.0, 0.0, 1.0); }

namespace {

bool poolHasItem(const RollPools& pools, const char* id) {
    return std::any_of(pools.currencies.begin(), pools.currencies.end(),
                       [&](const Item* i) { return i->id() == id; });
}

void coinOdds(const LootboxRecord& row, const RollPools& pools, LootboxOdds& odds) {
    if (!poolHasItem(pools, "Coins")) return;
    odds.coinsMin = std::max(row.Gold - row.GoldDelta, 0);
    odds.coinsMax = std::max(row.Gold + row.GoldDelta, 0);
    // The amount is uniform over Gold - GoldDelta .. Gold + GoldDelta; a non-positive one is
    // not given.
    double sum = 0;
    for (int a = row.Gold - row.GoldDelta; a <= row.Gold + row.GoldDelta; ++a) sum += std::max(a, 0);
    odds.expectedCoins = sum / double(2 * row.GoldDelta + 1);
}

void gemOdds(const LootboxRecord& row, const RollPools& pools, LootboxOdds& odds) {
    if (!poolHasItem(pools, "Gems")) return;
    const int low = row.Gems - row.GemsDelta, high = row.Gems + row.GemsDelta;
    const int values = 2 * row.GemsDelta + 1;
    int positive = 0;
    double sum = 0;
    for (int a = low; a <= high; ++a)
        if (a > 0) {
            ++positive;
            sum += a;
        }
    if (positive == 0) return;
    const double draw = percentChance(row.GemsChance);
    odds.gemsChance = draw * double(positive) / double(values);
    odds.gemsMin = std::max(low, 1);
    odds.gemsMax = high;
    odds.expectedGems = draw * sum / double(values);
}

} // namespace

LootboxOdds lootboxOdds(const LootboxRecord& row, const RollPools& pools, int commonCap) {
    LootboxOdds odds;
    for (const CardSlot& slot : guaranteedCardSlots(row, commonCap))
        odds.cards[std::size_t(slot.rarity)].guaranteedCards += slot.cards;
    odds.cards[std::size_t(ItemRarity::Rare)].extraCardChance = percentChance(row.RareChance);
    odds.cards[std::size_t(ItemRarity::Epic)].extraCardChance = percentChance(row.EpicChance);
    for (int r = 0; r < kItemRarityCount; ++r) {
        RarityOdds& o = odds.cards[std::size_t(r)];
        o.candidates = int(pools.cards[std::size_t(r)].size());
        if (o.candidates == 0) {
            o = RarityOdds{};
            continue;
        }
        o.chance = o.guaranteedCards > 0 ? 1.0 : o.extraCardChance;
        o.minCards = o.guaranteedCards + (o.extraCardChance >= 1.0 ? 1 : 0);
        o.maxCards = o.guaranteedCards + (o.extraCardChance > 0 ? 1 : 0);
        o.expectedCards = o.guaranteedCards + o.extraCardChance;
        odds.minCards += o.minCards;
        odds.maxCards += o.maxCards;
    }
    coinOdds(row, pools, odds);
    gemOdds(row, pools, odds);
    return odds;
}

LootboxOdds lootboxOdds(const LootboxRecord& row, const ItemList& items, int league, int commonCap) {
    return lootboxOdds(row, rollPools(items, league), commonCap);
}

} // namespace swish
