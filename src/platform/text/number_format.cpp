/*
 * Formats numbers by custom or standard patterns, writes and reads culture-free number text, and
 * rounds halves to even. Pattern formatting turns the value into decimal digits with an exponent,
 * picks a pattern section, measures that section's placeholders, rounds the digits to fit and then
 * walks the section again to print them. Scaling and rounding are done on the digit string, so
 * they add no binary error. The plain text functions bypass all this and use the standard
 * library's shortest conversions.
 */
#include "platform/text/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace swish {
namespace {

// Significant digits kept before a pattern rounds. A float is widened to double first, which turns
// 0.1f into 0.10000000149...; keeping 7 digits brings it back to 0.1.
constexpr int kDoubleCustomPrecision = 15;
constexpr int kFloatCustomPrecision = 7;

// |value| as decimal digits: value = 0.d1d2d3... * 10^exponent. Zero has no digits.
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool negative = false;

    bool isZero() const { return digits.empty(); }
};

// Keeps the digits in one form: no trailing zeros, and an empty string with exponent 0 for zero,
// which is what isZero() relies on.
void trimTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// 1234.5 at 7 digits prints as "1.234500e+03", which leaves digits "12345" and exponent 4, meaning
// 0.12345 * 10^4. Negative zero keeps its sign flag although it has no digits.
Decimal toDecimal(double value, int significantDigits) {
    Decimal d;
    d.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, magnitude);
    const char* e = buf;
    while (*e != 'e') {
        if (*e != '.') d.digits.push_back(*e);
        ++e;
    }
    // One more than the printed exponent, because the point here stands before the first digit,
    // not after it.
    d.exponent = std::atoi(e + 1) + 1;
    trimTrailingZeros(d);
    return d;
}

// Half away from zero on the decimal digits, which is how custom numeric patterns round.
void roundToDecimals(Decimal& d, int decimals) {
    // How many leading digits survive. 1234.5 to 0 decimals keeps 4, and the next digit, '5',
    // rounds it up to 1235.
    const int keep = d.exponent + decimals;
    // The first digit lies beyond the one that decides the rounding, so the result is zero: 0.004
    // to one decimal gives keep = -1.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    if (keep >= int(d.digits.size())) return;
    const bool roundUp = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9') d.digits[std::size_t(i--)] = '0';
        // The carry ran past the first digit, or no digits were kept. 9.99 to one decimal goes
        // from "99" to "00" to "100" with exponent 2, which is 10; 0.5 to none becomes "1" with
        // exponent 1.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[std::size_t(i)];
        }
    }
    trimTrailingZeros(d);
}

// Restores the zeros that trimming removed: "1" with exponent 2 gives "10". Values below 1 give no
// digits at all, so a leading zero appears only if the pattern asks for it.
std::string integerDigits(const Decimal& d) {
    if (d.exponent <= 0) return {};
    std::string out = d.digits.substr(0, std::size_t(d.exponent));
    out.resize(std::size_t(d.exponent), '0');
    return out;
}

std::string fractionDigits(const Decimal& d, int count) {
    std::string out;
    for (int j = 0; j < count; ++j) {
        // A negative position is a zero between the point and the first digit: 0.05 is "5" with
        // exponent -1, so two places give "05".
        const int p = d.exponent + j;
        out.push_back(p >= 0 && p < int(d.digits.size()) ? d.digits[std::size_t(p)] : '0');
    }
    return out;
}

// Walks a pattern section, handing each unquoted character or each literal run to `visit`.
template <class Visit> void walkPattern(std::string_view section, Visit&& visit) {
    // layoutOf and renderSection both go through this walk, so they agree on which characters are
    // placeholders. A literal run arrives as '\0' plus its text.
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = section.find(c, i + 1);
            const std::size_t stop = end == std::string_view::npos ? section.size() : end;
            visit('\0', section.substr(i + 1, stop - i - 1));
            // Stops on the closing quote; the loop's own increment steps past it.
            i = stop;
        } else if (c == '\\' && i + 1 < section.size()) {
            visit('\0', section.substr(++i, 1));
        } else {
            visit(c, std::string_view{});
        }
    }
}

struct SectionLayout {
    int integerPlaceholders = 0;
    int minIntegerDigits = 0;
    int decimalPlaceholders = 0;
    int minDecimalDigits = 0;
    bool grouping = false;
    int exponentShift = 0; // +2 per '%', -3 per scaling comma
};

