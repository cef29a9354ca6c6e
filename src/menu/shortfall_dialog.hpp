#pragma once
#include <functional>
#include <string>
#include <vector>

namespace swish {

class GameObject;

// What a player is told when a price is out of reach: how much is missing and what can be done
// about it now (watch a video, play a room), in one dialog that every such press opens, so no
// shortfall leads to an empty page.
namespace shortfall {

enum class Balance { Coins, Gems, Cards };

// "You need 200 more coins", "You need 1 more gem".
std::string neededText(Balance balance, int missing);

struct Offer {
    std::string label;
    std::function<void()> act; // run after the dialog has closed
};

// The names of the dialog's elements, for code and tests that find them.
namespace names {
inline constexpr const char* dialog = "ShortfallDialog";
inline constexpr const char* message = "Message";   // under the popup's body
inline constexpr const char* offerPrefix = "Offer"; // Offer0, Offer1 under the body
inline constexpr const char* openBag = "OPEN YOUR BAG";
inline constexpr const char* playRooms = "PLAY A ROOM";
inline constexpr const char* practice = "PRACTICE FOR FREE";
} // namespace names

// The ways to earn more that are open now: a room when the coins pay some open room's fee (rooms
// pay coins and win bags, which hold gems and cards), else practice, which costs nothing; and a
// bag in a slot that is ready to open.
// `roomsAtHand`: the rooms are already on the screen, so only practice is worth offering.
std::vector<Offer> earnOffers(bool roomsAtHand = false);

// Shows the dialog over the scene (under its canvas's safe area), replacing one already shown.
// Null when the scene has no "Canvas".
GameObject* show(const std::string& title, Balance balance, int missing, std::vector<Offer> offers);

} // namespace shortfall

} // namespace swish
