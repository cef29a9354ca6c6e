#include "chests/chest_opening.hpp"

#include "chests/chest_bonus.hpp"
#include "chests/chest_keys.hpp"
#include "chests/chest_links.hpp"
#include "chests/gift_rarity.hpp"
#include "chests/lootboxes.hpp"
#include "chests/reward_roll.hpp"
#include "items/items_controller.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/json_record.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/game_data.hpp"
#include "profile/save_controller.hpp"

#include <algorithm>

namespace swish {

namespace {

constexpr int kTutorialOpenings = 4;

int leagueOrCurrent(int league) {
    if (league >= 1) return league;
    const GameData* data = GameData::instance();
    return data ? data->getLeague() : 1;
}

const char* sourceName(ChestSource::Kind kind) {
    switch (kind) {
    case ChestSource::Kind::Slot: return "slot";
    case ChestSource::Kind::Immediate: return "immediate";
    case ChestSource::Kind::Free: return "free";
    case ChestSource::Kind::Goal: return "goal";
    }
    return "immediate";
}

const LootboxRecord* rowOf(const ChestSource& source, const GameData& data) {
    if (source.kind == ChestSource::Kind::Slot)
        return lootboxForSlot(data.UserData.gifts[std::size_t(source.slot)], source.slot);
    return lootboxTable().find(source.league, source.type, source.rarity);
}

bool slotHoldsChest(const ChestSource& source, const GameData& data) {
    const auto& gifts = data.UserData.gifts;
    return source.slot >= 0 && source.slot < int(gifts.size()) &&
           gifts[std::size_t(source.slot)].state != GiftData::kEmpty;
}

// The counters an opening moves, written with the stored roll so that neither goes without the
// other.
void takeChest(const ChestSource& source, GameData& data) {
    if (source.kind == ChestSource::Kind::Slot) {
        GiftData& slot = data.UserData.gifts[std::size_t(source.slot)];
        if (lootboxTypeOfGift(slot.rarity) == LootboxType::Leagues) {
            const int opened = PlayerPrefs::GetInt(chest_keys::kTutorialChestOpened, 0);
            if (opened < kTutorialOpenings)
                SaveController::save(chest_keys::kTutorialChestOpened, opened + 1);
        }
        SaveController::save(chest_keys::slotTutorialKey(source.slot), 0);
        slot.state = GiftData::kEmpty;
    }
    if (source.kind == ChestSource::Kind::Slot || source.kind == ChestSource::Kind::Immediate)
        GameData::UserDataModel::changeCount(data.UserData.OpenedGifts, 1);
    data.SaveUserData();
    data.UpdateGui = true;
}

void store(const ChestOpening& opening) {
    if (opening.done()) PlayerPrefs::DeleteKey(chest_keys::kOpening);
    else SaveController::save(chest_keys::kOpening, toJson(opening));
}

} // namespace

ChestSource ChestSource::fromSlot(int slot) {
    ChestSource s;
    s.kind = Kind::Slot;
    s.slot = slot;
    const GameData* data = GameData::instance();
    if (data && slot >= 0 && slot < int(data->UserData.gifts.size())) {
        const GiftData& g = data->UserData.gifts[std::size_t(slot)];
        s.giftRarity = g.rarity;
        s.league = std::max(g.league, 1);
        s.type = lootboxTypeOfGift(g.rarity);
        s.rarity = lootboxRarityOfGift(g.rarity);
    }
    return s;
}

ChestSource ChestSource::fromDialogId(int id, int league) {
    // The dialog opens the free and goal chests' rows as chests of its own: no standing chest
    // is taken, and the opening counts as any other.
    if (id == 13 || id == 14) {
        ChestSource s = id == 13 ? freeChest(league) : goalChest(league);
        s.kind = Kind::Immediate;
        s.giftRarity = id - 13;
        return s;
    }
    ChestSource s;
    s.kind = Kind::Immediate;
    s.league = leagueOrCurrent(league);
    s.giftRarity = id - 10;
    s.type = lootboxTypeOfGift(s.giftRarity);
    s.rarity = lootboxRarityOfGift(s.giftRarity);
    if (!swish::giftRarity(s.giftRarity)) s.giftRarity = 0; // the picture of a chest the table names not
    return s;
}

ChestSource ChestSource::freeChest(int league) {
    ChestSource s;
    s.kind = Kind::Free;
    s.giftRarity = 0;
    s.league = leagueOrCurrent(league);
    s.type = LootboxType::Menu;
    s.rarity = LootboxRarity::Free;
    return s;
}

ChestSource ChestSource::goalChest(int league) {
    ChestSource s = freeChest(league);
    s.kind = Kind::Goal;
    s.giftRarity = 2;
    s.rarity = LootboxRarity::Goal;
    return s;
}

std::optional<ChestOpening> ChestOpenings::beginOpening(const ChestSource& source,
                                                        const std::function<void()>& sameCommit) {
    GameData* data = GameData::instance();
    if (!data) return std::nullopt;
    if (source.kind == ChestSource::Kind::Slot && !slotHoldsChest(source, *data)) {
        Log::warn("chest slot {} holds no chest to open", source.slot);
        return std::nullopt;
    }
    creditPending();
    const LootboxRecord* row = rowOf(source, *data);
    if (!row) {
        Log::error("no chest row for league {}, type {}, rarity {}: the chest stays unopened",
                   source.league, kLootboxTypeNames[std::size_t(source.type)],
                   kLootboxRarityNames[std::size_t(source.rarity)]);
        return std::nullopt;
    }
    SharedRandom random;
    const RewardList rolled = rollRewards(*row, ItemsController::items(), source.league,
                                          commonCapOfLeague(source.league), random);
    ChestOpening opening;
    opening.source = sourceName(source.kind);
    opening.slot = source.slot;
    opening.giftRarity = source.giftRarity;
    opening.league = source.league;
    opening.lootboxId = row->id;
    for (const Reward& r : rolled) opening.rewards.push_back({r.item->id(), r.amount});
    if (auto taught = chestLinks().tutorialFirstReward(); taught && !opening.rewards.empty())
        opening.rewards.front() = *taught;
    opening.bonusPercent = std::max(chestLinks().divisionBonus().percent, 0);
    Log::info("Rewards: chest {} of league {} gives {} entries", row->id, source.league,
              opening.rewards.size());
    PrefsBatch batch;
    takeChest(source, *data);
    if (sameCommit) sameCommit();
    store(opening);
    batch.commit();
    return opening;
}

std::optional<RevealedReward> ChestOpenings::revealNext() {
    std::optional<ChestOpening> opening = pendingOpening();
    if (!opening) return std::nullopt;
    const StoredReward reward = opening->rewards[std::size_t(opening->revealed)];
    RevealedReward shown{ItemsController::items().find(reward.id), reward.id, reward.amount,
                         withDivisionBonus(reward.amount, opening->bonusPercent),
                         opening->revealed, false};
    ++opening->revealed;
    shown.last = opening->done();
    PrefsBatch batch;
    if (shown.item) ItemsController::addCards(*shown.item, shown.credited, "Chest");
    else Log::warn("chest reward \"{}\" is not in the catalogue any more; nothing is credited",
                   reward.id);
    store(*opening);
    batch.commit();
    return shown;
}

std::optional<ChestOpening> ChestOpenings::pendingOpening() {
    const auto stored = PlayerPrefs::Get(chest_keys::kOpening);
    if (!stored) return std::nullopt;
    ChestOpening opening;
    const bool readable = stored->type == PrefType::String &&
                          fromJson(stored->stringValue, opening).ok && opening.revealed >= 0;
    if (!readable) {
        // Kept for a person to look at; a guess at its rewards could give them twice.
        const std::string aside = std::string(chest_keys::kOpening) + "_UNREADABLE";
        Log::error("the stored chest opening cannot be read; it is kept under \"{}\"", aside);
        PrefsBatch batch;
        if (stored->type == PrefType::String) SaveController::save(aside, stored->stringValue);
        PlayerPrefs::DeleteKey(chest_keys::kOpening);
        batch.commit();
        return std::nullopt;
    }
    if (opening.done()) {
        PlayerPrefs::DeleteKey(chest_keys::kOpening);
        return std::nullopt;
    }
    return opening;
}

int ChestOpenings::creditBonusCard(const StoredReward& reward) {
    const Item* item = ItemsController::items().find(reward.id);
    const int bonus = bonusCardAmount(reward.amount);
    if (!item || !ItemsController::addCards(*item, bonus, "Chest")) return 0;
    return bonus;
}

int ChestOpenings::creditPending() {
    int credited = 0;
    while (revealNext()) ++credited;
    return credited;
}

} // namespace swish
