#pragma once
// Opening a chest so that closing the game at any moment loses nothing and gives nothing twice:
// the roll is stored in the same commit that takes the chest away, each reveal credits one
// reward in the same commit that moves the stored cursor on, and a start-up finds what an
// interrupted opening had not yet revealed.
#include "records/lootbox_record.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace swish {

class Item;

// Where the chest being opened comes from.
struct ChestSource {
    enum class Kind { Slot, Immediate, Free, Goal };
    Kind kind = Kind::Immediate;
    int slot = -1;      // Slot: the profile slot
    int giftRarity = 0; // the chest picture the opening shows
    int league = 1;
    LootboxType type = LootboxType::Leagues;
    LootboxRarity rarity = LootboxRarity::Common;

    // The chest in that profile slot (its rarity and league).
    static ChestSource fromSlot(int slot);
    // A chest opened at once by its dialog id: 13 the free chest's row, 14 the goal chest's, 11
    // and more the chest of rarity id - 10 (15 to 17 the shop's). League -1: the player's.
    static ChestSource fromDialogId(int id, int league = -1);
    static ChestSource freeChest(int league = -1);
    static ChestSource goalChest(int league = -1);
};

// One rolled reward as stored: the item's id and the amount.
struct StoredReward {
    std::string id;
    int amount = 0;
    template <class V> void fields(V& v) {
        v("id", id);
        v("amount", amount);
    }
    bool operator==(const StoredReward&) const = default;
};

// The opening under way, as stored under "CHEST_OPENING".
struct ChestOpening {
    std::string source; // "slot", "immediate", "free", "goal"
    int slot = -1;
    int giftRarity = 0;
    int league = 1;
    int lootboxId = -1;
    std::vector<StoredReward> rewards;
    int revealed = 0;     // rewards credited so far
    int bonusPercent = 0; // the division's bonus when the chest was opened, on every credit

    bool done() const { return revealed >= int(rewards.size()); }
    template <class V> void fields(V& v) {
        v("source", source);
        v("slot", slot);
        v("giftRarity", giftRarity);
        v("league", league);
        v("lootboxId", lootboxId);
        v("rewards", rewards);
        v("revealed", revealed);
        v("bonusPercent", bonusPercent);
    }
};

// A reward just credited.
struct RevealedReward {
    const Item* item = nullptr; // nullptr: the catalogue no longer has it (nothing credited)
    std::string id;
    int amount = 0;   // as rolled, what the card shows
    int credited = 0; // with the division's bonus
    int index = 0;
    bool last = false;
};

class ChestOpenings {
public:
    // Rolls the chest of `source` and stores the rewards in the commit that takes it: the slot
    // emptied, its tutorial mark cleared, the tutorial and opened-chests counters raised, and
    // whatever `sameCommit` writes (a price paid, a free chest's timer). A guided step that
    // teaches with given cards replaces the first reward, and the division's bonus is kept with
    // the roll, so a resumed opening credits what it would have. An opening left over from
    // an earlier run is credited first. nullopt (nothing changed, `sameCommit` not run) without a
    // profile, for an empty slot, or when the table has no row for the chest.
    static std::optional<ChestOpening> beginOpening(const ChestSource& source,
                                                    const std::function<void()>& sameCommit = {});
    // Credits the next reward and moves the cursor on in one commit; the last one also forgets
    // the opening. nullopt when nothing is left to reveal.
    static std::optional<RevealedReward> revealNext();
    // The opening that a closed game left unfinished, for the screens to resume.
    static std::optional<ChestOpening> pendingOpening();
    // Credits every reward not yet revealed; how many there were.
    static int creditPending();
    // The bonus card a rewarded video earned: one and a half times `reward`'s amount, without
    // the division's bonus. What was credited; 0 when the item is not in the catalogue.
    static int creditBonusCard(const StoredReward& reward);
};

} // namespace swish
