/*
 * Converts between DateTime values and text, using either a custom pattern or the fixed general
 * form. A pattern is first split into tokens, and the same tokens drive both directions:
 * formatting appends the text of each one, parsing lets each one consume input through a Scanner
 * and fill in CivilFields. The general reader drives the Scanner directly, after giving the ISO
 * reader the first try. Civil fields read here pass through toDateTime, which applies the AM/PM
 * marker and rejects impossible values before a DateTime is built.
 */
#include "platform/text/date_format.hpp"

#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

namespace swish {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// One piece of a date pattern: a run of one field letter, or literal text.
struct DateToken {
    char letter = '\0'; // '\0' for literal text
    int count = 0;
    // A view into the pattern, so the pattern's characters must outlive the tokens.
    std::string_view literal;
};

bool isFieldLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' ||
           c == 'f' || c == 't';
}

// "yyyy-MM" becomes a run of four 'y', the literal "-" and a run of two 'M'. Literal characters
// outside quotes each get their own token.
std::vector<DateToken> tokenize(std::string_view pattern) {
    std::vector<DateToken> tokens;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = pattern.find(c, i + 1);
            // A quote that is never closed takes the rest of the pattern as its literal.
            const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
            tokens.push_back({'\0', 0, pattern.substr(i + 1, stop - i - 1)});
            i = stop + 1;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            tokens.push_back({'\0', 0, pattern.substr(i + 1, 1)});
            i += 2;
        } else if (c == '%' && i + 1 < pattern.size() && isFieldLetter(pattern[i + 1])) {
            ++i; // "%d" is the single-letter token on its own
        } else if (isFieldLetter(c)) {
            std::size_t end = i;
            while (end < pattern.size() && pattern[end] == c) ++end;
            tokens.push_back({c, int(end - i), {}});
            i = end;
        } else {
            tokens.push_back({'\0', 0, pattern.substr(i, 1)});
            ++i;
        }
    }
    return tokens;
}

// The width is a minimum: 7 at width 2 gives "07", while 2026 at width 3 stays "2026".
std::string padded(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

// Hours 0 and 12 both show as 12, and 13 shows as 1.
int twelveHour(int hour) {
    return hour % 12 == 0 ? 12 : hour % 12;
}

// Digits are cut, not rounded. 45 ms becomes "0450000", so two digits give "04" and seven give the
// whole string; the four added zeros are what makes seven digits available.
std::string fraction(int millisecond, int digits) {
    std::string text = padded(millisecond, 3) + "0000";
    return text.substr(0, std::size_t(std::min(digits, 7)));
}

std::string formatToken(DateTime t, const DateToken& tok) {
    const int n = tok.count;
    switch (tok.letter) {
    case 'y':
        // A single 'y' drops the century without padding: 2005 gives "5", where "yy" gives "05".
        if (n == 1) return std::to_string(t.year() % 100);
        return padded(n == 2 ? t.year() % 100 : t.year(), n);
    case 'M':
        if (n >= 3) {
            const std::string_view name = kMonthNames[std::size_t(t.month() - 1)];
            return std::string(n == 3 ? name.substr(0, 3) : name);
        }
        return padded(t.month(), n);
    case 'd':
        if (n >= 3) {
            const std::string_view name = kDayNames[std::size_t(t.dayOfWeek())];
            return std::string(n == 3 ? name.substr(0, 3) : name);
        }
        return padded(t.day(), n);
    case 'H': return padded(t.hour(), std::min(n, 2));
    case 'h': return padded(twelveHour(t.hour()), std::min(n, 2));
    case 'm': return padded(t.minute(), std::min(n, 2));
    case 's': return padded(t.second(), std::min(n, 2));
    case 'f': return fraction(t.millisecond(), n);
    case 't': {
        const char* marker = t.hour() < 12 ? "AM" : "PM";
        return n == 1 ? std::string(1, marker[0]) : std::string(marker);
    }
    default: return std::string(tok.literal);
    }
}

// Reads a text left to right; every read either consumes what it matched or fails.
class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) {}

    // Takes as many digits as it can up to maxDigits, so "123" with a maximum of 2 yields 12 and
    // leaves the "3". On failure neither the cursor nor `out` changes, which lets callers try
    // another form at the same place.
    bool number(int minDigits, int maxDigits, int& out) {
        int digits = 0, value = 0;
        while (digits < maxDigits && pos_ + std::size_t(digits) < s_.size() &&
               std::isdigit(static_cast<unsigned char>(s_[pos_ + std::size_t(digits)]))) {
            value = value * 10 + (s_[pos_ + std::size_t(digits)] - '0');
            ++digits;
        }
        if (digits < minDigits) return false;
        pos_ += std::size_t(digits);
        out = value;
        return true;
    }

    bool literal(std::string_view text) {
        if (s_.substr(pos_, text.size()) != text) return false;
        pos_ += text.size();
        return true;
    }

    bool literalNoCase(std::string_view text) {
        // The cursor never passes the end, so this subtraction cannot wrap, and the loop below
        // stays inside the text.
        if (s_.size() - pos_ < text.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(s_[pos_ + i])) !=
                std::tolower(static_cast<unsigned char>(text[i])))
                return false;
        }
        pos_ += text.size();
        return true;
    }

    // Index of the name found at the cursor, or -1; abbreviations are the first three letters.
    template <std::size_t N>
    int name(const std::array<std::string_view, N>& names, bool abbreviated) {
        // A failed comparison leaves the cursor in place, so each name is tried from the same
        // position. The order is harmless because no name in either table is the beginning of
        // another.
        for (std::size_t i = 0; i < N; ++i) {
            if (literalNoCase(abbreviated ? names[i].substr(0, 3) : names[i])) return int(i);
        }
        return -1;
    }

    // Returns whether at least one space was there; callers that treat spaces as optional ignore
    // the result.
    bool skipSpaces() {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
        return pos_ > start;
    }

    bool atEnd() const { return pos_ == s_.size(); }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

