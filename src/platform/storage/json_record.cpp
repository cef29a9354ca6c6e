#include "platform/storage/json_record.hpp"

#include "platform/storage/json_text.hpp"

#include "platform/text/number_format.hpp"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace swish {
namespace json_record_detail {
namespace {

// Returns a view into the caller's text. Tabs and line breaks stay, so the number parsers get to
// see them.
std::string_view trimmedSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// "350", "-3", "+7" (surrounding spaces allowed); nothing else, not even "3.0".
bool parseDecimalInteger(std::string_view text, long long& out) {
    text = trimmedSpaces(text);
    // from_chars refuses a plus sign, so it is dropped here, but not before a minus: "+-7" keeps
    // its plus and fails.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    long long value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || r.ec != std::errc{} || r.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

} // namespace

bool readInteger(const Json& j, long long& out) {
    // Tested first because is_number_integer is also true for unsigned values, and those above
    // LLONG_MAX would turn negative in a signed read.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > std::uint64_t(LLONG_MAX)) return false;
        out = (long long)u;
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // The limits lie just inside the long long range of about 9.22e18, since casting a double
        // beyond it is undefined. Written as a negation so that NaN is refused too.
        if (!(d > -9.2e18 && d < 9.2e18)) return false;
        out = (long long)d; // truncates toward zero
        return true;
    }
    // Text is stricter than a JSON number: 3.9 gives 3, but "3.9" is refused.
    return j.is_string() && parseDecimalInteger(j.get_ref<const std::string&>(), out);
}

bool readNumber(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (!j.is_string()) return false;
    const std::optional<double> parsed =
        parseFloatInvariant(trimmedSpaces(j.get_ref<const std::string&>()));
    if (parsed) out = *parsed;
    return parsed.has_value();
}

bool readBool(const Json& j, bool& out) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    // Of the numbers just the integers 0 and 1 pass; 2, 1.0 and the text "true" are refused.
    if (j.is_number_integer() && (j.get<std::int64_t>() == 0 || j.get<std::int64_t>() == 1)) {
        out = j.get<std::int64_t>() == 1;
        return true;
    }
    return false;
}

// The double whose shortest text is the float's shortest text, so 0.75f is written "0.75"
// and 0.1f "0.1" rather than "0.10000000149011612".
double shortestAsDouble(float value) {
    if (!std::isfinite(value)) return double(value);
    // to_chars writes no terminator, so one byte is held back for the zero that strtod needs. The
    // shortest text of a float is far below 31 characters.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, value);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

} // namespace json_record_detail

JsonReadResult parseJsonObject(std::string_view text, Json& out) {
    JsonReadResult result;
    JsonFault fault;
    if (!parseJsonText(text, out, fault)) {
        std::string_view what = fault.message;
        if (const auto cut = what.find("] "); cut != std::string_view::npos)
            what.remove_prefix(cut + 2);
        result.error = fmt::format("invalid JSON at byte {}: {}", fault.byte, what);
        return result;
    }
    if (!out.is_object()) {
        result.error = fmt::format("expected a JSON object, found {}", out.type_name());
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace swish
