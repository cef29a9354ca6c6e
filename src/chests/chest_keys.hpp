#pragma once
// The preference keys of the chest rules.
#include <string>

namespace swish::chest_keys {

inline constexpr const char* kChestNumber = "ChestNumber";          // next schedule position
inline constexpr const char* kTutorialChestId = "TutorialChestID";  // prelude chests placed, 4 = over
inline constexpr const char* kGiftsTutorial = "GIFTS_TUTORIAL";     // prelude chests flagged, up to 3
inline constexpr const char* kTutorialChestOpened = "TutorialChestOpened"; // won chests opened, to 4
// The opening under way: its rolled rewards and how many are revealed (JSON).
inline constexpr const char* kOpening = "CHEST_OPENING";
inline std::string slotTutorialKey(int slot) { return "GIFT_SLOT_TUTORIAL_" + std::to_string(slot); }

} // namespace swish::chest_keys