struct CivilFields {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    // Kept apart from the hour because a pattern may put the marker before it; toDateTime combines
    // them once everything is read.
    int meridiem = -1; // -1 none, 0 AM, 1 PM
};

bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> toDateTime(CivilFields f) {
    if (f.meridiem >= 0) {
        if (f.hour < 1 || f.hour > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
        f.hour = f.hour % 12 + (f.meridiem == 1 ? 12 : 0);
    }
    // The month is tested before daysInMonth uses it as an index, so keep this order. Milliseconds
    // need no test: readFraction produces at most 999.
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
        f.day > daysInMonth(f.year, f.month) || f.hour > 23 || f.minute > 59 || f.second > 59)
        return std::nullopt;
    return DateTime::fromCivil(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond);
}

// Reads exactly `digits` digits and scales them to milliseconds: "5" is multiplied up to 500, and
// "1234567" is divided down to 123, dropping the finer digits.
bool readFraction(Scanner& in, int digits, int& millisecond) {
    int value = 0;
    if (!in.number(digits, digits, value)) return false;
    for (int i = digits; i < 3; ++i) value *= 10;
    for (int i = 3; i < digits; ++i) value /= 10;
    millisecond = value;
    return true;
}

bool readMeridiem(Scanner& in, bool oneLetter, int& meridiem) {
    if (in.literalNoCase(oneLetter ? "A" : "AM"))
        meridiem = 0;
    else if (in.literalNoCase(oneLetter ? "P" : "PM"))
        meridiem = 1;
    else
        return false;
    return true;
}

bool readYear(Scanner& in, int count, int& year) {
    // Three or more letters demand exactly that many digits, and the value is taken as the full
    // year.
    if (count > 2) return in.number(count, count, year);
    if (!in.number(count, 2, year)) return false;
    year += year < 50 ? 2000 : 1900;
    return true;
}

bool readMonth(Scanner& in, int count, int& month) {
    if (count <= 2) return in.number(count, 2, month);
    const int index = in.name(kMonthNames, count == 3);
    // A name that was not found gives month 0 here, but the false result makes the caller discard
    // the fields.
    month = index + 1;
    return index >= 0;
}

// Two-letter numeric tokens need exactly two digits, one-letter tokens take one or two.
bool readTwoDigitField(Scanner& in, int count, int& out) {
    return in.number(count >= 2 ? 2 : 1, 2, out);
}