// Measures a section before anything is printed. Commas between integer placeholders turn on
// grouping, while commas after the last one each divide by a thousand: "#,##0" groups, and "0,,"
// shows 1234567 as 1.
SectionLayout layoutOf(std::string_view section) {
    SectionLayout l;
    bool seenPoint = false;
    int firstZero = -1;
    int commaAt = -1; // integer placeholders seen when the last run of commas started
    int commaRun = 0;
    walkPattern(section, [&](char c, std::string_view) {
        if (c == '0' || c == '#') {
            if (seenPoint) {
                ++l.decimalPlaceholders;
                // The last '0' sets the minimum, so "0.0#0" shows three decimals even though a '#'
                // stands among them.
                if (c == '0') l.minDecimalDigits = l.decimalPlaceholders;
            } else {
                if (c == '0' && firstZero < 0) firstZero = l.integerPlaceholders;
                ++l.integerPlaceholders;
            }
        } else if (c == '.') {
            seenPoint = true;
        } else if (c == ',' && !seenPoint && l.integerPlaceholders > 0) {
            if (commaAt == l.integerPlaceholders) {
                ++commaRun;
            } else {
                // Another placeholder followed the earlier comma run, so that run was for grouping
                // and only the new one can still scale.
                if (commaAt >= 0) l.grouping = true;
                commaAt = l.integerPlaceholders;
                commaRun = 1;
            }
        } else if (c == '%') {
            l.exponentShift += 2;
        }
    });
    if (commaAt >= 0) {
        // Only at the end is it known whether more integer placeholders followed the last comma
        // run.
        if (commaAt == l.integerPlaceholders)
            l.exponentShift -= 3 * commaRun;
        else
            l.grouping = true;
    }
    // Counts from the first '0' to the point, so a later '#' pads too: "0##" needs three digits,
    // "#,##0" one.
    if (firstZero >= 0) l.minIntegerDigits = l.integerPlaceholders - firstZero;
    return l;
}

std::string renderSection(std::string_view section, const SectionLayout& l, const Decimal& d,
                          bool withMinus) {
    const std::string intDigits = integerDigits(d);
    const std::string fraction = fractionDigits(d, l.decimalPlaceholders);
    // For an all-zero fraction find_last_not_of returns npos, and adding 1 wraps it to 0, so no
    // optional decimals are shown.
    int shownDecimals = int(fraction.find_last_not_of('0') + 1);
    if (shownDecimals < l.minDecimalDigits) shownDecimals = l.minDecimalDigits;
    const int n = int(intDigits.size());
    const int widest = std::max(n, l.minIntegerDigits);

    std::string out = withMinus ? "-" : "";
    auto emitDigit = [&](int p) { // p counts from the units digit leftwards
        out.push_back(p < n ? intDigits[std::size_t(n - 1 - p)] : '0');
        // The comma follows a digit with a multiple of three digits to its right. Padding zeros
        // count as well: 5 in "0,000" prints "0,005".
        if (l.grouping && p > 0 && p % 3 == 0) out.push_back(',');
    };
    auto emitLeadingDigits = [&] {
        // Digits that outnumber the placeholders come out before the first one, so 123 in "0"
        // keeps its 1 and 2.
        for (int p = widest - 1; p >= l.integerPlaceholders; --p) emitDigit(p);
    };
    int intIndex = 0, decIndex = 0;
    bool seenPoint = false;
    walkPattern(section, [&](char c, std::string_view literal) {
        if (c == '\0') {
            out += literal;
        } else if ((c == '0' || c == '#') && !seenPoint) {
            if (intIndex == 0) emitLeadingDigits();
            const int p = l.integerPlaceholders - 1 - intIndex++;
            // Placeholders left of the widest needed position print nothing: 5 in "#,##0" skips
            // three and prints one digit.
            if (p < widest) emitDigit(p);
        } else if (c == '0' || c == '#') {
            if (decIndex < shownDecimals) out.push_back(fraction[std::size_t(decIndex)]);
            ++decIndex;
        } else if (c == '.') {
            if (seenPoint) return;
            seenPoint = true;
            // With no integer placeholder to trigger them, the integer digits are printed at the
            // point: 12.5 in ".00" gives "12.50".
            if (l.integerPlaceholders == 0) emitLeadingDigits();
            // The point disappears along with the decimals, so 3 in "0.##" gives "3".
            if (shownDecimals > 0) out.push_back('.');
        } else if (c != ',') {
            out.push_back(c);
        }
    });
    return out;
}

