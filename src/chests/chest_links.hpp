#pragma once
// The links through which the chest rules reach the systems above them or not built yet: the
// guided steps (a lesson's chest gives the cards the next step teaches with) and the divisions
// (their bonus on every reward). Depends on the platform's link and the stored reward.
#include "chests/chest_opening.hpp"
#include "platform/core/link.hpp"

#include <optional>
#include <string>

namespace swish {

// The player's division bonus: a whole percentage added to every credited reward.
struct DivisionBonus {
    int percent = 0;
    std::string title; // the division's name, for the banner ("5% SILVER BONUS")
};

struct ChestLinks {
    // The guided steps: the reward that replaces a chest's first one while the current step
    // teaches with it; nullopt for any other step.
    Link<std::optional<StoredReward>()> tutorialFirstReward{
        "tutorialFirstReward", "provideTutorialLinks", "ChestOpenings::beginOpening",
        std::nullopt};

    // The bonus of the player's division; none outside a division.
    Link<DivisionBonus()> divisionBonus{"divisionBonus", "provideProfileLinks, from the divisions",
                                        "ChestOpenings::beginOpening, ChestOpeningDialog",
                                        DivisionBonus{}};
};

// The one set of chest links of the running game.
ChestLinks& chestLinks();

} // namespace swish
