/*
 * Brings up the publisher tracker when the component wakes, then reports the install and the login
 * through it. awake claims the single instance first, so a duplicate leaves without touching the
 * tracker. Registration is remembered in the preferences and login in a static flag, which is why
 * one survives a restart and the other does not.
 */
#include "services/analytics_controller.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/settings.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/save_controller.hpp"

namespace swish {

namespace {
constexpr const char* defaultDeviceId = "local-device";
}

void AnalyticsController::awake() {
    if (!claimInstanceOrLeave()) return;
    Engine::get().dontDestroyOnLoad(gameObject());
    setUpPublisher();
    Log::setDeveloperLogEnabled(false);
}

void AnalyticsController::setUpPublisher() {
    auto& publisher = AnalyticsServices::publisher();
    if (!publisher.hasInstance()) {
        PublisherConfig config;
        config.appId = Settings::getString(analytics_settings::publisherAppId);
        config.secret = Settings::getString(analytics_settings::publisherSecret);
        config.tracker.trackerId = Settings::getString(analytics_settings::publisherTrackerId);
        config.tracker.forwardMetrics = true;
        publisher.initialize(config);
    }
    // Set outside the block above, so a publisher that already exists gets the id too, and before
    // either metric is sent.
    publisher.setUserId(Settings::getString(analytics_settings::deviceId, defaultDeviceId));
    if (PlayerPrefs::GetInt(RegistrationKey, 0) == 0) {
        publisher.trackRegistration();
        SaveController::save(RegistrationKey, 1);
    }
    if (!loginSentThisProcess_) {
        publisher.trackLogin();
        loginSentThisProcess_ = true;
    }
}

void AnalyticsController::resetProcessState() {
    loginSentThisProcess_ = false;
}

} // namespace swish
