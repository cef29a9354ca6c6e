#pragma once
#include "records/analytics_event.hpp"

#include <functional>
#include <string>
#include <vector>

namespace swish {

class BallItemLookup;
struct FakePlayer;

// The profile holder's reach into services that other components provide. Each hook is empty
// until its owner installs it, and an empty hook does nothing (or answers "not yet"), so the
// profile works before, and without, those services.
struct ProfileHooks {
    // Social network SDK: has it finished initialising?
    static inline std::function<bool()> socialInitialised;
    static inline std::function<void()> initSocial;
    // Subscription chest slot refresh, run at creation.
    static inline std::function<void()> refreshSubscriptionSlot;
    // Hands the fake players to the shared module registry.
    static inline std::function<void(const std::vector<FakePlayer>&)> publishFakePlayers;
    // Downloaded content: prepare the cache before the download manager is switched on.
    static inline std::function<void()> setResourcePath;
    // Ads gateway.
    static inline std::function<bool()> adsControllerExists;
    static inline std::function<void(const std::string& placement)> showInterstitial;
    // Audio: the error effect of the connection dialog.
    static inline std::function<void()> playErrorSound;
    // Tutorial: hides its popup when an account is restored.
    static inline std::function<void()> hideTutorialPopup;
    // Where the inventory's ball items are found for the legacy migration; empty = the item
    // catalogue of the loaded content.
    static inline std::function<BallItemLookup*()> ballItems;
    // Routing after the logo; empty = the default routing of GameData::defaultContinuePlay.
    static inline std::function<void()> continuePlay;

    // Analytics. Empty = the event router (FBManager) when it is linked in, else nothing.
    static inline std::function<void(const std::string&, const EventParams&)> sendEvent;
    static inline std::function<void(const std::string& from)> logInterstitialShown;

    static void reset() {
        socialInitialised = {};
        initSocial = {};
        refreshSubscriptionSlot = {};
        publishFakePlayers = {};
        setResourcePath = {};
        adsControllerExists = {};
        showInterstitial = {};
        playErrorSound = {};
        hideTutorialPopup = {};
        ballItems = {};
        continuePlay = {};
        sendEvent = {};
        logInterstitialShown = {};
    }
};

} // namespace swish
