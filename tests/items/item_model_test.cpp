// The item model on small hand-made catalogues: characteristic values by level, the stored
// state read back within its bounds, ownership, and the derived flags.
#include "content/content_loader.hpp"
#include "items/item_list.hpp"
#include "menu/item_characteristic_ui.hpp"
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

ItemCatalogue shippedCatalogue() {
    ContentLoader::ensureLoaded();
    const GameContent& c = ContentLoader::content();
    return {c.items, c.itemsConfig, c.itemCharacteristics};
}

// What the screens write for a characteristic at a level, and the gain they write beside it.
std::string shownAt(const ItemChValue& ch, int level) {
    return characteristicText(ch.shownValueAt(level), ch.shownDecimals());
}
std::string shownGainAt(const ItemChValue& ch, int level) {
    const int d = ch.shownDecimals();
    return characteristicText(shownGain(ch.shownValueAt(level), ch.shownValueAt(level + 1), d), d,
                              true);
}

// A gain below one per level once showed as none (2 to 2.5 reads "2" both times): the words
// then carry the decimal the step needs; whole steps keep the whole values the match reads.
TEST_F(ItemModelTest, EveryLevelVisiblyChangesTheShownValue) {
    const struct {
        int minValue, maxValue, maxLevel;
        std::vector<std::string> shown; // from the start level 1 up
        std::string firstGain;
    } cases[] = {
        {2, 6, 9, {"2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0", "5.5", "6.0"}, "+0.5"},
        {1, 4, 9, {"1.0", "1.4", "1.8", "2.1", "2.5", "2.9", "3.2", "3.6", "4.0"}, "+0.4"},
        {0, 1, 9, {"0.0", "0.1", "0.2", "0.4", "0.5", "0.6", "0.8", "0.9", "1.0"}, "+0.1"},
        {0,
         1,
         12,
         {"0.00", "0.09", "0.18", "0.27", "0.36", "0.45", "0.55", "0.64", "0.73", "0.82", "0.91",
          "1.00"},
         "+0.09"}, // below a tenth a level: two decimals
        {10, 40, 7, {"10", "15", "20", "25", "30", "35", "40"}, "+5"},
        {0, 5, 5, {"0", "1", "2", "4", "5"}, "+1"}, // a step of 1.25: whole values change already
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.minValue << ".." << c.maxValue);
        ItemList list = listWith({record("Hat_9", ItemType::Hat, 1, {{0, c.minValue, c.maxValue}})},
                                 c.maxLevel);
        const ItemChValue ch = list.items()[0].chs()[0];
        std::vector<std::string> shown;
        for (int level = 1; level <= c.maxLevel; ++level)
            shown.push_back(shownAt(ch, level));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(shownGainAt(ch, 1), c.firstGain);
    }
}

// The same over the shipped catalogue: no level-up of any item leaves a characteristic's
// words or its gain unchanged.
TEST_F(ItemModelTest, NoShippedLevelUpShowsAsNoGain) {
    ItemList list(shippedCatalogue());
    for (const Item& item : list.items())
        for (const ItemChValue& ch : item.chs())
            for (int level = std::max(item.startLevel(), 1); level < item.maxLevel(); ++level) {
                EXPECT_NE(shownAt(ch, level), shownAt(ch, level + 1))
                    << item.id() << " " << int(ch.type()) << " at level " << level;
                EXPECT_NE(shownGainAt(ch, level).find_first_of("123456789"), std::string::npos)
                    << item.id() << " " << int(ch.type()) << " gains " << shownGainAt(ch, level);
            }
}

// The empty choice of a slot (no hat) keeps its level: nothing to gather for it, no price, no
// beacon, nothing for a chest to give; it carries no characteristic in the shipped catalogue.
TEST_F(ItemModelTest, TheEmptyChoiceOfASlotNeverGrows) {
    ItemRecord bare = record("Hat_0", ItemType::Hat, 1);
    bare.neverLevelled = true;
    bare.startEquiped = true;
    ItemList list = listWith({bare, record("Hat_1", ItemType::Hat, 1)}, 9);
    const Item& none = list.items()[0];
    none.setCardsCount(50);
    EXPECT_EQ(none.maxLevel(), 1);
    EXPECT_FALSE(none.canGrow());
    EXPECT_FALSE(none.upgradeAvailable());
    EXPECT_FALSE(none.dropsInLeague(12));
    EXPECT_TRUE(list.items()[1].canGrow());
    EXPECT_TRUE(list.items()[1].dropsInLeague(1));

    ItemList shipped(shippedCatalogue());
    const Item* hat = nullptr;
    for (const Item& item : shipped.items())
        if (item.id() == "Hat_0") hat = &item;
    ASSERT_NE(hat, nullptr);
    EXPECT_FALSE(hat->canGrow());
    EXPECT_TRUE(hat->chs().empty());
}

} // namespace
} // namespace swish::test
