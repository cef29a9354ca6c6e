#pragma once
// What a chest gives: card slots by item rarity from its row, one random item per slot, and the
// coins and maybe gems. A pure function of the row, the catalogue and the generator, so a seeded
// run rolls the same chests again.
#include "items/item_list.hpp"
#include "records/lootbox_record.hpp"

#include <array>
#include <vector>

namespace swish {

// One entry of what a chest gives: cards of an item, or an amount of a currency item.
struct Reward {
    const Item* item = nullptr;
    int amount = 0;
};
using RewardList = std::vector<Reward>;

// Cards of one item rarity that go to one randomly chosen item.
struct CardSlot {
    ItemRarity rarity = ItemRarity::Common;
    int cards = 0;
    bool operator==(const CardSlot&) const = default;
};

// The draws a roll makes: an integer range excludes its upper bound, a real one includes both.
class RollRandom {
public:
    virtual ~RollRandom() = default;
    virtual int range(int minInclusive, int maxExclusive) = 0;
    virtual float range(float minInclusive, float maxInclusive) = 0;
};

// The game's shared generator (seeded by --seed).
class SharedRandom : public RollRandom {
public:
    int range(int minInclusive, int maxExclusive) override;
    float range(float minInclusive, float maxInclusive) override;
};

// The king and all-stars chests put twice the league's share of commons into one item.
int commonShareMultiplier(LootboxRarity rarity);

// The guaranteed slots of a row: epics in two slots, rares in two (three without epics), the
// commons in as many slots as `commonCap` times the multiplier fits into, the last slot of
// each rarity taking the remainder.
std::vector<CardSlot> guaranteedCardSlots(const LootboxRecord& row, int commonCap);
// One draw for an extra rare card and one for an extra epic card.
void appendChanceCards(const LootboxRecord& row, RollRandom& random, std::vector<CardSlot>& slots);

// The items a chest of one league draws from.
struct RollPools {
    std::vector<const Item*> currencies;                   // whatever their league
    std::array<std::vector<const Item*>, kItemRarityCount> cards; // by item rarity
};
RollPools rollPools(const ItemList& items, int league);

// "Coins": Gold within GoldDelta. "Gems": with GemsChance percent, Gems within GemsDelta;
// otherwise 0. Any other currency item: 0.
int rollCurrency(const Item& currency, const LootboxRecord& row, RollRandom& random);

// Rolls many chests of one league without building its pools again each time.
class RewardRoller {
public:
    RewardRoller(const ItemList& items, int league) : pools_(rollPools(items, league)) {}
    // The card pairs in order of first pick (two slots on one item add up), then the currency
    // pairs in catalogue order. A slot whose rarity has no item is skipped with a warning.
    RewardList roll(const LootboxRecord& row, int commonCap, RollRandom& random) const;
    const RollPools& pools() const { return pools_; }

private:
    RollPools pools_;
};

// One chest of `row` rolled at `league` with that league's common cap.
RewardList rollRewards(const LootboxRecord& row, const ItemList& items, int league, int commonCap,
                       RollRandom& random);

} // namespace swish
