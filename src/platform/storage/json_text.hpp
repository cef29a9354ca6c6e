#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace swish {

// Where a JSON text went wrong: the byte, the keys and indices leading to the bad value
// ({"rooms", "[3]", "entryFee"}), and why.
struct JsonFault {
    std::size_t byte = 0;
    std::vector<std::string> path;
    std::string message; // the parser's own words
    // The text is JSON, but a number in it is beyond the double range; `token` is that number.
    bool numberOutOfRange = false;
    std::string token;
};

// Text read from outside (a stored record, a content or settings file) may be damaged or
// hostile: parsing it never throws. Numbers beyond the double range and nesting deeper than any
// of our files use are faults like a syntax error, since a value that deep would take the
// recursive printing and comparison down with it.
inline constexpr int kMaxJsonDepth = 64;
bool parseJsonText(std::string_view text, nlohmann::ordered_json& out, JsonFault& fault);

} // namespace swish
