#include "chests/reward_roll.hpp"

#include "platform/core/log.hpp"
#include "platform/core/random.hpp"

#include <algorithm>

namespace swish {

int SharedRandom::range(int minInclusive, int maxExclusive) {
    return Random::range(minInclusive, maxExclusive);
}
float SharedRandom::range(float minInclusive, float maxInclusive) {
    return Random::range(minInclusive, maxInclusive);
}

int commonShareMultiplier(LootboxRarity rarity) {
    return rarity == LootboxRarity::AllStars || rarity == LootboxRarity::Legendary ? 2 : 1;
}

namespace {

// `count` slots of `total / count` cards; the last one also takes what the division left.
void appendSplit(std::vector<CardSlot>& slots, ItemRarity rarity, int total, int count) {
    const int each = total / count;
    for (int i = 0; i < count; ++i) slots.push_back({rarity, each});
    slots.back().cards += total % count;
}

} // namespace

std::vector<CardSlot> guaranteedCardSlots(const LootboxRecord& row, int commonCap) {
    std::vector<CardSlot> slots;
    if (row.Epic > 0) appendSplit(slots, ItemRarity::Epic, row.Epic, 2);
    if (row.Rare > 0) appendSplit(slots, ItemRarity::Rare, row.Rare, row.Epic == 0 ? 3 : 2);
    const int commons = row.Cards - row.Epic - row.Rare;
    if (commons > 0) {
        const int share = commonCap * commonShareMultiplier(row.Rarity);
        const int count = share > 0 ? std::max(commons / share, 1) : 1;
        appendSplit(slots, ItemRarity::Common, commons, count);
    }
    return slots;
}

void appendChanceCards(const LootboxRecord& row, RollRandom& random, std::vector<CardSlot>& slots) {
    if (random.range(0.0f, 100.0f) <= row.RareChance) slots.push_back({ItemRarity::Rare, 1});
    if (random.range(0.0f, 100.0f) <= row.EpicChance) slots.push_back({ItemRarity::Epic, 1});
}

RollPools rollPools(const ItemList& items, int league) {
    RollPools pools;
    for (const Item& item : items.items()) {
        if (item.type() == ItemType::Currency) pools.currencies.push_back(&item);
        else if (item.dropsInLeague(league))
            pools.cards[std::size_t(item.rarity())].push_back(&item);
    }
    return pools;
}

int rollCurrency(const Item& currency, const LootboxRecord& row, RollRandom& random) {
    if (currency.id() == "Coins") return row.Gold + random.range(-row.GoldDelta, row.GoldDelta + 1);
    if (currency.id() != "Gems") return 0;
    if (random.range(0.0f, 100.0f) > row.GemsChance) return 0;
    return row.Gems + random.range(-row.GemsDelta, row.GemsDelta + 1);
}

RewardList RewardRoller::roll(const LootboxRecord& row, int commonCap, RollRandom& random) const {
    std::vector<CardSlot> slots = guaranteedCardSlots(row, commonCap);
    appendChanceCards(row, random, slots);
    RewardList rewards;
    for (const CardSlot& slot : slots) {
        if (slot.cards <= 0) continue;
        const auto& candidates = pools_.cards[std::size_t(slot.rarity)];
        if (candidates.empty()) {
            Log::warn("chest {}: no item of rarity {} to give {} cards of; the slot is skipped",
                      row.id, int(slot.rarity), slot.cards);
            continue;
        }
        const Item* item = candidates[std::size_t(random.range(0, int(candidates.size())))];
        auto same = std::find_if(rewards.begin(), rewards.end(),
                                 [&](const Reward& r) { return r.item == item; });
        if (same != rewards.end()) same->amount += slot.cards;
        else rewards.push_back({item, slot.cards});
    }
    for (const Item* currency : pools_.currencies) {
        const int amount = rollCurrency(*currency, row, random);
        if (amount > 0) rewards.push_back({currency, amount});
    }
    return rewards;
}

RewardList rollRewards(const LootboxRecord& row, const ItemList& items, int league, int commonCap,
                       RollRandom& random) {
    return RewardRoller(items, league).roll(row, commonCap, random);
}

} // namespace swish
