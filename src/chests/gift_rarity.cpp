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

std::string giftPictureName(int rarity) {
    return "Gift_" + std::to_string(giftRarity(rarity) ? rarity : 0);
}

} // namespace swish
