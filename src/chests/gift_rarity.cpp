#include "chests/gift_rarity.hpp"

#include "platform/core/log.hpp"

namespace swish {

const GiftRarity* giftRarity(int rarity) {
    if (rarity < 0 || rarity >= int(kGiftRarities.size())) return nullptr;
    return &kGiftRarities[std::size_t(rarity)];
}

LootboxRarity lootboxRarityOfGift(int rarity) {
    if (const GiftRarity* g = giftRarity(rarity)) return g->lootbox;
    Log::warn("Rarity = null");
    return LootboxRarity::Common;
}

LootboxType lootboxTypeOfGift(int rarity) {
    return rarity >= 5 && rarity <= 7 ? LootboxType::Bank : LootboxType::Leagues;
}

std::string giftTitle(int rarity) {
    const GiftRarity* g = giftRarity(rarity);
    return g ? g->name : "";
}

std::string giftPictureName(int rarity, ChestLook look) {
    const GiftRarity* g = giftRarity(rarity);
    const char* suffix = look == ChestLook::Closed ? "_Closed"
                         : look == ChestLook::Opening ? "_Opening"
                                                      : "_Open";
    return std::string("Chest_") + (g ? g->art : kGiftRarities[0].art) + suffix;
}

} // namespace swish
