#include "leagues/division_season.hpp"

#include <algorithm>

namespace swish {

DateTime seasonAnchor(DateTime now) {
    const int daysSinceMonday = (now.dayOfWeek() + 6) % 7; // Monday 0 .. Sunday 6
    return now.date().addDays(-daysSinceMonday);
}

double DivisionSeason::passed(DateTime now) const {
    if (duration <= 0) return 1;
    return std::clamp(now.secondsSince(start) / double(duration), 0.0, 1.0);
}

int DivisionSeason::secondsLeft(DateTime now) const {
    const double left = end().secondsSince(now);
    return int(std::clamp(left, 0.0, double(std::max(duration, 0))));
}

} // namespace swish
