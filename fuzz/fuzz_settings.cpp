// settings.json, and every value the services read from it.
#include "fuzz_world.hpp"

#include "platform/services/analytics_service.hpp"
#include "platform/services/settings.hpp"

using namespace swish;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool quiet = (fuzz::quietLog(), true);
    (void)quiet;
    Settings::reset();
    Settings::loadText(fuzz::text(bytes, size), "settings.json");
    const double delay = AnalyticsServices::socialInitDelayFromSettings();
    if (!(delay >= 0 && delay <= 60)) std::abort();
    const EventLogLimits limits = AnalyticsServices::logLimitsFromSettings();
    if (limits.maxFileBytes == 0 || limits.oldFiles < 0) std::abort();
    Settings::getBool(analytics_settings::enabled, true);
    Settings::getString(analytics_settings::deviceId);
    return 0;
}
