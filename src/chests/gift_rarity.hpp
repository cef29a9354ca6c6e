#pragma once
// The chest rarities the slots and the result screen show, and which table row each stands for.
#include "records/lootbox_record.hpp"

#include <array>
#include <string>

namespace swish {

struct GiftRarity {
    int rarity = 0;
    const char* name = "";
    LootboxRarity lootbox = LootboxRarity::Common;
    const char* art = ""; // the kind in the chest pictures' names (Chest_<art>_Closed ...)
};

inline constexpr std::array<GiftRarity, 8> kGiftRarities = {{
    {0, "CLASSIC BAG", LootboxRarity::Common, "Common"},
    {1, "RARE BAG", LootboxRarity::Rare, "Rare"},
    {2, "GRAND BAG", LootboxRarity::Epic, "Epic"},
    {3, "ELITE BAG", LootboxRarity::Giant, "Giant"},
    {4, "KING BAG", LootboxRarity::Legendary, "Legendary"},
    {5, "SUPER BAG", LootboxRarity::Super, "Super"},
    {6, "MEGA BAG", LootboxRarity::Mega, "Mega"},
    {7, "ALL-STARS BAG", LootboxRarity::AllStars, "AllStars"},
}};

// nullptr for a rarity outside 0..7.
const GiftRarity* giftRarity(int rarity);
// The table rarity of a chest rarity; outside 0..7 the classic row, with the warning
// "Rarity = null".
LootboxRarity lootboxRarityOfGift(int rarity);
// Chests of rarities 5..7 are sold (Bank); the others are won (Leagues).
LootboxType lootboxTypeOfGift(int rarity);
// The chest's title, or the empty text for a rarity outside 0..7.
std::string giftTitle(int rarity);
enum class ChestLook { Closed, Opening, Open };
// The sprite of a chest rarity in one of its looks ("Chest_Rare_Closed"); the classic chest's
// for a rarity outside 0..7, so a damaged index never reads past the pictures.
std::string giftPictureName(int rarity, ChestLook look = ChestLook::Closed);

} // namespace swish
