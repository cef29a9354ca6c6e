#pragma once
#include "items/item_list.hpp"

#include <vector>

namespace swish {

// The player's water drinks as the match uses them: which one is worn, which may be picked,
// one drink used at every match start. The starting drink never runs out and is never used up.
class WaterDrinks {
public:
    explicit WaterDrinks(const ItemList& list) : list_(list) {}

    std::vector<const Item*> all() const { return list_.waters(); } // list order
    const Item* equipped() const { return list_.equipped(ItemType::Water); }
    // The starting drink: shown without a count, never spent.
    static bool endless(const Item& water) { return water.startEquiped(); }
    // A drink can be chosen when some are left or it never runs out.
    bool pickable(const Item& water) const { return endless(water) || water.cardsCount() > 0; }
    // The picker's order: the pickable drinks first, each group in list order.
    std::vector<const Item*> pickerOrder() const;
    // Wears `water` and takes every other drink off.
    void equip(const Item& water) const;
    // One drink of the worn water is used; the starting drink is not, and a count never goes
    // below zero.
    void spendCard() const;
    // When the worn drink is used up (or none is worn) the first drink is worn.
    void ensureEquipped() const;

private:
    const ItemList& list_;
};

} // namespace swish
