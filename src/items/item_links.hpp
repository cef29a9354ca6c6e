#pragma once
// The links through which the match and the leagues reach the inventory, and the inventory the
// code above it. Depends on the platform's link only.
#include "platform/core/link.hpp"

namespace swish {

struct ItemLinks {
    // The summed characteristic of the equipped gear, by characteristic type number (Precision
    // 0, Accuracy 1, RangedAcc 2, Deviation 3, Speed 4).
    Link<float(int type)> characteristicTotal{"characteristicTotal",
                                              "provideProfileLinks, from ItemCharacteristic",
                                              "GameManager, LeaguesController", 0.0f};
    // The gear just got better (a level-up, an item put on): the leagues ease the rivals when
    // the equipped total reaches a new best.
    Link<void()> gearChanged{"gearChanged",
                             "provideProfileLinks, from LeaguesController",
                             "ItemsController"};
    // Something that the menu's items badge counts has changed; the menu redraws it.
    Link<void()> badgeChanged{"badgeChanged", "provideProfileLinks, from MenuManager",
                              "ItemsController"};
};

// The one set of item links of the running game.
ItemLinks& itemLinks();

} // namespace swish
