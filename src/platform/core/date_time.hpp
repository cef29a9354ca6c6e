#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace swish {

// A UTC instant with millisecond resolution. Every wall-clock value of the game is one of these;
// texts are made and read by the helpers in platform/text.
struct DateTime {
    std::int64_t ms = 0; // milliseconds since 1970-01-01T00:00:00Z

    static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0);
    static DateTime fromSeconds(double unixSeconds);

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int dayOfWeek() const; // 0 = Sunday
    DateTime date() const; // midnight of the same day

    DateTime addSeconds(double s) const;
    DateTime addMinutes(double m) const { return addSeconds(m * 60.0); }
    DateTime addDays(double d) const { return addSeconds(d * 86400.0); }
    double secondsSince(DateTime earlier) const { return double(ms - earlier.ms) / 1000.0; }
    double unixSeconds() const { return double(ms) / 1000.0; }

    auto operator<=>(const DateTime&) const = default;
};

// "2026-12-22T10:00:00Z" (a fraction and a numeric offset are accepted when reading).
std::string toIso8601(DateTime t);
std::optional<DateTime> parseIso8601(std::string_view text);

} // namespace swish
