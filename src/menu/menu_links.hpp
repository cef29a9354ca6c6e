#pragma once
// The links through which the menu screens reach the shop, the chest opening and the guided
// steps. Depends on the platform's link only.
#include "platform/core/link.hpp"

namespace swish {

struct MenuLinks {
    // The chest opening: shows the opening that `ChestOpenings::beginOpening` stored (or the one
    // left by a closed game), card by card.
    Link<void()> showChestOpening{"showChestOpening", "ChestOpeningDialog",
                                  "the chest slots, the free and goal chests, the shop"};
    // The menu was enabled: the guided steps finish the lesson's steps and check the lose popup.
    Link<void()> tutorialMenuEnabled{"tutorialMenuEnabled", "provideTutorialLinks", "MenuManager"};

    // Not provided yet: the shop and its store purchases are not built.
    //
    // Shop: start the daily-deals day; is the free daily gift available.
    Link<void()> awakeDailyDeals{"awakeDailyDeals", kNotProvidedYet, "MenuManager"};
    Link<bool()> freeDailyGiftAvailable{"freeDailyGiftAvailable", kNotProvidedYet,
                                        "MenuManager", false};
    // Shop: the store purchase of the pro pass ("propass"); its completion calls
    // BattlePassController::buyBattlePass.
    Link<void()> buyProPass{"buyProPass", kNotProvidedYet, "BattlePassPopup"};
};

// The one set of menu links of the running game.
MenuLinks& menuLinks();

} // namespace swish
