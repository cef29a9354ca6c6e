/*
 * Passes the developer key to the attribution service, starts it, then copies the advertising
 * identifier it reports into a public static string, empty until then.
 */
#include "services/attribution_controller.hpp"

#include "platform/services/analytics_service.hpp"
#include "platform/services/settings.hpp"

namespace swish {

std::string AttributionController::ADVERTISING_IDENTIFIER;

void AttributionController::start() {
    auto& attribution = AnalyticsServices::attribution();
    attribution.init(Settings::getString(analytics_settings::attributionDevKey));
    attribution.start();
    ADVERTISING_IDENTIFIER = attribution.advertisingIdentifier();
}

} // namespace swish
