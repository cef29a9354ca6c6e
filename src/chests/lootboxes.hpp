#pragma once
// The loaded chest table and the league values a roll reads from it.
#include "records/gift_data.hpp"
#include "records/lootbox_record.hpp"

namespace swish {

// The chest table of the loaded content (empty when the content is not loaded or broken).
const LootboxTable& lootboxTable();

// Seconds a chest of `row` takes to unlock: its `Time`, except that the fast-tutorial cohorts
// (3 and 4) unlock the first won chests (ids 2 and 3) in five minutes.
int unlockSeconds(const LootboxRecord& row);

// The most common cards one slot of a chest of `league` gives one item before the commons are
// split over more items (the league table's `commonCardsInOneTypeMax`).
int commonCapOfLeague(int league);

// While the player has opened three or fewer won chests, or while the slot carries the prelude's
// tutorial mark, a won chest is a tutorial one: rolled (and shown) from tutorial row 3 when rare,
// else row 2.
bool slotUsesTutorialRow(const GiftData& record, int slot);
// The row a slot's chest shows and rolls; nullptr when the table has none (or the slot is
// empty).
const LootboxRecord* lootboxForSlot(const GiftData& record, int slot);

} // namespace swish
