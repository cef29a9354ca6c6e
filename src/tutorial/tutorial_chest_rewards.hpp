#pragma once
// The cards a chest gives while a guided step teaches with them: the step that shows the
// equipment gives the shirt it puts on, the next one the shorts.
#include "chests/chest_opening.hpp"

#include <optional>
#include <string>

namespace swish {

// The reward that replaces a chest's first one during `stepId`; nullopt for other steps.
std::optional<StoredReward> tutorialChestReward(const std::string& stepId);

} // namespace swish
