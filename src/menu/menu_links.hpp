#pragma once
// The links through which the menu screens reach the shop, the inventory and the store review
// prompt. Depends on the platform's link only.
#include "platform/core/link.hpp"

namespace swish {

struct MenuLinks {
    // Not provided yet: the shop, the inventory and the platform's review prompt are not built.
    //
    // Shop: start the daily-deals day; is the free daily gift available.
    Link<void()> awakeDailyDeals{"awakeDailyDeals", kNotProvidedYet, "MenuManager"};
    Link<bool()> freeDailyGiftAvailable{"freeDailyGiftAvailable", kNotProvidedYet,
                                        "MenuManager", false};
    // Inventory: the item badge counts (new items, items that can be upgraded).
    Link<int()> newItemsCount{"newItemsCount", kNotProvidedYet, "MenuManager", 0};
    Link<int()> upgradableItemsCount{"upgradableItemsCount", kNotProvidedYet, "MenuManager", 0};
    // The platform's store review prompt, with the app allowed to lose focus first.
    Link<void()> requestReview{"requestReview", kNotProvidedYet, "MenuManager, RoomsManager"};
};

// The one set of menu links of the running game.
MenuLinks& menuLinks();

} // namespace swish
