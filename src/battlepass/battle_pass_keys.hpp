#pragma once
#include <string>

namespace swish::battle_pass_keys {

inline constexpr const char* proOwned = "BATTLEPASS";
inline constexpr const char* level = "BATTLEPASS_LEVEL";
inline constexpr const char* season = "BATTLEPASS_SEASON";
inline constexpr const char* maxValue = "BATTLEPASS_MAX_VALUE";
inline constexpr const char* timerName = "BattlePass"; // its start is under "BattlePassTimer"

// The season in which a reward was claimed: "BATTLEPASS_ITEM_True_5" for level 5's pro reward.
inline std::string claimedSeason(bool pro, int atLevel) {
    return std::string("BATTLEPASS_ITEM_") + (pro ? "True" : "False") + "_" +
           std::to_string(atLevel);
}
inline std::string missionCount(int missionId) {
    return "MISSION_" + std::to_string(missionId) + "_COUNT";
}

} // namespace swish::battle_pass_keys
