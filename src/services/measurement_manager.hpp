#pragma once
#include "platform/core/component.hpp"

namespace swish {

// Starts the measurement service (production, log level info, background sending allowed) with
// the app token from the settings.
class MeasurementManager : public Component {
public:
    void start() override;
};

} // namespace swish
