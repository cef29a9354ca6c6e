#pragma once
#include <string>
#include <variant>
#include <vector>

namespace swish {

// One named parameter of an analytics event.
struct EventParam {
    std::string key;
    std::variant<int, double, std::string> value;
};
using EventParams = std::vector<EventParam>;

} // namespace swish
