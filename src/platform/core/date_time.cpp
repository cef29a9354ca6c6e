/*
 * Converts between UTC milliseconds since 1970 and calendar fields, and to and from ISO 8601 text.
 * The accessors floor the count to whole days, then take the date from civilFromDays() or split
 * the rest of the day into its time. Parsing goes the other way through fromCivil() and reads the
 * day back to catch impossible dates.
 */
#include "platform/core/date_time.hpp"

#include <charconv>
#include <cstdio>
#include <cmath>

namespace swish {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // falls at the very end.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days. For 2000-03-01 the era is 5 and doe is 0, giving 730485
    // - 719468 = 11017.
    return era * 146097 + std::int64_t(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m, d;
};

// The inverse of daysFromCivil(): 11017 comes back as 2000-03-01.
Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days so that the division does not run a year ahead. Day 1460 of an era
    // is a 29 February: (1460 - 1) / 365 gives year 3, where 1460 / 365 would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = std::int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// Integer division truncates toward zero, which would put times before 1970 on the wrong day.
// Floored, -1 ms is day -1 with 86,399,999 ms gone, so 23:59:59.999 on 31 December 1969.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
std::int64_t msOfDay(std::int64_t ms) { return ms - floorDiv(ms, kMsPerDay) * kMsPerDay; }

bool readInt(std::string_view s, std::size_t pos, std::size_t len, int& out) {
    if (pos + len > s.size()) return false;
    auto r = std::from_chars(s.data() + pos, s.data() + pos + len, out);
    // from_chars stops at the first character that is no digit, so "1x" fails here when two digits
    // are wanted.
    return r.ec == std::errc{} && r.ptr == s.data() + pos + len;
}

} // namespace

DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    // Nothing is range-checked: 30 February rolls over into March, which parseIso8601() relies on
    // to detect it.
    const std::int64_t days = daysFromCivil(year, unsigned(month), unsigned(day));
    return {days * kMsPerDay + ((std::int64_t(hour) * 60 + minute) * 60 + second) * 1000 +
            millisecond};
}

DateTime DateTime::fromSeconds(double unixSeconds) {
    return {std::int64_t(std::llround(unixSeconds * 1000.0))};
}

int DateTime::year() const { return int(civilFromDays(floorDiv(ms, kMsPerDay)).y); }
int DateTime::month() const { return int(civilFromDays(floorDiv(ms, kMsPerDay)).m); }
int DateTime::day() const { return int(civilFromDays(floorDiv(ms, kMsPerDay)).d); }
int DateTime::hour() const { return int(msOfDay(ms) / 3'600'000); }
int DateTime::minute() const { return int(msOfDay(ms) / 60'000 % 60); }
int DateTime::second() const { return int(msOfDay(ms) / 1000 % 60); }
int DateTime::millisecond() const { return int(msOfDay(ms) % 1000); }
int DateTime::dayOfWeek() const {
    const std::int64_t days = floorDiv(ms, kMsPerDay);
    // 0 is Sunday. The remainder lies in -6..6, and adding 11 (4 for Thursday plus 7) keeps the
    // sum positive: day 0 gives 4, day -4 gives 0.
    return int((days % 7 + 11) % 7); // 1970-01-01 was a Thursday
}
DateTime DateTime::date() const { return {floorDiv(ms, kMsPerDay) * kMsPerDay}; }

DateTime DateTime::addSeconds(double s) const {
    return {ms + std::int64_t(std::llround(s * 1000.0))};
}

std::string toIso8601(DateTime t) {
    char buf[32];
    // Milliseconds are cut off, not rounded.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year(), t.month(), t.day(),
                  t.hour(), t.minute(), t.second());
    return buf;
}

std::optional<DateTime> parseIso8601(std::string_view s) {
    int y, mo, d, h = 0, mi = 0, sec = 0;
    if (!readInt(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !readInt(s, 5, 2, mo) ||
        s[7] != '-' || !readInt(s, 8, 2, d))
        return std::nullopt;
    std::size_t pos = 10;
    // The time is optional; a bare date means midnight.
    if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
        if (!readInt(s, pos + 1, 2, h) || s.size() < pos + 9 || s[pos + 3] != ':' ||
            !readInt(s, pos + 4, 2, mi) || s[pos + 6] != ':' || !readInt(s, pos + 7, 2, sec))
            return std::nullopt;
        pos += 9;
    }
    int msec = 0;
    if (pos < s.size() && s[pos] == '.') {
        std::size_t end = pos + 1;
        int scale = 100;
        while (end < s.size() && s[end] >= '0' && s[end] <= '9') {
            // ".5" gives 500 and ".1239" gives 123: the scale is 0 from the fourth digit on.
            msec += (s[end] - '0') * scale;
            scale /= 10;
            ++end;
        }
        pos = end;
    }
    // Text without a zone is read as UTC.
    int offsetMinutes = 0;
    if (pos < s.size()) {
        if (s[pos] == 'Z') {
            ++pos;
        } else if (s[pos] == '+' || s[pos] == '-') {
            int oh, om;
            if (!readInt(s, pos + 1, 2, oh) || s.size() < pos + 6 || s[pos + 3] != ':' ||
                !readInt(s, pos + 4, 2, om))
                return std::nullopt;
            offsetMinutes = (oh * 60 + om) * (s[pos] == '-' ? -1 : 1);
            pos += 6;
        }
    }
    if (pos != s.size() || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60)
        return std::nullopt;
    DateTime t = DateTime::fromCivil(y, mo, d, h, mi, sec, msec);
    if (t.day() != d) return std::nullopt; // 30 February and friends
    // Subtracted only after the day check, because the shift may change the day: 00:30+02:00 is
    // 22:30 UTC on the day before.
    t.ms -= std::int64_t(offsetMinutes) * 60'000;
    return t;
}

} // namespace swish
