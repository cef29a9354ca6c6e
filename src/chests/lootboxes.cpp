#include "chests/lootboxes.hpp"

#include "chests/chest_keys.hpp"
#include "chests/gift_rarity.hpp"
#include "platform/storage/player_prefs.hpp"

#include "content/content_loader.hpp"
#include "leagues/league.hpp"
#include "services/fb_manager.hpp"

namespace swish {

const LootboxTable& lootboxTable() { return ContentLoader::content().lootboxes; }

int unlockSeconds(const LootboxRecord& row) {
    constexpr int kFastTutorialSeconds = 300;
    const int cohort = FBManager::userGroupTutorial;
    if ((cohort == 3 || cohort == 4) && (row.id == 2 || row.id == 3)) return kFastTutorialSeconds;
    return row.Time;
}

int commonCapOfLeague(int league) {
    const auto& table = League::table();
    if (league >= 1 && league <= int(table.size()))
        return table[std::size_t(league - 1)].commonCardsInOneTypeMax;
    return LeagueRecord{}.commonCardsInOneTypeMax;
}

bool slotUsesTutorialRow(const GiftData& record, int slot) {
    if (lootboxTypeOfGift(record.rarity) != LootboxType::Leagues) return false;
    constexpr int kTutorialOpenings = 3;
    return PlayerPrefs::GetInt(chest_keys::kTutorialChestOpened, 0) <= kTutorialOpenings ||
           PlayerPrefs::GetInt(chest_keys::slotTutorialKey(slot), 0) == 1;
}

const LootboxRecord* lootboxForSlot(const GiftData& record, int slot) {
    if (record.state == GiftData::kEmpty) return nullptr;
    const LootboxTable& table = lootboxTable();
    if (slotUsesTutorialRow(record, slot)) return table.tutorialRow(record.rarity == 1 ? 3 : 2);
    return table.find(record.league, lootboxTypeOfGift(record.rarity),
                      lootboxRarityOfGift(record.rarity));
}

} // namespace swish
