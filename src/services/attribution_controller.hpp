#pragma once
#include "platform/core/component.hpp"

#include <string>

namespace swish {

// Starts the attribution service with the developer key from the settings. The service's
// conversion-data and app-open callbacks carry nothing the game uses.
class AttributionController : public Component {
public:
    static std::string ADVERTISING_IDENTIFIER;

    void start() override;
};

} // namespace swish
