#pragma once
// Plain rows of the authored chest table (content/lootboxes.json). Depends on nothing of the game.
#include <array>
#include <string>
#include <vector>

namespace swish {

// The kinds of chest the table holds, by their number in the content.
enum class LootboxRarity {
    Common = 0,
    Rare = 1,
    Epic = 2,
    Giant = 3,
    Legendary = 4,
    Free = 5,
    Goal = 6,
    Super = 7,
    Mega = 8,
    AllStars = 9,
};
inline constexpr int kLootboxRarityCount = 10;
inline constexpr std::array<const char*, kLootboxRarityCount> kLootboxRarityNames = {
    "Common", "Rare", "Epic", "Giant", "Legendary", "Free", "Goal", "Super", "Mega", "AllStars"};

// Where a chest comes from: the tutorial rows, matches won, the menu's free and goal chests, and
// chests sold or given by offers and purchases.
enum class LootboxType { Tutorial = 0, Leagues = 1, Menu = 2, Bank = 3 };
inline constexpr int kLootboxTypeCount = 4;
inline constexpr std::array<const char*, kLootboxTypeCount> kLootboxTypeNames = {
    "Tutorial", "Leagues", "Menu", "Bank"};

// One chest: how long it takes to unlock, what it costs in gems, and what it gives. Percent
// chances run from 0 to 100; `Rare` and `Epic` are part of `Cards`.
struct LootboxRecord {
    int id = 0;
    int League = 1;
    LootboxRarity Rarity = LootboxRarity::Common;
    LootboxType Type = LootboxType::Leagues;
    std::string Description;
    int Time = 0; // seconds
    int Gold = 0;
    int GoldDelta = 0;
    int Cards = 0;
    float GemsChance = 0;
    int Gems = 0;
    int GemsDelta = 0;
    int Rare = 0;
    int Epic = 0;
    float RareChance = 0;
    float EpicChance = 0;
    int Price = 0; // gems
};

// The table in id order. Its first four rows are the tutorial's chests: positions 2 and 3 are
// the first classic and rare chests a new player wins, 1 and 3 what a tutorial slot shows.
struct LootboxTable {
    static constexpr int kTutorialRows = 4;
    std::vector<LootboxRecord> rows;

    // The first row of that league, type and rarity; nullptr when the table has none.
    const LootboxRecord* find(int league, LootboxType type, LootboxRarity rarity) const {
        for (const LootboxRecord& row : rows)
            if (row.League == league && row.Type == type && row.Rarity == rarity) return &row;
        return nullptr;
    }
    // The tutorial row at `position` 0..3; nullptr outside them or when the table is short.
    const LootboxRecord* tutorialRow(int position) const {
        if (position < 0 || position >= kTutorialRows || position >= int(rows.size()))
            return nullptr;
        return &rows[std::size_t(position)];
    }
};

} // namespace swish
