#include "items/water_drinks.hpp"

#include "platform/storage/player_prefs.hpp"

#include <algorithm>

namespace swish {

std::vector<const Item*> WaterDrinks::pickerOrder() const {
    std::vector<const Item*> out = all();
    std::stable_partition(out.begin(), out.end(), [this](const Item* w) { return pickable(*w); });
    return out;
}

void WaterDrinks::equip(const Item& water) const {
    PrefsBatch batch;
    for (const Item* other : all()) other->setEquiped(other == &water);
    batch.commit();
}

void WaterDrinks::spendCard() const {
    const Item* water = equipped();
    if (!water || endless(*water)) return;
    const int left = water->cardsCount();
    if (left > 0) water->setCardsCount(left - 1);
}

void WaterDrinks::ensureEquipped() const {
    const std::vector<const Item*> waters = all();
    if (waters.empty()) return;
    const Item* water = equipped();
    if (!water || !pickable(*water)) equip(*waters.front());
}

} // namespace swish
