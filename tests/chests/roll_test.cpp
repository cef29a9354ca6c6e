// The reward roll as a pure function of its row, a small catalogue and scripted draws; and the
// odds worked out from the same inputs.
#include "chests/lootbox_odds.hpp"
#include "chests/reward_roll.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"

#include <gtest/gtest.h>

#include <deque>

namespace swish {
namespace {

ItemRecord itemRow(const char* id, ItemType type, ItemRarity rarity, int league) {
    ItemRecord r;
    r.id = id;
    r.title = id;
    r.type = int(type);
    r.rarity = int(rarity);
    r.league = league;
    return r;
}

// Two commons and a rare of league 1, an epic of league 2, a character, and the currencies.
ItemCatalogue smallCatalogue() {
    ItemCatalogue c;
    c.config.maxLevels = {9, 8, 7};
    c.items = {itemRow("Shirt_0", ItemType::Shirt, ItemRarity::Common, 1),
               itemRow("Hat_0", ItemType::Hat, ItemRarity::Common, 1),
               itemRow("Ball_1", ItemType::Ball, ItemRarity::Rare, 1),
               itemRow("Accessory_9", ItemType::Accessory, ItemRarity::Epic, 2),
               itemRow("Character_1", ItemType::Character, ItemRarity::Epic, 1),
               itemRow("Coins", ItemType::Currency, ItemRarity::Common, 1),
               itemRow("Gems", ItemType::Currency, ItemRarity::Common, 1)};
    return c;
}

// Draws handed out in order: integers and reals from their own queues; an empty queue gives the
// range's low end.
class ScriptedRandom : public RollRandom {
public:
    std::deque<int> ints;
    std::deque<float> reals;
    std::vector<std::pair<int, int>> intRanges;

