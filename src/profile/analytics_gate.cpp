/*
 * Forwards each call to the hooks behind profileLinks(), so callers need to know neither the event
 * router nor the social service.
 */
#include "profile/analytics_gate.hpp"

#include "profile/profile_links.hpp"

namespace swish {

int gameplayStageGroup() { return profileLinks().gameplayStageGroup(); }

void initSocialService() { profileLinks().initSocial(); }

void sendAnalyticsEvent(const std::string& name, const EventParams& params) {
    profileLinks().sendEvent(name, params);
}

void logInterstitialShown(const std::string& from) { profileLinks().logInterstitialShown(from); }

} // namespace swish
