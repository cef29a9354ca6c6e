// The item model on small hand-made catalogues: characteristic values by level, the stored
// state read back within its bounds, ownership, and the derived flags.
#include "items/item_list.hpp"
#include "platform/storage/player_prefs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace swish::test {
namespace {

ItemRecord record(const char* id, ItemType type, int startLevel, std::vector<ItemChRecord> chs = {}) {
    ItemRecord r;
    r.id = id;
    r.type = static_cast<int>(type);
    r.title = id;
    r.startLevel = startLevel;
    r.chs = std::move(chs);
    return r;
}

// One common item per case, its maximum level set through the common rarity's entry.
ItemList listWith(std::vector<ItemRecord> items, int commonMaxLevel) {
    ItemsConfig config;
    config.maxLevels = {commonMaxLevel, 8, 7};
    config.coinsForUpgrade = {{{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
                              {{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}}};
    config.gemsForBuy = {5, 7};
    return ItemList(ItemCatalogue{std::move(items), config, {}});
}

struct ItemModelTest : ::testing::Test {
    void SetUp() override {
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::DeleteAll();
    }
};

TEST_F(ItemModelTest, CharacteristicRunsFromMinAtStartToMaxAtTopRoundingHalvesToEven) {
    const struct {
        int minValue, maxValue, startLevel, maxLevel;
        float step;
        std::vector<int> valuesFromStart; // at the start level and each level above it
    } cases[] = {
        {10, 40, 1, 7, 5.0f, {10, 15, 20, 25, 30, 35, 40}},
        {0, 5, 1, 5, 1.25f, {0, 1, 2, 4, 5}}, // 1.25 -> 1, 2.5 -> 2, 3.75 -> 4
        {3, 3, 0, 4, 0.0f, {3, 3, 3, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.minValue << ".." << c.maxValue);
        ItemList list = listWith({record("Shirt_9", ItemType::Shirt, c.startLevel,
                                         {{1, c.minValue, c.maxValue}})},
                                 c.maxLevel);
        const Item& item = list.items()[0];
        for (std::size_t i = 0; i < c.valuesFromStart.size(); ++i) {
            const int level = c.startLevel + static_cast<int>(i);
            item.setLevel(level);
            const ItemChValue ch = item.chs()[0];
            EXPECT_FLOAT_EQ(ch.step(), c.step);
            EXPECT_EQ(ch.value(), c.valuesFromStart[i]) << "level " << level;
            if (level < c.maxLevel && i + 1 < c.valuesFromStart.size()) {
                EXPECT_EQ(ch.addingValue(), c.valuesFromStart[i + 1] - c.valuesFromStart[i])
                    << "level " << level;
            }
        }
    }
}

TEST_F(ItemModelTest, ALevelZeroItemReportsMinValue) {
    ItemList list = listWith({record("Hat_9", ItemType::Hat, 0, {{0, 6, 30}, {1, 2, 9}})}, 5);
    for (const ItemChValue& ch : list.items()[0].chs()) EXPECT_EQ(ch.value(), ch.range.minValue);
}

TEST_F(ItemModelTest, AnItemThatStartsAtItsTopHasNoStepAndNoDivisionByZero) {
    ItemList list = listWith({record("Hat_9", ItemType::Hat, 5, {{0, 6, 30}})}, 5);
    const ItemChValue ch = list.items()[0].chs()[0];
    EXPECT_EQ(ch.step(), 0.0f);
    EXPECT_TRUE(std::isfinite(ch.step()));
    EXPECT_EQ(ch.value(), 6);
    EXPECT_EQ(ch.addingValue(), 0);
}

// A level restored from the cloud or edited by hand never reads past the tables.
TEST_F(ItemModelTest, StoredLevelAndCardsAreReadWithinTheirBounds) {
    ItemList list = listWith({record("Shirt_9", ItemType::Shirt, 1, {{1, 10, 40}})}, 7);
    const Item& item = list.items()[0];
    const struct {
        int stored;
        int reads;
    } levels[] = {{99, 7}, {8, 7}, {7, 7}, {3, 3}, {0, 0}, {-4, 0}};
    for (const auto& c : levels) {
        PlayerPrefs::SetInt(Item::levelKey("Shirt_9"), c.stored);
        EXPECT_EQ(item.level(), c.reads) << c.stored;
        EXPECT_NE(item.maxCards(), Item::kUnavailable) << c.stored;
        EXPECT_NE(item.upgradePrice(), Item::kUnavailable) << c.stored;
    }
    PlayerPrefs::SetInt(Item::levelKey("Shirt_9"), 99);
    EXPECT_EQ(item.chs()[0].value(), 40);
    PlayerPrefs::SetInt(Item::cardsKey("Shirt_9"), -12);
    EXPECT_EQ(item.cardsCount(), 0);
}

TEST_F(ItemModelTest, FoundAndOwnedFollowWhatThePlayerCameBy) {
    const struct {
        const char* what;
        int startLevel, level, cards;
        bool startEquiped;
        bool found, owned;
    } cases[] = {
        {"never had a card", 1, 1, 0, false, false, false},
        {"holds a card", 1, 1, 1, false, true, true},
        {"levelled, cards spent", 1, 2, 0, false, true, true},
        {"worn from the start", 1, 1, 0, true, true, true},
        {"locked, never had a card", 0, 0, 0, false, false, false},
        {"locked, holds its card", 0, 0, 1, false, true, false},
        {"unlocked with its only card", 0, 1, 0, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        ItemRecord r = record("Shirt_9", ItemType::Shirt, c.startLevel);
        r.startEquiped = c.startEquiped;
        ItemList list = listWith({r}, 5);
        const Item& item = list.items()[0];
        item.setLevel(c.level);
        item.setCardsCount(c.cards);
        EXPECT_EQ(item.found(), c.found);
        EXPECT_EQ(item.notFound(), !c.found);
        EXPECT_EQ(item.locked(), !c.found);
        EXPECT_EQ(item.owned(), c.owned);
    }
}

TEST_F(ItemModelTest, NewMeansCardsNotYetLookedAtOnAnItemThatCountsAsGear) {
    ItemRecord start = record("Shirt_0", ItemType::Shirt, 1);
    start.startEquiped = true;
    ItemList list = listWith({start, record("Shirt_9", ItemType::Shirt, 1),
                              record("Character_3", ItemType::Character, 1),
                              record("Coins", ItemType::Currency, 1)},
                             5);
    for (const Item& item : list.items()) item.setCardsCount(2);
    EXPECT_FALSE(list.find("Shirt_0")->isNew()) << "a starting item is never new";
    EXPECT_TRUE(list.find("Shirt_9")->isNew());
    EXPECT_FALSE(list.find("Character_3")->isNew());
    EXPECT_FALSE(list.find("Coins")->isNew());
    list.find("Shirt_9")->setViewed(true);
    EXPECT_FALSE(list.find("Shirt_9")->isNew());
}

TEST_F(ItemModelTest, UpgradeFlagsAndPricesReadTheTablesAtTheCurrentLevel) {
    ItemRecord water = record("Water_9", ItemType::Water, 1);
    water.league = 1;
    ItemList list = listWith({record("Shirt_9", ItemType::Shirt, 1), water}, 3);
    const Item& shirt = *list.find("Shirt_9");
    shirt.setLevel(2);
    shirt.setCardsCount(10);
    EXPECT_EQ(shirt.maxCards(), 10); // default need at level 2
    EXPECT_EQ(shirt.upgradePrice(), 30);
    EXPECT_TRUE(shirt.upgradeAvailable());
    shirt.setLevel(3);
    EXPECT_FALSE(shirt.upgradeAvailable()) << "at the maximum level";
    EXPECT_EQ(shirt.price(), 2);

    const Item& drinks = *list.find("Water_9");
    EXPECT_EQ(drinks.cardsCount(), 0);
    EXPECT_TRUE(drinks.changeAvailable()) << "water can always be bought";
    EXPECT_FALSE(drinks.upgradeAvailable()) << "water is never levelled";
    EXPECT_EQ(drinks.upgradePrice(), 7) << "gems for ten drinks of its league";
}

TEST_F(ItemModelTest, ListIsInTypeOrderWithCoinsBeforeGems) {
    ItemList list = listWith({record("Gems", ItemType::Currency, 1),
                              record("Water_1", ItemType::Water, 1),
                              record("Coins", ItemType::Currency, 1),
                              record("Hat_1", ItemType::Hat, 1), record("Ball_1", ItemType::Ball, 1),
                              record("Hat_0", ItemType::Hat, 1)},
                             5);
    std::vector<std::string> ids;
    for (const Item& item : list.items()) ids.push_back(item.id());
    EXPECT_EQ(ids, (std::vector<std::string>{"Ball_1", "Hat_1", "Hat_0", "Water_1", "Coins",
                                             "Gems"}));
}

TEST_F(ItemModelTest, TotalsCountEquippedItemsOnlyAndTheFirstCharacteristicOfAType) {
    ItemList list = listWith({record("Hat_1", ItemType::Hat, 1, {{0, 4, 4}, {1, 3, 3}}),
                              record("Shirt_1", ItemType::Shirt, 1, {{1, 5, 5}}),
                              record("Shirt_2", ItemType::Shirt, 1, {{1, 50, 50}})},
                             1);
    list.find("Hat_1")->setEquiped(true);
    list.find("Shirt_1")->setEquiped(true);
    EXPECT_EQ(list.getTotalValue(), 12);
    EXPECT_EQ(list.getTotalValue(ItemCharacteristicType::Precision), 4);
    EXPECT_EQ(list.getTotalValue(ItemCharacteristicType::Accuracy), 8);
    EXPECT_EQ(list.getTotalValue(ItemCharacteristicType::Speed), 0);
}

} // namespace
} // namespace swish::test
