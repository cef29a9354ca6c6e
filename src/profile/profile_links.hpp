#pragma once
// The links through which the profile holder reaches the code above it: the social network and
// event router, the ads owner (and its start after consent), the inventory's ball items, the leagues' divisions, the sound
// effects and the routing after the logo. The profile works before, and without, each of them.
// Depends on the platform's link and the analytics event record.
#include "platform/core/link.hpp"
#include "records/analytics_event.hpp"

#include <string>
#include <vector>

namespace swish {

class BallItemLookup;
struct FakePlayer;

struct ProfileLinks {
    // The social network: has it finished initialising; start it.
    Link<bool()> socialInitialised{"socialInitialised", "FBManager", "GameData", false};
    Link<void()> initSocial{"initSocial", "FBManager", "the analytics gate"};
    // The ads owner: does it exist; show an interstitial.
    Link<bool()> adsControllerExists{"adsControllerExists", "installAds", "GameData", false};
    Link<void(const std::string& placement)> showInterstitial{"showInterstitial", "installAds",
                                                              "GameData"};
    // Starts the ads once the player has answered the consent dialog.
    Link<void()> initAds{"initAds", "installAds", "PrivacyController"};
    // The event router: an analytics event, an interstitial shown, the cached stage cohort.
    Link<void(const std::string& name, const EventParams& params)> sendEvent{
        "sendEvent", "provideProfileLinks, from FBManager", "the analytics gate"};
    Link<void(const std::string& from)> logInterstitialShown{
        "logInterstitialShown", "provideProfileLinks, from FBManager", "the analytics gate"};
    Link<int()> gameplayStageGroup{"gameplayStageGroup", "provideProfileLinks, from FBManager",
                                   "the analytics gate", 0};
    // Where the inventory's ball items are found for the legacy migration.
    Link<BallItemLookup*()> ballItems{"ballItems", "provideProfileLinks, from ItemList",
                                      "GameData", nullptr};
    // The divisions' record of the player's cash: as loaded, and as saved (inside the save's
    // batch, so the division score and the profile change together).
    Link<void(int cash)> cashLoaded{"cashLoaded", "provideProfileLinks, from DivisionsController",
                                    "GameData"};
    Link<void(int cash)> cashSaved{"cashSaved", "provideProfileLinks, from DivisionsController",
                                   "GameData"};
    // Routing after the logo.
    Link<void()> continuePlay{"continuePlay", "provideProfileLinks", "GameData"};
    // The error effect of the connection dialog.
    Link<void()> playErrorSound{"playErrorSound", "installGameServices", "GameData"};

    // Not provided yet: the subscriptions, the shared module registry, the downloaded content
    // and the tutorial are not built.
    //
    // Subscription chest slot refresh, run at creation.
    Link<void()> refreshSubscriptionSlot{"refreshSubscriptionSlot", kNotProvidedYet, "GameData"};
    // Hands the fake players to the shared module registry.
    Link<void(const std::vector<FakePlayer>&)> publishFakePlayers{
        "publishFakePlayers", kNotProvidedYet, "GameData, the fake avatars"};
    // Downloaded content: prepare the cache before the download manager is switched on.
    Link<void()> setResourcePath{"setResourcePath", kNotProvidedYet, "GameData"};
    // The tutorial hides its popup when an account is restored.
    Link<void()> hideTutorialPopup{"hideTutorialPopup", kNotProvidedYet, "SaveController"};
};

// The one set of profile links of the running game.
ProfileLinks& profileLinks();

} // namespace swish
