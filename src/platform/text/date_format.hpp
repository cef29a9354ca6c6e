#pragma once
#include "platform/core/date_time.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace swish {

// Date texts in the invariant culture, always in UTC.

// The general form "MM/dd/yyyy HH:mm:ss", e.g. "12/22/2026 10:00:00".
std::string formatGeneral(DateTime t);

// Reads the general form leniently: one- or two-digit month, day and hour, seconds optional,
// an optional fraction, an "AM"/"PM" suffix, a date alone, or the ISO form
// "2026-12-22T10:00:00Z". Day-first forms are not guessed at (use parsePattern). nullopt when
// the text is not a valid date.
std::optional<DateTime> parseGeneral(std::string_view text);

// Custom patterns: yyyy, yy, y, MMMM, MMM, MM, M, dddd, ddd, dd, d, HH, H, hh, h, mm, m, ss, s,
// f..fffffff (fractions), tt, t; quoted 'text' or "text", '\' escapes and any other character
// are literals. Month and day names are the English invariant ones.
std::string formatPattern(DateTime t, std::string_view pattern);

// Reads `text` exactly as `pattern` describes it. A doubled numeric token ("dd") needs two
// digits, a single one ("d") takes one or two. Fields the pattern lacks default to
// 1970-01-01 00:00:00, so a time-only pattern yields the time of day as milliseconds since
// midnight. "yy" maps 00-49 to 2000-2049 and 50-99 to 1950-1999. nullopt on a mismatch or an
// impossible date (February 30).
std::optional<DateTime> parsePattern(std::string_view text, std::string_view pattern);

} // namespace swish