    int range(int lo, int hi) override {
        intRanges.emplace_back(lo, hi);
        if (ints.empty()) return lo;
        const int v = ints.front();
        ints.pop_front();
        return v;
    }
    float range(float lo, float) override {
        if (reals.empty()) return lo;
        const float v = reals.front();
        reals.pop_front();
        return v;
    }
};

LootboxRecord row(int cards, int rare, int epic, LootboxRarity rarity = LootboxRarity::Common) {
    LootboxRecord r;
    r.Cards = cards;
    r.Rare = rare;
    r.Epic = epic;
    r.Rarity = rarity;
    return r;
}

TEST(CardSlots, GuaranteedSlotsSplitEachRarityAndTheLastTakesTheRemainder) {
    using R = ItemRarity;
    const struct {
        const char* what;
        LootboxRecord row;
        int cap;
        std::vector<CardSlot> slots;
    } cases[] = {
        {"three rares, commons over two slots", row(20, 3, 0), 8,
         {{R::Rare, 1}, {R::Rare, 1}, {R::Rare, 1}, {R::Common, 8}, {R::Common, 9}}},
        {"one rare: two empty rare slots", row(20, 1, 0), 8,
         {{R::Rare, 0}, {R::Rare, 0}, {R::Rare, 1}, {R::Common, 9}, {R::Common, 10}}},
        {"three epics in two slots", row(3, 0, 3), 8, {{R::Epic, 1}, {R::Epic, 2}}},
        {"four rares without epics", row(4, 4, 0), 8, {{R::Rare, 1}, {R::Rare, 1}, {R::Rare, 2}}},
        {"rares beside epics in two slots", row(10, 5, 2), 8,
         {{R::Epic, 1}, {R::Epic, 1}, {R::Rare, 2}, {R::Rare, 3}, {R::Common, 3}}},
        {"commons below the cap: one slot", row(7, 0, 0), 8, {{R::Common, 7}}},
        {"no cap: one slot", row(30, 0, 0), 0, {{R::Common, 30}}},
        {"king chest: twice the cap per slot", row(32, 0, 0, LootboxRarity::Legendary), 8,
         {{R::Common, 16}, {R::Common, 16}}},
        {"all-stars chest: twice the cap per slot", row(33, 0, 0, LootboxRarity::AllStars), 8,
         {{R::Common, 16}, {R::Common, 17}}},
        {"same commons in a classic chest", row(32, 0, 0), 8,
         {{R::Common, 8}, {R::Common, 8}, {R::Common, 8}, {R::Common, 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(guaranteedCardSlots(c.row, c.cap), c.slots);
    }
}

TEST(RewardRoll, ChanceCardsComeWhenTheDrawIsAtMostTheChance) {
    const ItemCatalogue catalogue = smallCatalogue();
    const ItemList items{ItemCatalogue(catalogue)};
    const struct {
        const char* what;
        float rareChance, epicChance;
        std::vector<float> draws; // rare card, epic card, gems
        int rareCards, epicCards;
    } cases[] = {
        {"both drawn at their chance", 30, 5, {30, 5, 100}, 1, 1},
        {"just above", 30, 5, {30.01f, 5.01f, 100}, 0, 0},
        {"a chance of 0 still takes a draw of exactly 0", 0, 0, {0, 0, 100}, 1, 1},
        {"a chance of 100 always", 100, 100, {100, 100, 100}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LootboxRecord r = row(0, 0, 0);
        r.RareChance = c.rareChance;
        r.EpicChance = c.epicChance;
        r.GemsChance = 0;
        ScriptedRandom random;
        random.reals.assign(c.draws.begin(), c.draws.end());
        // Epic items drop from league 2 on.
        const RewardList rewards = rollRewards(r, items, 2, 8, random);
        int rare = 0, epic = 0;
        for (const Reward& w : rewards) {
            if (w.item->type() == ItemType::Currency) continue;
            (w.item->rarity() == ItemRarity::Rare ? rare : epic) += w.amount;
        }
        EXPECT_EQ(rare, c.rareCards);
        EXPECT_EQ(epic, c.epicCards);
    }
}

TEST(RewardRoll, SlotsOnOneItemAddUpAndCurrenciesComeLastInCatalogueOrder) {
    const ItemList items{smallCatalogue()};
    LootboxRecord r = row(20, 3, 0);
    r.Gold = 100;
    r.GoldDelta = 10;
    r.GemsChance = 50;
    r.Gems = 5;
    r.GemsDelta = 2;
    ScriptedRandom random;
    random.reals = {100, 100, 50}; // no chance cards; gems drawn at exactly their chance
    // Three rare picks (one item), two common picks of the second common, then coins and gems.
    random.ints = {0, 0, 0, 1, 1, 10, -2};
    const RewardList rewards = rollRewards(r, items, 1, 8, random);
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(rewards[0].item->id(), "Ball_1");
    EXPECT_EQ(rewards[0].amount, 3);
    EXPECT_EQ(rewards[1].item->id(), "Hat_0");
    EXPECT_EQ(rewards[1].amount, 17);
    EXPECT_EQ(rewards[2].item->id(), "Coins");
    EXPECT_EQ(rewards[2].amount, 110);
    EXPECT_EQ(rewards[3].item->id(), "Gems");
    EXPECT_EQ(rewards[3].amount, 3);
    // Picks draw among the rarity's items; amounts within the spread, both ends included.
    const std::vector<std::pair<int, int>> ranges = {{0, 1}, {0, 1}, {0, 1}, {0, 2},
                                                     {0, 2}, {-10, 11}, {-2, 3}};
    EXPECT_EQ(random.intRanges, ranges);
}

TEST(RewardRoll, ARarityWithoutItemsIsSkippedWithAWarningNotPickedFromNothing) {
    const ItemList items{smallCatalogue()};
    std::vector<std::string> warnings;
    Log::setSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    ScriptedRandom random;
    random.reals = {100, 100, 100};
    // League 1 has no epic item to give (the epic accessory drops from league 2; the character
    // never).
    const RewardList rewards = rollRewards(row(5, 0, 2), items, 1, 8, random);
    Log::setSink({});
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].item->rarity(), ItemRarity::Common);
    EXPECT_EQ(rewards[0].amount, 3);
    ASSERT_EQ(warnings.size(), 2u); // one per epic slot
    EXPECT_NE(warnings[0].find("skipped"), std::string::npos);
}

TEST(RewardRoll, TheSameSeedRollsTheSameChests) {
    const ItemList items{smallCatalogue()};
    LootboxRecord r = row(40, 4, 1);
    r.Gold = 100;
    r.GoldDelta = 50;
    r.GemsChance = 50;
    r.Gems = 10;
    r.RareChance = 50;
    r.EpicChance = 50;
    auto rollMany = [&](std::uint64_t seed) {
        Random::seed(seed);
        SharedRandom random;
        std::vector<std::pair<std::string, int>> out;
        for (int i = 0; i < 50; ++i)
            for (const Reward& w : rollRewards(r, items, 2, 8, random))
                out.emplace_back(w.item->id(), w.amount);
        return out;
    };
    EXPECT_EQ(rollMany(11), rollMany(11));
    EXPECT_NE(rollMany(11), rollMany(12));
}

TEST(LootboxOdds, ComeFromTheRowAndTheItemsThereAreToPick) {
    const ItemList items{smallCatalogue()};
    LootboxRecord r = row(20, 3, 1);
    r.RareChance = 25;
    r.EpicChance = 10;
    r.Gold = 100;
    r.GoldDelta = 20;
    r.GemsChance = 40;
    r.Gems = 2;
    r.GemsDelta = 3; // -1 .. 5: two of the seven amounts give nothing
    const LootboxOdds odds = lootboxOdds(r, items, 2, 8);
    const RarityOdds& common = odds.cards[0];
    const RarityOdds& rare = odds.cards[1];
    const RarityOdds& epic = odds.cards[2];
    EXPECT_EQ(common.guaranteedCards, 16);
    EXPECT_EQ(common.candidates, 2);
    EXPECT_DOUBLE_EQ(common.chance, 1.0);
    EXPECT_EQ(rare.guaranteedCards, 3);
    EXPECT_DOUBLE_EQ(rare.extraCardChance, 0.25);
    EXPECT_EQ(rare.maxCards, 4);
    EXPECT_EQ(epic.guaranteedCards, 1);
    EXPECT_DOUBLE_EQ(epic.expectedCards, 1.1);
    EXPECT_EQ(odds.minCards, 20);
    EXPECT_EQ(odds.maxCards, 22);
    EXPECT_EQ(odds.coinsMin, 80);
    EXPECT_EQ(odds.coinsMax, 120);
    EXPECT_DOUBLE_EQ(odds.expectedCoins, 100);
    EXPECT_NEAR(odds.gemsChance, 0.4 * 5 / 7, 1e-12);
    EXPECT_EQ(odds.gemsMin, 1);
    EXPECT_EQ(odds.gemsMax, 5);
    EXPECT_NEAR(odds.expectedGems, 0.4 * 15 / 7, 1e-12);

    // At league 1 there is no epic to give: the epic card is not promised.
    const LootboxOdds early = lootboxOdds(r, items, 1, 8);
    EXPECT_DOUBLE_EQ(early.cards[2].chance, 0);
    EXPECT_EQ(early.cards[2].maxCards, 0);
    EXPECT_EQ(early.maxCards, 20);
}

} // namespace
} // namespace swish
