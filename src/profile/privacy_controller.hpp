#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"

namespace swish {

class GameObject;
class Toggle;

// The consent dialog of a new player. Until it is answered the dialog stays up and the routing
// after the logo waits; OK records the answer ("PRIVACY_CONFIRMED", and "IDFA_CONFIRMED" when
// tracking was allowed), starts the ads, reports "PrivacyConfirmed" and lets the routing go on.
class PrivacyController : public Component, public SceneInstance<PrivacyController> {
public:
    static bool confirmed();     // the dialog was answered
    static bool idfaConfirmed(); // the player allowed tracking

    Ref<GameObject> content;
    Ref<Toggle> idfaToggle;

    void awake() override; // binds the dialog and shows it while consent is not recorded
    void okClick();

    // The player takes the answer back (the settings page): both answers are forgotten, the
    // ads stop using the player's data at once, and the next launch asks again.
    static void withdrawConsent();

    // Asked by the routing after the logo: true when it must wait for the answer (OK then
    // routes on itself).
    bool holdRouting();

private:
    bool routeOnAnswer_ = false;
};

} // namespace swish