bool readToken(Scanner& in, const DateToken& tok, CivilFields& f) {
    switch (tok.letter) {
    case 'y': return readYear(in, tok.count, f.year);
    case 'M': return readMonth(in, tok.count, f.month);
    case 'd':
        // A weekday name is matched and passed over; it sets no field and is not compared with the
        // date.
        if (tok.count >= 3) return in.name(kDayNames, tok.count == 3) >= 0;
        return readTwoDigitField(in, tok.count, f.day);
    case 'H': return readTwoDigitField(in, tok.count, f.hour);
    // Hour 0 passes here, but toDateTime refuses it if an AM/PM marker was also read.
    case 'h': return readTwoDigitField(in, tok.count, f.hour) && f.hour <= 12;
    case 'm': return readTwoDigitField(in, tok.count, f.minute);
    case 's': return readTwoDigitField(in, tok.count, f.second);
    case 'f': return readFraction(in, std::min(tok.count, 7), f.millisecond);
    case 't': return readMeridiem(in, tok.count == 1, f.meridiem);
    default: return in.literal(tok.literal);
    }
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// "H:mm[:ss[.fff]] [AM|PM]" after the date of the general form.
bool readGeneralTime(Scanner& in, CivilFields& f) {
    if (!in.number(1, 2, f.hour) || !in.literal(":") || !in.number(2, 2, f.minute)) return false;
    if (in.literal(":")) {
        if (!in.number(2, 2, f.second)) return false;
        if (in.literal(".")) {
            int digits = 0;
            // Tries three digits, then two, then one, because readFraction wants an exact count
            // and consumes nothing when it fails. ".5" fails twice and then gives 500 ms. In
            // ".1234" the first try takes "123", and the left-over "4" is refused below as a
            // marker.
            for (int d = 3; d >= 1 && digits == 0; --d) {
                if (readFraction(in, d, f.millisecond)) digits = d;
            }
            if (digits == 0) return false;
        }
    }
    // The space before the marker is optional, so "10:00PM" is read like "10:00 PM".
    in.skipSpaces();
    if (!in.atEnd() && !readMeridiem(in, false, f.meridiem)) return false;
    return true;
}

// The core ISO reader only bounds the day by 31; February 30 must not roll into March.
bool isoDateExists(std::string_view text) {
    CivilFields f;
    Scanner in(text);
    // Looks only at the leading yyyy-MM-dd; the time part is left to the ISO reader.
    return in.number(4, 4, f.year) && in.literal("-") && in.number(2, 2, f.month) &&
           in.literal("-") && in.number(2, 2, f.day) && toDateTime(f).has_value();
}

} // namespace

std::string formatPattern(DateTime t, std::string_view pattern) {
    std::string out;
    for (const DateToken& tok : tokenize(pattern)) out += formatToken(t, tok);
    return out;
}

std::optional<DateTime> parsePattern(std::string_view text, std::string_view pattern) {
    Scanner in(text);
    CivilFields fields;
    for (const DateToken& tok : tokenize(pattern)) {
        if (!readToken(in, tok, fields)) return std::nullopt;
    }
    // Text left over after the last token is a mismatch, not something to ignore.
    if (!in.atEnd()) return std::nullopt;
    return toDateTime(fields);
}

std::string formatGeneral(DateTime t) {
    return formatPattern(t, "MM/dd/yyyy HH:mm:ss");
}

std::optional<DateTime> parseGeneral(std::string_view text) {
    text = trimmed(text);
    // Once the ISO reader accepts the text, the answer is final: an impossible day gives nullopt
    // without trying the slash form.
    if (auto iso = parseIso8601(text)) return isoDateExists(text) ? iso : std::nullopt;
    Scanner in(text);
    CivilFields f;
    if (!in.number(1, 2, f.month) || !in.literal("/") || !in.number(1, 2, f.day) ||
        !in.literal("/") || !in.number(4, 4, f.year))
        return std::nullopt;
    // A date alone ends here. Otherwise at least one space must separate it from the time, so
    // "12/22/202610:00" fails.
    if (!in.atEnd() && (!in.skipSpaces() || !readGeneralTime(in, f))) return std::nullopt;
    // Catches text after the AM/PM marker, which readGeneralTime does not look at.
    if (!in.atEnd()) return std::nullopt;
    return toDateTime(f);
}

} // namespace swish
