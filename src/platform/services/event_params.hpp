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

// The parameter's value as plain text ("3", "0.5", "Win"), for developer log lines.
std::string eventParamText(const EventParam& param);

} // namespace swish
