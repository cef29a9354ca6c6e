#include "chests/chest_slots.hpp"

#include "chests/chest_timer_text.hpp"
#include "chests/gift_rarity.hpp"
#include "chests/lootboxes.hpp"
#include "economy/currency.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/text/date_format.hpp"
#include "profile/game_data.hpp"
#include "services/fb_manager.hpp"

#include <algorithm>

namespace swish {

namespace {

std::vector<GiftData>* slots() {
    GameData* data = GameData::instance();
    return data ? &data->UserData.gifts : nullptr;
}

const GiftData* record(int slot) {
    const auto* gifts = slots();
    if (!gifts || slot < 0 || slot >= int(gifts->size())) return nullptr;
    return &(*gifts)[std::size_t(slot)];
}

int unlockLength(int slot) {
    const GiftData* g = record(slot);
    const LootboxRecord* row = g ? lootboxForSlot(*g, slot) : nullptr;
    return row ? std::max(unlockSeconds(*row), 0) : 0;
}

// Seconds the unlock has run, never below 0 (a clock moved back before its start shows the
// whole length, not more); nullopt when its start cannot be read.
std::optional<double> elapsedSeconds() {
    const GameData* data = GameData::instance();
    if (!data) return std::nullopt;
    const auto start = parseGeneral(data->UserData.giftTimeStart);
    if (!start) return std::nullopt;
    return std::max(Clock::now().secondsSince(*start), 0.0);
}

void saveProfile() {
    if (GameData* data = GameData::instance()) {
        data->SaveUserData();
        data->UpdateGui = true;
    }
}

EventParams chestParams(const ChestOpening& o) {
    return {{"League", o.league}, {"ChestId", o.giftRarity}};
}

} // namespace

bool ChestSlots::isCanSetGift() {
    const auto* gifts = slots();
    return gifts && std::any_of(gifts->begin(), gifts->end(),
                                [](const GiftData& g) { return g.state == GiftData::kEmpty; });
}

int ChestSlots::unlockingSlot() {
    const auto* gifts = slots();
    if (!gifts) return -1;
    for (std::size_t i = 0; i < gifts->size(); ++i)
        if ((*gifts)[i].state == GiftData::kOpening) return int(i);
    return -1;
}

bool ChestSlots::settleTimers() {
    auto* gifts = slots();
    if (!gifts) return false;
    bool changed = false;
    const int running = unlockingSlot();
    for (std::size_t i = 0; i < gifts->size(); ++i)
        if (int(i) != running && (*gifts)[i].state == GiftData::kOpening) {
            Log::warn("chest slot {} was unlocking beside slot {}; it is closed again", i, running);
            (*gifts)[i].state = GiftData::kClosed;
            changed = true;
        }
    if (running >= 0) {
        const std::optional<double> elapsed = elapsedSeconds();
        if (!elapsed) Log::warn("the unlock start \"{}\" cannot be read; the chest is ready",
                                GameData::instance()->UserData.giftTimeStart);
        if (!elapsed || *elapsed >= double(unlockLength(running))) {
            Log::info("timer.TotalSeconds < 0");
            (*gifts)[std::size_t(running)].state = GiftData::kOpened;
            changed = true;
        }
    }
    if (changed) saveProfile();
    return changed;
}

int ChestSlots::secondsLeft(int slot) {
    if (slot < 0 || slot != unlockingSlot()) return 0;
    const std::optional<double> elapsed = elapsedSeconds();
    if (!elapsed) return 0;
    const int length = unlockLength(slot);
    // Whole seconds, the fraction dropped, as the countdown reads them; the chest is ready only
    // once the whole length has run (settleTimers). Clamped as a double: decades past the start
    // are more seconds than an int holds.
    return int(std::clamp(double(length) - *elapsed, 0.0, double(length)));
}

int ChestSlots::openNowPrice(int slot) {
    const GiftData* g = record(slot);
    const LootboxRecord* row = g ? lootboxForSlot(*g, slot) : nullptr;
    if (!row) return 0;
    if (slot != unlockingSlot()) return row->Price;
    const long long elapsed = (long long)elapsedSeconds().value_or(0.0); // whole seconds
    const int length = unlockSeconds(*row);
    if (length <= 0 || length < elapsed) return 1;
    const float left = 1.0f - float(elapsed) / float(length);
    const int price = int(left * float(row->Price));
    return price > 1 ? price : 1;
}

std::vector<ChestSlotView> ChestSlots::views() {
    std::vector<ChestSlotView> out;
    settleTimers();
    if (const auto* gifts = slots())
        for (std::size_t i = 0; i < gifts->size(); ++i)
            if (auto v = view(int(i))) out.push_back(*v);
    return out;
}

std::optional<ChestSlotView> ChestSlots::view(int slot) {
    const GiftData* g = record(slot);
    if (!g) return std::nullopt;
    ChestSlotView v;
    v.slot = slot;
    v.record = *g;
    v.state = SlotState(std::clamp(g->state, 0, 3));
    if (v.state == SlotState::Empty) return v;
    v.title = giftTitle(g->rarity);
    v.picture = giftPictureName(g->rarity);
    v.lootbox = lootboxForSlot(*g, slot);
    v.unlockSeconds = unlockLength(slot);
    v.secondsLeft = secondsLeft(slot);
    v.timerText = chestTimeText(v.state == SlotState::Opening ? v.secondsLeft : v.unlockSeconds);
    v.openNowPrice = openNowPrice(slot);
    v.canStartUnlock = v.state == SlotState::Closed && unlockingSlot() < 0;
    return v;
}

bool ChestSlots::startUnlock(int slot) {
    const GiftData* g = record(slot);
    if (!g || g->state != GiftData::kClosed || unlockingSlot() >= 0) return false;
    GameData& data = *GameData::instance();
    data.UserData.giftTimeStart = formatGeneral(Clock::now());
    data.UserData.gifts[std::size_t(slot)].state = GiftData::kOpening;
    saveProfile();
    FBManager::SendEvent("chest_start");
    FBManager::logChests();
    return true;
}

bool ChestSlots::speedUp(int slot) {
    if (slot < 0 || slot != unlockingSlot()) return false;
    GameData& data = *GameData::instance();
    const auto start = parseGeneral(data.UserData.giftTimeStart);
    if (!start) return false; // already counts as done
    data.UserData.giftTimeStart = formatGeneral(start->addSeconds(-kSpeedUpSeconds));
    saveProfile();
    settleTimers();
    return true;
}

OpenNowResult ChestSlots::openNow(int slot) {
    settleTimers();
    const GiftData* g = record(slot);
    if (!g || g->state == GiftData::kEmpty || !lootboxForSlot(*g, slot))
        return OpenNowResult::NothingToOpen;
    // A chest whose unlock has run out is opened for nothing.
    if (g->state == GiftData::kOpened)
        return openReady(slot) ? OpenNowResult::Opened : OpenNowResult::NothingToOpen;
    const int price = openNowPrice(slot);
    if (!Currencies::canSpend(Balance::Gems, price)) return OpenNowResult::TooFewGems;
    const auto opening = ChestOpenings::beginOpening(
        ChestSource::fromSlot(slot), [price] { Currencies::spendGems(price, "OpenNowChest"); });
    if (!opening) return OpenNowResult::NothingToOpen;
    FBManager::SendEvent("ChestOpen", chestParams(*opening), {{"Method", "ByGold"}});
    FBManager::SendEvent("ChestFastOpen", chestParams(*opening));
    FBManager::SendEvent("chest_open_now");
    FBManager::logChests();
    return OpenNowResult::Opened;
}

std::optional<ChestOpening> ChestSlots::openReady(int slot) {
    settleTimers();
    const GiftData* g = record(slot);
    if (!g || g->state != GiftData::kOpened) return std::nullopt;
    auto opening = ChestOpenings::beginOpening(ChestSource::fromSlot(slot));
    if (!opening) return opening;
    FBManager::SendEvent("ChestOpen", chestParams(*opening), {{"Method", "ByTimer"}});
    FBManager::SendEvent("chest_open");
    FBManager::logChests();
    return opening;
}

std::optional<ChestOpening> ChestSlots::buyChest(int dialogId) {
    const ChestSource source = ChestSource::fromDialogId(dialogId);
    if (dialogId <= 10 || source.type != LootboxType::Bank) return std::nullopt;
    const LootboxRecord* row = lootboxTable().find(source.league, source.type, source.rarity);
    if (!row || !Currencies::canSpend(Balance::Gems, row->Price)) return std::nullopt;
    const int price = row->Price;
    auto opening = ChestOpenings::beginOpening(
        source, [price] { Currencies::spendGems(price, "BuyChest"); });
    if (!opening) return opening;
    FBManager::SendEvent("bank_chest_bought");
    FBManager::SendEvent("bank_chest_bought_" + std::to_string(source.giftRarity));
    FBManager::SendEvent("ChestBuy", {{"ChestId", source.giftRarity}});
    return opening;
}

std::optional<ChestOpening> ChestSlots::addAndOpenImmediately(int dialogId, int league) {
    return ChestOpenings::beginOpening(ChestSource::fromDialogId(dialogId, league));
}

int ChestSlots::costOf(LootboxRarity rarity, int league) {
    for (const LootboxRecord& row : lootboxTable().rows)
        if (row.Rarity == rarity && row.League == league) return row.Price;
    return 0;
}

} // namespace swish
