#pragma once
// Names of the ball collection screen's elements, which its builder makes and `BallsManager`
// looks up. Each name is one level: "Header/TotalCash" is `totalCash` under `header`.
namespace swish::balls_screen {

inline constexpr const char* panel = "BallsPanel";
inline constexpr const char* header = "Header";
inline constexpr const char* title = "Title";
inline constexpr const char* totalCash = "TotalCash"; // the coins, opening the shop's coins
inline constexpr const char* cashText = "CashText";   // under totalCash
inline constexpr const char* back = "Back";
inline constexpr const char* scroll = "Scroll View"; // its "Viewport/Content" holds the cards

// One card per ball, "Ball<id>"; the card itself is the button that chooses or offers it.
inline constexpr const char* cardPrefix = "Ball";
inline constexpr const char* image = "Image";
inline constexpr const char* cardTitle = "Title";
inline constexpr const char* leagueText = "LeagueText";
inline constexpr const char* rarityBg = "RarityBg";       // the card's rim
inline constexpr const char* rarityTabBg = "RarityTabBg"; // under rarityBg, holds rarityText
inline constexpr const char* rarityText = "RarityText";
inline constexpr const char* price = "Price"; // the coin price, its "Text"
inline constexpr const char* priceText = "Text";
inline constexpr const char* openForAd = "OpenForAd"; // a video ball's button, its "Text"
inline constexpr const char* progress = "Progress";   // videos watched, under the card
inline constexpr const char* owned = "Owned";
inline constexpr const char* selected = "Selected";

// The purchase dialog over its shade.
inline constexpr const char* dialogsBg = "DialogsBG";
inline constexpr const char* buyDialog = "BuyDialog";
inline constexpr const char* closeButton = "CloseButton"; // under the dialog's header
inline constexpr const char* itemImage = "ItemImage";
inline constexpr const char* itemTitle = "ItemTitle";
inline constexpr const char* rays = "Rays";
inline constexpr const char* buyButton = "BuyButton"; // the price in its "Text"

} // namespace swish::balls_screen
