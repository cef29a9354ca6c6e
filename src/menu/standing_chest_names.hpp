#pragma once

// Names of the main menu's standing chests (the free chest and the goal chest), which their
// builder makes and their view looks up.
namespace swish::standing_chests {

inline constexpr const char* root = "StandingChests";
inline constexpr const char* freeGift = "FreeGift";
inline constexpr const char* goalGift = "GoalGift";
// Inside each chest view.
inline constexpr const char* title = "Title";
inline constexpr const char* picture = "Picture";
inline constexpr const char* timer = "Timer";         // the pill: the wait's countdown or "n/N"
inline constexpr const char* timerText = "TimerText"; // under "Timer"
inline constexpr const char* openRibbon = "OpenRibbon";
inline constexpr const char* openText = "OpenText";   // under "OpenRibbon"
inline constexpr const char* slider = "Slider";       // the goal chest's count of balls
// Over the chest while it cannot be opened: a press on it says what opens it.
inline constexpr const char* lockedCover = "Locked";

} // namespace swish::standing_chests
