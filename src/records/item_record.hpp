#pragma once
// Plain rows of the authored item table (content/items.json). Depends on nothing of the game.
#include "platform/ui/color.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace swish {

// The kinds of item, by their number in the content.
enum class ItemType {
    Ball = 0,
    Shirt = 1,
    Shorts = 2,
    Sneakers = 3,
    Hat = 4,
    Accessory = 5,
    Water = 6,     // a consumable: its cards are drinks, bought ten at a time, never levelled
    Character = 7, // never dropped by chests
    Currency = 8,  // the "Coins" and "Gems" reward entries; never levelled or equipped
};
inline constexpr int kItemTypeCount = 9;

enum class ItemRarity { Common = 0, Rare = 1, Epic = 2 };
inline constexpr int kItemRarityCount = 3;

enum class ItemCharacteristicType { Precision = 0, Accuracy = 1, RangedAcc = 2, Deviation = 3, Speed = 4 };
inline constexpr int kItemCharacteristicTypeCount = 5;

// One characteristic range of an item: the value runs from minValue at the start level to
// maxValue at the top.
struct ItemChRecord {
    int type = 0; // ItemCharacteristicType
    int minValue = 0;
    int maxValue = 0;
};

// The authored record of one item; `type` and `rarity` hold ItemType and ItemRarity numbers.
struct ItemRecord {
    static constexpr int BallType = static_cast<int>(ItemType::Ball);
    static constexpr int WaterType = static_cast<int>(ItemType::Water);

    std::string id;
    int type = 0;
    int rarity = 0;
    std::string icon;     // sprite name
    std::string material; // material name
    std::string texture;  // texture name
    std::string title;
    std::string desc;
    int startLevel = 1; // 0: the item must first be unlocked
    int league = 1;     // first league whose chests drop it; indexes its prices
    int startCards = 0;
    bool startEquiped = false;
    bool comingSoon = false;
    // The empty choice of its slot (no hat at all): its level never moves, so it has no
    // cards to gather, no price and nothing for chests to give.
    bool neverLevelled = false;
    std::vector<ItemChRecord> chs;
};

// One characteristic as the gauges show it: `minValue` to `maxValue` bound the gauge.
struct ItemCharacteristicRecord {
    int type = 0; // ItemCharacteristicType
    std::string icon;
    std::string title;
    int minValue = 0;
    int maxValue = 0;
};

// The coin prices of one item league, by the level being left.
struct CoinsForUpgrade {
    std::vector<int> coinsForLevel;
};

// The level and price tables. `maxLevels` by rarity; `cardsForUpgrade` by the level being left;
// `coinsForUpgrade` and `gemsForBuy` by the item's league number itself, so entry 0 belongs to
// no item.
struct ItemsConfig {
    std::vector<int> maxLevels;
    std::vector<int> cardsForUpgrade = {1, 4, 10, 20, 50, 100, 200, 400, 1000, 2000};
    std::vector<CoinsForUpgrade> coinsForUpgrade;
    std::vector<int> gemsForBuy; // gems for ten drinks of a water item of that league
    std::vector<Color> rarityColors; // the card tint by rarity; empty: the cards stay neutral
};

// Everything items.json holds.
struct ItemCatalogue {
    std::vector<ItemRecord> items;
    ItemsConfig config;
    std::vector<ItemCharacteristicRecord> characteristics;
};

// The maximum level of an item: its rarity's entry of `maxLevels`, or its start level when the
// table has none or the item is never levelled (nothing to grow then).
inline int maxLevelOf(const ItemRecord& item, const ItemsConfig& config) {
    if (item.neverLevelled) return item.startLevel;
    const auto rarity = static_cast<std::size_t>(item.rarity);
    return item.rarity >= 0 && rarity < config.maxLevels.size() ? config.maxLevels[rarity]
                                                                : item.startLevel;
}

// Chests of `league` can give cards of the item: it is of that league or a lower one, it can be
// had and can grow, it is neither a currency nor a character, and it is not the starting drink.
inline bool dropsInLeague(const ItemRecord& item, const ItemsConfig& config, int league) {
    return item.league <= league && !item.comingSoon &&
           item.startLevel != maxLevelOf(item, config) &&
           item.type != static_cast<int>(ItemType::Currency) &&
           item.type != static_cast<int>(ItemType::Character) && item.id != "Water_0";
}

} // namespace swish
