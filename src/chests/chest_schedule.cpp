#include "chests/chest_schedule.hpp"

#include "chests/chest_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/game_data.hpp"
#include "profile/save_controller.hpp"
#include "services/fb_manager.hpp"

#include <algorithm>
#include <array>

namespace swish {

namespace {

constexpr int kPreludeOver = 4;
constexpr int kFlaggedPreludeChests = 3;

bool listed(int n, std::initializer_list<int> positions) {
    return std::find(positions.begin(), positions.end(), n) != positions.end();
}

void placeInto(int slot, int rarity, int league) {
    GameData& data = *GameData::instance();
    data.UserData.gifts[std::size_t(slot)] = {rarity, league, GiftData::kClosed};
    data.SaveUserData();
}

} // namespace

int scheduledGiftRarity(int n) {
    if (listed(n, {8, 56, 117, 198})) return 3;
    if (listed(n, {31, 90, 148, 164, 220})) return 2;
    if (listed(n, {65, 237})) return 4;
    if (listed(n, {2, 3, 7, 11, 12, 14, 22, 27, 32, 34})) return 1;
    return 0;
}

int firstEmptySlot() {
    const GameData* data = GameData::instance();
    if (!data) return -1;
    const auto& gifts = data->UserData.gifts;
    for (std::size_t i = 0; i < gifts.size(); ++i)
        if (gifts[i].state == GiftData::kEmpty) return int(i);
    return -1;
}

ChestPlacement giveChestForWin(bool win, int league) {
    // Every result asks, and every ask is counted: a loss and a win with the slots full too.
    FBManager::SendEvent("chest_gain");
    ChestPlacement placement;
    if (!win || !GameData::instance()) return placement;
    const int slot = firstEmptySlot();
    const int prelude = PlayerPrefs::GetInt(chest_keys::kTutorialChestId, 0);
    if (prelude != kPreludeOver) {
        placement.giftRarity = prelude == 2 ? 1 : 0;
        if (slot < 0) return placement;
        PrefsBatch batch;
        const int flagged = PlayerPrefs::GetInt(chest_keys::kGiftsTutorial, 0);
        const bool flag = flagged < kFlaggedPreludeChests;
        if (flag) SaveController::save(chest_keys::kGiftsTutorial, flagged + 1);
        SaveController::save(chest_keys::slotTutorialKey(slot), flag ? 1 : 0);
        SaveController::save(chest_keys::kTutorialChestId, std::min(prelude + 1, kPreludeOver));
        placeInto(slot, placement.giftRarity, league);
        batch.commit();
    } else {
        int n = PlayerPrefs::GetInt(chest_keys::kChestNumber, 1);
        if (n >= kScheduleLength || n < 0) n = 0;
        placement.giftRarity = scheduledGiftRarity(n);
        if (slot < 0) return placement;
        PrefsBatch batch;
        SaveController::save(chest_keys::kChestNumber, n + 1);
        SaveController::save(chest_keys::slotTutorialKey(slot), 0);
        placeInto(slot, placement.giftRarity, league);
        batch.commit();
    }
    placement.slot = slot;
    Log::info("chest of rarity {} placed in slot {}", placement.giftRarity, slot);
    return placement;
}

} // namespace swish
