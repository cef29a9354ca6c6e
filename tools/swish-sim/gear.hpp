#pragma once
// The simulated player's gear: chosen from the catalogue and put on through the inventory, so
// the match and the leagues read it through the same link as in the game.
#include "options.hpp"

#include <string>
#include <vector>

namespace swish {
class Item;
class ItemList;
} // namespace swish

namespace swish::sim {

// The number of leagues the content has: the highest N of best-league-N.
int leagueCount();
// Why `set` cannot be worn with the loaded content, or "" when it can.
std::string gearProblem(const GearSet& set);

// For each wearable type (ball, shirt, shorts, sneakers, hat, accessory) the item whose
// characteristics sum highest at its maximum level among the items chests of `league` can give;
// the first in the list's order on a tie.
std::vector<const Item*> bestGearUpTo(const ItemList& items, int league);

// Puts `set` on the player of the running lab (its preferences): levels and wear marks as the
// inventory keeps them. A better outfit than the one worn lets the leagues ease the rivals, as
// equipping does in the game.
void wearGear(const GearSet& set);

// What is worn now and its characteristic totals, on one line.
std::string wornGearSummary();

} // namespace swish::sim
