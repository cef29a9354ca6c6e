#include "profile/analytics_gate.hpp"

#include "platform/storage/player_prefs.hpp"
#include "profile/profile_hooks.hpp"

#if __has_include("services/fb_manager.hpp")
#include "services/fb_manager.hpp"
#define SWISH_HAS_EVENT_ROUTER 1
#endif

namespace swish {

namespace {

#ifdef SWISH_HAS_EVENT_ROUTER
using Router = FBManager;
#else
struct Router {};
#endif

// Templates so that a router without one of these calls still compiles.
template <class R> bool routeEvent(const std::string& name, const EventParams& params) {
    if constexpr (requires { R::SendEvent(name, params); }) {
        R::SendEvent(name, params);
        return true;
    } else {
        return false;
    }
}

template <class R> bool routeInterstitial(const std::string& from) {
    if constexpr (requires { R::LogInterstitialShownEvent(from); }) {
        R::LogInterstitialShownEvent(from);
        return true;
    } else {
        return false;
    }
}

template <class R> int cachedGameplayStage() {
    if constexpr (requires { int(R::userGroupGameplayStage); }) {
        return R::userGroupGameplayStage;
    } else {
        return PlayerPrefs::GetInt("USER_GROUP_GAMEPLAY_STAGE", -1);
    }
}

template <class R> void initRouterSocial() {
    if constexpr (requires { R::instance.get()->Init(); }) {
        if (auto* router = R::instance.get()) router->Init();
    }
}

} // namespace

int gameplayStageGroup() { return cachedGameplayStage<Router>(); }

void initSocialService() {
    if (ProfileHooks::initSocial) {
        ProfileHooks::initSocial();
        return;
    }
    initRouterSocial<Router>();
}

void sendAnalyticsEvent(const std::string& name, const EventParams& params) {
    if (ProfileHooks::sendEvent) {
        ProfileHooks::sendEvent(name, params);
        return;
    }
    routeEvent<Router>(name, params);
}

void logInterstitialShown(const std::string& from) {
    if (ProfileHooks::logInterstitialShown) {
        ProfileHooks::logInterstitialShown(from);
        return;
    }
    routeInterstitial<Router>(from);
}

} // namespace swish
