#pragma once

// Names of the menu screen's elements that its builder makes and its controllers look up or
// tell apart, so both sides share this one list. The room selector's cards have their own list
// (rooms/room_selector_names.hpp).
namespace swish::menu_screen {

// The pages the bottom bar switches between, and the tabs that show them.
inline constexpr const char* mainMenuPanel = "MainMenuPanel";
inline constexpr const char* shopPanel = "ShopPanel";
inline constexpr const char* itemsPanel = "AllItemsPanel";
inline constexpr const char* settingsPanel = "SettingsPanel";
inline constexpr const char* divisionsPanel = "DivisionsPanel";
inline constexpr const char* battlePassPanel = "BattlePassPanel";
// The subscription offer over the room selector; the menu shows and hides it.
inline constexpr const char* subscribePanel = "SubscribePanel";
inline constexpr const char* tournamentBackground = "TournamentBackground"; // in the divisions
inline constexpr const char* shopTab = "ShopTab";
inline constexpr const char* itemsTab = "ItemsTab";
inline constexpr const char* mainTab = "MainTab";
inline constexpr const char* tournamentTab = "Tournament";
inline constexpr const char* battlePassTab = "BattlePassTab";

// The shop page: a scroll view whose content holds a header per section ("BagsHeader" ...).
inline constexpr const char* shopScroll = "Scroll View";
inline constexpr const char* sectionHeaderSuffix = "Header";
inline constexpr const char* bagsSection = "Bags";
inline constexpr const char* coinsSection = "Coins";
inline constexpr const char* gemsSection = "Gems";

// The main page's ball picker and the badge counting new balls.
inline constexpr const char* nextBall = "Next";
inline constexpr const char* previousBall = "Previous";
inline constexpr const char* ballsBadgeGreen = "Green";
inline constexpr const char* ballsBadgeCount = "Text";

// The top bar's shop button sits two levels below the row that holds the gift badge.
inline constexpr const char* newGift = "NewGift";

// The dialogs.
inline constexpr const char* laterButton = "LaterButton";
inline constexpr const char* fbConnect = "FBConnect";
inline constexpr const char* collectButton = "CollectButton";
inline constexpr const char* rays = "Rays";
inline constexpr const char* cashEffect = "CashEffect";

// The profile dialog.
inline constexpr const char* profileDialog = "ProfileDialog";
inline constexpr const char* profileName = "UserName";
inline constexpr const char* profileStats = "ProfileStats";
inline constexpr const char* profileStatLabels = "ProfileStatLabels";
inline constexpr const char* profileSocial = "SocialState";
inline constexpr const char* profileClose = "CloseButton";
inline constexpr const char* profileSettings = "SettingsButton";

// The settings page; its controls sit under "Panel".
inline constexpr const char* settingsBody = "Panel";
inline constexpr const char* musicSlider = "MusicSlider";
inline constexpr const char* soundSlider = "SoundSlider";
inline constexpr const char* specialEffectsToggle = "SpecialEffects";
inline constexpr const char* vibrationToggle = "Vibration";
inline constexpr const char* versionText = "VersionText";
inline constexpr const char* settingsBack = "BackButton";
inline constexpr const char* withdrawConsent = "WithdrawConsent";
inline constexpr const char* resetProgress = "ResetProgress";
inline constexpr const char* resetProgressPanel = "ResetProgressPanel";
inline constexpr const char* resetYes = "Yes";
inline constexpr const char* resetNo = "No";
inline constexpr const char* resetClose = "Close";
inline constexpr const char* resetWarning = "Warning";

} // namespace swish::menu_screen
