#pragma once

// Names of the item screens' elements that their builder makes and their components look up,
// and the words they show. The screens live on the menu's items page ("AllItemsPanel"):
//
//   AllItemsPanel/AllItems              the equipped gear, the figure and the summed gauges
//   AllItemsPanel/ItemsPanel            the items of one type, the selected one's details
//   AllItemsPanel/ItemsPanel/ItemLevelUpDialog
namespace swish::item_screen {

inline constexpr const char* allItems = "AllItems";
inline constexpr const char* itemsPanel = "ItemsPanel";
inline constexpr const char* levelUpDialog = "ItemLevelUpDialog";

// Shared by both screens.
inline constexpr const char* characteristics = "Characteristics"; // one row per type, in order
inline constexpr const char* items = "Items";                     // the cards
inline constexpr const char* allValues = "AllValues";             // the all-items total

// One characteristic row.
inline constexpr const char* rowIcon = "Icon";
inline constexpr const char* rowTitle = "Title";
inline constexpr const char* rowValue = "Value";
inline constexpr const char* rowAdding = "AddingValue";
inline constexpr const char* rowGauge = "Gauge";
inline constexpr const char* rowAddingGauge = "AddingGauge";

// The items screen.
inline constexpr const char* back = "Back";
inline constexpr const char* countText = "TotalCount"; // "SHIRTS 5/16"
inline constexpr const char* details = "Details";
inline constexpr const char* detailTitle = "TitleText";
inline constexpr const char* detailRarity = "RarityText";
inline constexpr const char* detailEquipped = "Equipped";
inline constexpr const char* detailLevel = "LevelText";
inline constexpr const char* detailIcon = "Icon";
inline constexpr const char* detailShadow = "Shadow";
inline constexpr const char* detailProgress = "Progress";
inline constexpr const char* detailCards = "CardsBar";
inline constexpr const char* detailCardsText = "CardsText";
inline constexpr const char* detailUpgradeIcon = "UpgradeIcon";
inline constexpr const char* detailWaterCount = "WaterCount";
inline constexpr const char* detailWaterInf = "WaterInf";
inline constexpr const char* levelUpButton = "LevelUpButton";
inline constexpr const char* greenBg = "GreenBg";
inline constexpr const char* yellowBg = "YellowBg";
inline constexpr const char* price = "Price";
inline constexpr const char* priceText = "PriceText";
inline constexpr const char* coinIcon = "CoinIcon";
inline constexpr const char* gemIcon = "GemIcon";
inline constexpr const char* descText = "DescText";
inline constexpr const char* titleText = "TitleText";
inline constexpr const char* levelMax = "LevelMax";
inline constexpr const char* gridCardPrefix = "Card"; // Card0, Card1 ... under the scroll content

// The confirmation before ten drinks are bought.
inline constexpr const char* buyDrinksDialog = "BuyDrinksDialog";
inline constexpr const char* buyDrinksText = "Text";
inline constexpr const char* buyDrinksPrice = "Price/PriceText";
inline constexpr const char* buyDrinksConfirm = "Buy";
inline constexpr const char* buyDrinksCancel = "Cancel";
inline constexpr const char* buyDrinksTitle = "BUY 10 DRINKS?";
inline constexpr const char* detailWaterInfo = "WaterInfo"; // what a drink does

// The level-up dialog.
inline constexpr const char* dialogItem = "Item";
inline constexpr const char* dialogGlow = "Glow";
inline constexpr const char* dialogTitle = "Title";
inline constexpr const char* continueButton = "ContinueButton";

// The level-up button's titles and the items screen's words.
inline constexpr const char* levelUpTitle = "LEVEL UP";
inline constexpr const char* unlockTitle = "UNLOCK";
inline constexpr const char* buyWaterTitle = "BUY x10";
inline constexpr const char* maxLevelText = "MAX LEVEL";
inline constexpr const char* freeDrinkText = "FREE FOREVER";
inline constexpr const char* fixedLevelText = "NOTHING TO LEVEL UP";
inline constexpr const char* notFoundText = "NOT FOUND";
inline constexpr const char* foundInLeague = "IN LEAGUE %d CHESTS"; // where a missing item drops
inline constexpr const char* maxCardsText = "MAX";
inline constexpr const char* lockedText = "LOCKED";
inline constexpr const char* equippedText = "EQUIPPED";
inline constexpr const char* continueText = "CONTINUE";
inline constexpr const char* totalPrefix = "TOTAL ";

} // namespace swish::item_screen
