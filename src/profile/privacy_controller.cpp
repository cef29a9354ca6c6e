/*
 * Asks a new player for consent and holds the routing until the answer is stored. Awake binds the
 * dialog's elements and shows it while no answer is recorded; holdRouting notes that the routing
 * is waiting, and okClick stores the answer and lets it continue. Both answers live in the
 * preference store, so the static queries need no controller.
 */
#include "profile/privacy_controller.hpp"

#include "platform/core/game_object.hpp"
#include "platform/services/ads_service.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/toggle.hpp"
#include "profile/analytics_gate.hpp"
#include "profile/privacy_names.hpp"
#include "profile/profile_links.hpp"
#include "profile/save_controller.hpp"

namespace swish {

namespace {
constexpr const char* kConfirmedKey = "PRIVACY_CONFIRMED";
constexpr const char* kIdfaKey = "IDFA_CONFIRMED";
} // namespace

bool PrivacyController::confirmed() { return PlayerPrefs::GetInt(kConfirmedKey, 0) == 1; }
bool PrivacyController::idfaConfirmed() { return PlayerPrefs::GetInt(kIdfaKey, 0) == 1; }

void PrivacyController::awake() {
    claimInstance();
    GameObject& self = gameObject();
    if (GameObject* dialog = self.requireChild(privacy_dialog::content, "PrivacyController"))
        content = dialog->ref();
    if (auto* toggle =
            self.requireChildComponent<Toggle>(privacy_dialog::idfaToggle, "PrivacyController"))
        idfaToggle = toggle->ref<Toggle>();
    if (auto* ok = self.requireChildComponent<Button>(privacy_dialog::okButton, "PrivacyController")) {
        // The listener holds a Ref, not `this`, so a click after the controller is gone does
        // nothing.
        Ref<PrivacyController> me = ref<PrivacyController>();
        ok->onClick.addListener([me] {
            if (auto* c = me.get()) c->okClick();
        });
    }
    if (GameObject* dialog = content.get()) dialog->setActive(!confirmed());
}

bool PrivacyController::holdRouting() {
    if (confirmed()) return false;
    // Set only when a route was held back; if OK comes first, the routing later finds the answer
    // stored and does not wait.
    routeOnAnswer_ = true;
    return true;
}

void PrivacyController::okClick() {
    const bool idfa = idfaToggle.get() && idfaToggle.get()->isOn();
    {
        PrefsBatch batch; // the two answers are stored together or not at all
        // Tracking is only ever switched on here; a "no" leaves an earlier "yes" as it was.
        if (idfa) SaveController::save(kIdfaKey, 1);
        SaveController::save(kConfirmedKey, 1);
    }
    if (GameObject* dialog = content.get()) dialog->setActive(false);
    profileLinks().initAds();
    if (routeOnAnswer_) {
        // Cleared before routing, so a second click cannot route again.
        routeOnAnswer_ = false;
        profileLinks().continuePlay();
    }
    sendAnalyticsEvent("PrivacyConfirmed", {{"Idfa", std::string(idfa ? "true" : "false")}});
}

void PrivacyController::withdrawConsent() {
    {
        PrefsBatch batch;
        // With the keys gone both queries read 0, so the dialog shows at the next awake.
        PlayerPrefs::DeleteKey(kIdfaKey);
        PlayerPrefs::DeleteKey(kConfirmedKey);
    }
    AdsServices::get().setConsent(false);
}

} // namespace swish
