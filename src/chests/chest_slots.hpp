#pragma once
// The four chest slots of the profile: what each shows, the one unlock that runs at a time on the
// wall clock, the open-now price that falls as it runs, the video speed-up, and opening.
#include "chests/chest_opening.hpp"
#include "records/gift_data.hpp"

#include <optional>
#include <string>
#include <vector>

namespace swish {

enum class SlotState { Empty = 0, Closed = 1, Opening = 2, Opened = 3 };

// Everything a slot view draws.
struct ChestSlotView {
    int slot = 0;
    GiftData record;
    SlotState state = SlotState::Empty;
    std::string title;   // "RARE BAG"
    std::string picture; // sprite name
    const LootboxRecord* lootbox = nullptr; // the row it shows and rolls (nullptr when empty)
    int unlockSeconds = 0;   // the whole unlock
    int secondsLeft = 0;     // of the running unlock; 0 unless Opening
    std::string timerText;   // the running unlock's countdown, or the unlock's length when closed
    int openNowPrice = 0;    // gems
    bool canStartUnlock = false; // closed, and no other chest is unlocking
};

// What an open-now press did.
enum class OpenNowResult { Opened, TooFewGems, NothingToOpen };

class ChestSlots {
public:
    static constexpr int kSpeedUpSeconds = 30 * 60;
    static constexpr const char* kSpeedUpPlacement = "chest_speed_rewarded";

    // A slot is free when the profile's record of it is empty.
    static bool isCanSetGift();
    // The slot whose chest is unlocking, or -1.
    static int unlockingSlot();

    // The views of the profile's slots, timers settled first.
    static std::vector<ChestSlotView> views();
    static std::optional<ChestSlotView> view(int slot);

    // The frame's tick: an unlock that has run its time (or whose start is missing or
    // unreadable) makes its chest ready; a second unlocking record (a damaged save) goes back to
    // closed. True when a slot changed.
    static bool settleTimers();
    // Whole seconds the running unlock of `slot` still needs (the fraction dropped), between 0
    // and its length whatever the clock did; 0 for any other slot.
    static int secondsLeft(int slot);
    // Gems to open the chest at once: the row's Price, falling with the time the unlock has run
    // down to 1 (at least 1 for a running unlock).
    static int openNowPrice(int slot);

    // Starts unlocking a closed chest while no other one unlocks. Sends "chest_start" and the
    // slot report.
    static bool startUnlock(int slot);
    // The reward of the "chest_speed_rewarded" video: the running unlock of `slot` ends 30
    // minutes sooner. False when that slot is not unlocking.
    static bool speedUp(int slot);
    // Opens the chest of a slot at once for its open-now price, paid in the commit that stores
    // the roll. Too few gems change nothing (the screens then open the shop's gems page).
    static OpenNowResult openNow(int slot);
    // Opens a ready chest ("ByTimer").
    static std::optional<ChestOpening> openReady(int slot);
    // A shop chest (dialog ids 15 to 17) bought for its Price, paid in the commit that stores
    // the roll; nullopt (nothing spent) with too few gems or for any other kind of chest.
    static std::optional<ChestOpening> buyChest(int dialogId);
    // A chest given at once (division, battle pass, daily bonus, tutorial): dialog id, league -1
    // for the player's.
    static std::optional<ChestOpening> addAndOpenImmediately(int dialogId, int league = -1);
    // The gem price of the first Bank row of that table rarity and league (the shop's offers).
    static int costOf(LootboxRarity rarity, int league);
};

} // namespace swish
