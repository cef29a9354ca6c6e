#pragma once

// Names of the chest slots on the menu's main page and of the chest's information view, made
// by their builder (scenes/chest_slots_page.cpp) and looked up by the views, the tests and the
// drive scripts.
//
//   .../MenuCohort/ChestSlots/Slot0 .. Slot3     a button each
//       Plate, Empty, Chest, Title, League, Timer/TimerText, Price/PriceText, Start, Lock,
//       Ribbon
//   Canvas/SafeArea_/Dialogs/ChestInfo           the shade, over everything
//       Card/{Close, Picture, Title, League, TimeCaption, Timer/TimerText, Odds/<row>/{Label,
//       Amount, Chance}, Note, StartUnlock, OpenNow/PriceText, SpeedUp, Open}
namespace swish::chest_slot_names {

inline constexpr const char* slots = "ChestSlots";
inline constexpr const char* slotPrefix = "Slot"; // + slot index
inline constexpr const char* plate = "Plate";
inline constexpr const char* empty = "Empty";
// What a press on an empty slot says.
inline constexpr const char* emptyTitle = "BAG SLOT";
inline constexpr const char* emptyMessage = "Win a match to earn a bag for this slot";
inline constexpr const char* chest = "Chest";
inline constexpr const char* title = "Title";
inline constexpr const char* league = "League";
inline constexpr const char* timer = "Timer";
inline constexpr const char* timerText = "TimerText";
inline constexpr const char* price = "Price";
inline constexpr const char* priceText = "PriceText";
inline constexpr const char* start = "Start"; // "START" or "TAP TO UNLOCK" on a closed chest
inline constexpr const char* lock = "Lock";
inline constexpr const char* ribbon = "Ribbon";

inline constexpr const char* info = "ChestInfo";
inline constexpr const char* card = "Card";
inline constexpr const char* close = "Close";
inline constexpr const char* picture = "Picture";
inline constexpr const char* timeCaption = "TimeCaption";
inline constexpr const char* odds = "Odds";
inline constexpr const char* oddsLabel = "Label";
inline constexpr const char* oddsAmount = "Amount";
inline constexpr const char* oddsChance = "Chance";
// The rows of the odds, top down.
inline constexpr const char* cardsRow = "Cards";
inline constexpr const char* rarityRows[] = {"CommonCards", "RareCards", "EpicCards"};
inline constexpr const char* coinsRow = "Coins";
inline constexpr const char* gemsRow = "Gems";
inline constexpr const char* note = "Note";
inline constexpr const char* startUnlock = "StartUnlock";
inline constexpr const char* openNow = "OpenNow";
inline constexpr const char* speedUp = "SpeedUp";
inline constexpr const char* open = "Open";

// What the slots and the view say.
inline constexpr const char* startWords = "START";
inline constexpr const char* tapToUnlock = "TAP TO UNLOCK";
inline constexpr const char* tooFewGemsTitle = "NOT ENOUGH GEMS";
inline constexpr const char* speedUpOffer = "SPEED UP FOR A VIDEO";
inline constexpr const char* otherUnlocking = "Another bag is unlocking: open this one now";

} // namespace swish::chest_slot_names
