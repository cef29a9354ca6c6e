#pragma once
#include "menu/menu_screen_names.hpp"

// Names of the elements of the menu's room selector that the menu builder makes and the room
// controllers look up, so both sides share this one list.
namespace swish::room_selector {

using menu_screen::subscribePanel; // the menu shows and hides it
inline constexpr const char* offerDialog = "OfferDialog";
inline constexpr const char* closeButton = "CloseButton"; // of each dialog

} // namespace swish::room_selector

// A room card's elements, which its controller binds to when it wakes. Each name is one level:
// "Trophy/WinTrohpy" is `winTrophy` under `trophy`.
namespace swish::room_card {

inline constexpr const char* league = "League";
inline constexpr const char* icon = "Icon";
inline constexpr const char* cashPrize = "CashPrize";
inline constexpr const char* cashPrizeText = "CashPrizeText";

inline constexpr const char* fees = "Fees";
inline constexpr const char* feeText = "FeeText";

inline constexpr const char* trophy = "Trophy";
inline constexpr const char* winTrophy = "WinTrohpy";
inline constexpr const char* lossTrophy = "LossTrohpy";
inline constexpr const char* trophySliderBg = "SliderBg";
inline constexpr const char* trophySlider = "Slider";
inline constexpr const char* trophySliderText = "TrophySliderText";

inline constexpr const char* lock = "Lock";
inline constexpr const char* toUnlock = "ToUnlock";
inline constexpr const char* trophyToOpen = "TrophyToOpen";

inline constexpr const char* leagueForAdPanel = "LeagueForAdPanel";
inline constexpr const char* startWithFiery = "StartWithFiery";
inline constexpr const char* normalState = "NormalState";
inline constexpr const char* pressedState = "PressedState";

} // namespace swish::room_card
