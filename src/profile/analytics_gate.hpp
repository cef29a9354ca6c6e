#pragma once
#include "records/analytics_event.hpp"

#include <string>

namespace swish {

// Reports through the event router when it is part of the build, else through the profile's
// hook, else nowhere: the profile must keep working while the router is missing.
void sendAnalyticsEvent(const std::string& name, const EventParams& params);
void logInterstitialShown(const std::string& from);

// Cohort and social service reach, with the same fallbacks.
int gameplayStageGroup(); // the cached gameplay-stage cohort, else the stored key
void initSocialService();

} // namespace swish
