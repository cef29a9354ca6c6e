/*
 * Fills a configuration with the app token from the settings and fixed production values, and
 * hands it to the measurement service when the component starts.
 */
#include "services/measurement_manager.hpp"

#include "platform/services/analytics_service.hpp"
#include "platform/services/settings.hpp"

namespace swish {

void MeasurementManager::start() {
    MeasurementConfig config;
    config.appToken = Settings::getString(analytics_settings::measurementAppToken);
    config.environment = "production";
    config.logLevel = "info";
    config.sendInBackground = true;
    AnalyticsServices::measurement().start(config);
}

} // namespace swish
