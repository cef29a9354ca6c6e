#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"

namespace swish {

// Sets up the publisher services and its tracker once per process: the registration metric once
// per install (remembered under "QRVS_REGISTRATION"), the login metric once per process start.
// Long-lived; a later copy destroys itself.
class AnalyticsController : public Component, public SceneInstance<AnalyticsController> {
public:
    static constexpr const char* RegistrationKey = "QRVS_REGISTRATION";

    void awake() override;

    // Back to the state of a new process (tests).
    static void resetProcessState();

private:
    static void setUpPublisher();
    static inline bool loginSentThisProcess_ = false;
};

} // namespace swish
