#include "battlepass/season_calendar.hpp"

#include <cstdint>

namespace swish {

DateTime seasonOrigin() { return DateTime::fromCivil(2020, 11, 1); }

SeasonAt seasonAt(DateTime moment) {
    const DateTime origin = seasonOrigin();
    if (moment < origin) return {1, origin};
    constexpr std::int64_t seasonMs = std::int64_t(kSeasonSeconds) * 1000;
    // Whole seasons that have run their 21 days by `moment`: a season ends at its boundary.
    const std::int64_t passed = (moment.ms - origin.ms) / seasonMs;
    return {int(passed) + 1, DateTime{origin.ms + passed * seasonMs}};
}

} // namespace swish
