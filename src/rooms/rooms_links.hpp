#pragma once
// The links through which the career screens (room selector, game over) reach the ads owner and
// the systems above them or not built yet: piggy bank, subscriptions, court downloads.
// Depends on the platform's link and the room content declarations.
#include "platform/core/link.hpp"
#include "rooms/room_content.hpp"

#include <functional>
#include <string>

namespace swish {

struct RoomsLinks {
    // The ads owner: is a rewarded video ready; show one and run `reward` only when it is granted.
    Link<bool()> rewardedVideoReady{"rewardedVideoReady", "the app, from AdsHandler",
                                    "RoomsManager, GameOverController, BallsManager, the game over scene",
                                    false};
    Link<void(const std::string& placement, std::function<void()> reward)> showRewardedVideo{
        "showRewardedVideo", "the app, from AdsHandler",
        "RoomsManager, GameOverController, BallsManager"};

    // Not provided yet: the piggy bank, the subscriptions, the court downloads and a second
    // reward report are not built.
    //
    // Piggy bank: gems after a won match.
    Link<void()> addGemsAfterWin{"addGemsAfterWin", kNotProvidedYet, "GameOverController"};
    // Subscriptions: does the player hold the subscription of this kind value. While nothing
    // provides it there is no subscription to offer.
    Link<bool(int kind)> isSubscribed{"isSubscribed", kNotProvidedYet, "RoomsManager", false};
    // Court content downloads; none: every room's content counts as present.
    Link<RoomContentDownloader*()> downloader{"downloader", kNotProvidedYet, "RoomItemController",
                                              nullptr};
    // Reports a granted rewarded-ad reward from a placement.
    Link<void(const std::string& from)> logRewardedAdReward{"logRewardedAdReward",
                                                            kNotProvidedYet, "GameOverController"};
};

// The one set of rooms links of the running game.
RoomsLinks& roomsLinks();

} // namespace swish
