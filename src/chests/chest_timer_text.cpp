#include "chests/chest_timer_text.hpp"

#include <algorithm>

namespace swish {

namespace {
constexpr double kLongestSeconds = 1e15; // some thirty million years
} // namespace

std::string chestTimeText(double left) {
    if (!(left >= 1)) return ""; // under a second, run out, or not a number
    // Whole seconds, the fraction dropped; held below any overflow of the components.
    const long long seconds = static_cast<long long>(std::min(left, kLongestSeconds));
    const long long days = seconds / 86400;
    const long long hours = seconds / 3600 % 24;
    const long long minutes = seconds / 60 % 60;
    const long long secs = seconds % 60;
    std::string text;
    if (days > 0) text += std::to_string(days) + "d ";
    if (days > 0 || hours > 0) {
        if (hours > 0) text += std::to_string(hours) + "h ";
        if (minutes > 0) text += std::to_string(minutes) + "m";
        return text;
    }
    if (minutes > 0) text += std::to_string(minutes) + "m ";
    if (secs > 0) text += std::to_string(secs) + "s";
    return text;
}

} // namespace swish
