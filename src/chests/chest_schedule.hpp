#pragma once
// Which chest a won match puts into a slot: a short prelude for new players, then a fixed
// schedule by the count of chests won.
namespace swish {

// What a win gave: the chest rarity, and the slot it went into (-1: nothing was placed).
struct ChestPlacement {
    int giftRarity = 0;
    int slot = -1;
    bool placed() const { return slot >= 0; }
};

// The schedule position's chest rarity: elite, grand, king and rare at a few positions of the
// 241, classic at the others.
int scheduledGiftRarity(int position);
inline constexpr int kScheduleLength = 241;

// The first empty slot of the profile, or -1.
int firstEmptySlot();

// A won match's chest goes into the first empty slot of the profile, closed, of `league`; the
// schedule and the prelude counters move on in the same commit. A loss, or a win with every
// slot taken, places nothing and moves nothing. The result screen calls it once per match, and
// every call sends "chest_gain", whatever it placed.
ChestPlacement giveChestForWin(bool win, int league);

} // namespace swish
