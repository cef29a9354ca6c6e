#pragma once
// The battle pass's fixed calendar: seasons of 21 days from 1 November 2020, so every install
// is in the same season at the same moment. Depends on the platform's date-time only.
#include "platform/core/date_time.hpp"

namespace swish {

inline constexpr int kSeasonSeconds = 1814400; // 21 days

struct SeasonAt {
    int number = 1;
    DateTime start{};
};

// The season that `moment` falls in; before the origin, the first season.
SeasonAt seasonAt(DateTime moment);
DateTime seasonOrigin();

} // namespace swish
