#pragma once
// The names the battle-pass builders make and its screens look up.

namespace swish::battle_pass_screen {

inline constexpr const char* controller = "BattlePassController";
// The page (menu_screen::battlePassPanel) and its parts.
inline constexpr const char* header = "Header";
inline constexpr const char* seasonText = "SeasonText";
inline constexpr const char* timerText = "TimerText";
inline constexpr const char* levelText = "LevelText";
inline constexpr const char* killsText = "KillsText";
inline constexpr const char* slider = "Slider";
inline constexpr const char* activateButton = "ActivateButton";
inline constexpr const char* track = "Track";          // the scroll view of the level rows
inline constexpr const char* trackHeader = "TrackHeader"; // row 0: the tracks' captions
inline constexpr const char* claimedBg = "ClaimedBg";   // the strip along the levels reached
// A level row "Level<n>" holds its badge and the two rewards.
inline constexpr const char* levelRowPrefix = "Level";
inline constexpr const char* levelBadge = "Badge";
inline constexpr const char* freeItem = "Free";
inline constexpr const char* paidItem = "Paid";
// Inside a reward.
inline constexpr const char* rewardIcon = "Icon";
inline constexpr const char* rewardCount = "Count";
inline constexpr const char* lockGO = "Lock";
inline constexpr const char* checkedGO = "Checked";
inline constexpr const char* claim = "Claim";
// The menu's gauge (under MenuCohort, beside "Slider").
inline constexpr const char* gaugeLevelBadge = "PassLevelBadge";
inline constexpr const char* gaugeLevelText = "PassLevelText";
inline constexpr const char* gaugeKillsText = "PassKillsText";
inline constexpr const char* gaugeSeasonText = "PassSeasonText";
// The badge on the battle-pass tab while a reward waits.
inline constexpr const char* claimBadge = "ClaimBadge";

} // namespace swish::battle_pass_screen
