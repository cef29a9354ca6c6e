#pragma once
// The weekly season's clock: a season starts on a Monday at 00:00 UTC and lasts a week. Pure
// arithmetic on wall-clock instants, so a clock moved back or far ahead never gives a share or a
// time left outside the season.
#include "platform/core/date_time.hpp"

namespace swish {

// The latest Monday 00:00 UTC at or before `now` (on a Sunday, the Monday six days before).
DateTime seasonAnchor(DateTime now);

struct DivisionSeason {
    DateTime start{};
    int duration = 604800; // seconds

    DateTime end() const { return start.addSeconds(duration); }
    // The elapsed share of the season, 0 before its start and 1 from its end on.
    double passed(DateTime now) const;
    // Whole seconds left, between 0 and the season's length whatever the clock did.
    int secondsLeft(DateTime now) const;
    // Less than a second left: the season's result is due.
    bool over(DateTime now) const { return end().ms - now.ms < 1000; }
};

} // namespace swish