// Splits at semicolons that are neither quoted nor escaped, into at most three sections; further
// semicolons stay in the third. There is always at least one section, even for an empty pattern.
std::vector<std::string_view> splitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = '\0';
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote != '\0') {
            if (c == quote) quote = '\0';
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';' && sections.size() < 2) {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

// "N2", "F0", "D5" and friends, rewritten as the custom pattern they stand for.
std::optional<std::string> standardPattern(std::string_view pattern) {
    // Accepts one letter and at most two more characters, which must parse as the precision.
    if (pattern.empty() || pattern.size() > 3) return std::nullopt;
    int precision = -1;
    if (pattern.size() > 1) {
        auto r = std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), precision);
        if (r.ec != std::errc{} || r.ptr != pattern.data() + pattern.size()) return std::nullopt;
    }
    const auto decimals = [&](int fallback) {
        const int count = precision < 0 ? fallback : precision;
        return count == 0 ? std::string{} : "." + std::string(std::size_t(count), '0');
    };
    switch (pattern[0]) {
    case 'N':
    case 'n': return "#,##0" + decimals(2);
    case 'F':
    case 'f': return "0" + decimals(2);
    case 'D':
    case 'd': return std::string(std::size_t(std::max(precision, 1)), '0');
    default: return std::nullopt;
    }
}

std::optional<std::string> nonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

std::string formatWithPrecision(double value, std::string_view pattern, int significantDigits) {
    if (auto special = nonFiniteText(value)) return *special;
    if (auto standard = standardPattern(pattern)) {
        // The rewritten pattern starts with '#' or '0', which standardPattern does not recognise,
        // so this recurses only once.
        return formatWithPrecision(value, *standard, significantDigits);
    }
    const std::vector<std::string_view> sections = splitSections(pattern);
    // An empty second section falls back to the first, which then prints the minus sign itself.
    const bool useNegativeSection =
        std::signbit(value) && sections.size() >= 2 && !sections[1].empty();
    std::string_view section = useNegativeSection ? sections[1] : sections[0];

    const Decimal original = toDecimal(value, significantDigits);
    auto rounded = [&](const SectionLayout& l) {
        Decimal d = original;
        // Moving the exponent scales without arithmetic: 0.125 in "0%" becomes 12.5 and then
        // rounds to "13%".
        if (!d.isZero()) d.exponent += l.exponentShift;
        roundToDecimals(d, l.decimalPlaceholders);
        return d;
    };
    SectionLayout layout = layoutOf(section);
    Decimal d = rounded(layout);
    // The zero section is chosen after rounding, so 0.004 uses it when the first section has two
    // decimals. The original value is then rounded again for the new layout.
    if (d.isZero() && sections.size() == 3 && !sections[2].empty()) {
        section = sections[2];
        layout = layoutOf(section);
        d = rounded(layout);
    }
    // A value that rounds to zero loses its sign: -0.004 in "0.00" prints "0.00". A negative
    // section writes whatever sign it wants itself.
    const bool withMinus = d.negative && !d.isZero() && !useNegativeSection;
    return renderSection(section, layout, d, withMinus);
}

template <class T> std::string shortestText(T value) {
    if (auto special = nonFiniteText(double(value))) return *special;
    char buf[64];
    // Gives the shortest text that reads back as the same value of type T. Keeping float as float
    // matters: 0.1f prints "0.1", not its widened digits.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

double roundHalfEvenInDouble(double v) {
    const double lower = std::floor(v);
    const double diff = v - lower;
    if (diff > 0.5) return lower + 1;
    if (diff < 0.5) return lower;
    // An exact half goes to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

} // namespace

std::string formatGrouped(long long n) {
    // Through the unsigned magnitude so LLONG_MIN has a positive counterpart.
    unsigned long long magnitude = n < 0 ? 0ULL - (unsigned long long)n : (unsigned long long)n;
    const std::string digits = std::to_string(magnitude);
    std::string out = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits still to print are a multiple of three; in "1234567"
        // that is before the 2 and the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string formatNumberPattern(double value, std::string_view pattern) {
    return formatWithPrecision(value, pattern, kDoubleCustomPrecision);
}

std::string formatFloatPattern(float value, std::string_view pattern) {
    return formatWithPrecision(double(value), pattern, kFloatCustomPrecision);
}

std::string formatFloatInvariant(double value) {
    return shortestText(value);
}
std::string formatFloatInvariant(float value) {
    return shortestText(value);
}

std::optional<double> parseFloatInvariant(std::string_view text) {
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text. from_chars also reads "inf" and "nan", which the finite
    // check turns away.
    if (text.empty() || r.ec != std::errc{} || r.ptr != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

long long roundHalfToEven(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    // Converting a double outside the range of long long is undefined, so such values are clamped
    // before the cast.
    if (value >= kLimit) return LLONG_MAX;
    if (value <= -kLimit) return LLONG_MIN;
    return (long long)roundHalfEvenInDouble(value);
}

double roundToDigits(double value, int digits) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    digits = std::clamp(digits, 0, 15);
    // Past 1e16 every double is already a whole number, and scaling would only lose bits.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
    const double scale = kPowers[digits];
    // 0.125 to two digits scales to 12.5, goes to the even 12 and comes back as 0.12.
    return roundHalfEvenInDouble(value * scale) / scale;
}

} // namespace swish
