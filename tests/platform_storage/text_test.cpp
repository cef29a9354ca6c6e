/*
 * Pins down how dates, numbers and placeholder texts are written and read, mostly through tables
 * of input and expected result that one loop per test runs through. The date tests cover a fixed
 * month-first form and free patterns, in both directions. The number tests keep two rounding rules
 * apart: formatted text rounds halves away from zero, while the Rounding functions take them to
 * the even neighbour. The placeholder tests come last and build on the number patterns, so a
 * change in those rules can show up there too.
 */
#include "platform/text/date_format.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/string_format.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace swish {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// DateTime and not in the unnamed one below. The milliseconds are printed apart so that times
// differing only there can be told from each other.
void PrintTo(const DateTime& t, std::ostream* os) {
    *os << toIso8601(t) << " +" << t.millisecond() << "ms";
}

namespace {

DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime::fromCivil(y, mo, d, h, mi, s, ms);
}

TEST(DateFormat, GeneralFormPadsEveryField) {
    EXPECT_EQ(formatGeneral(at(2026, 12, 22, 10, 0, 0)), "12/22/2026 10:00:00");
    // Milliseconds are cut off, not rounded: 5.999 seconds stay 05.
    EXPECT_EQ(formatGeneral(at(2026, 1, 5, 3, 4, 5, 999)), "01/05/2026 03:04:05");
}

TEST(DateFormat, ParseGeneralIsLenientButNotGuessing) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // The month comes first, and 22/12/2026 is refused rather than read with day and month
    // swapped. Month, day and hour may have one digit, but minutes need two and the year four.
    // With AM or PM the hour must fit a 12-hour clock: 12:30 AM becomes 0:30, 12:30pm stays 12:30,
    // and 13:00 PM fails.
    const Case cases[] = {
        {"12/22/2026 10:00:00", at(2026, 12, 22, 10)},
        {"  12/22/2026 10:00:00 ", at(2026, 12, 22, 10)},
        {"1/5/2026 3:04:05", at(2026, 1, 5, 3, 4, 5)},
        {"1/5/2026 3:04", at(2026, 1, 5, 3, 4)},
        {"1/5/2026", at(2026, 1, 5)},
        {"12/22/2026 10:00:00 PM", at(2026, 12, 22, 22)},
        {"12/22/2026 12:30 AM", at(2026, 12, 22, 0, 30)},
        {"12/22/2026 12:30pm", at(2026, 12, 22, 12, 30)},
        {"12/22/2026 10:00:00.25", at(2026, 12, 22, 10, 0, 0, 250)},
        {"2/29/2028 00:00:00", at(2028, 2, 29)},
        {"2026-12-22T10:00:00Z", at(2026, 12, 22, 10)},
        {"2026-02-30T10:00:00Z", std::nullopt},
        {"22-12-2026 10:00", std::nullopt},
        {"22/12/2026 10:00:00", std::nullopt},
        {"2/29/2026 00:00:00", std::nullopt},
        {"12/22/2026 24:00:00", std::nullopt},
        {"12/22/2026 13:00 PM", std::nullopt},
        {"12/22/2026 10:0", std::nullopt},
        {"12/22/26 10:00", std::nullopt},
        {"12/22/2026 10:00:00 XM", std::nullopt},
        {"12/22/202610:00", std::nullopt},
        {"garbage", std::nullopt},
        {"", std::nullopt},
    };
    // All rows share this line, so the text is streamed to show which one failed.
    for (const Case& c : cases) EXPECT_EQ(parseGeneral(c.text), c.expected) << c.text;
}

TEST(DateFormat, FormatPatternTokens) {
    const DateTime evening = at(2026, 12, 22, 22, 5, 9, 42);
    struct Case {
        DateTime t;
        const char* pattern;
        const char* expected;
    };
    // Repeating a letter sets the padding: 42 ms gives 042 for fff, and hour 22 gives 10 for h.
    // Midnight and noon both show as 12. Quoted text and a letter after a backslash are copied
    // literally, while the percent sign in the last row leaves no output of its own.
    const Case cases[] = {
        {evening, "dd-MM-yyyy HH:mm", "22-12-2026 22:05"},
        {evening, "dd.MM.yyyy", "22.12.2026"},
        {evening, "yyyy-MM-dd", "2026-12-22"},
        {evening, "HH:mm:ss", "22:05:09"},
        {evening, "MM/dd/yyyy HH:mm:ss", "12/22/2026 22:05:09"},
        {evening, "H:m:s.fff", "22:5:9.042"},
        {evening, "h:mm tt", "10:05 PM"},
        {at(2026, 1, 2), "hh:mm t", "12:00 A"},
        {at(2026, 1, 2, 12), "h tt", "12 PM"},
        {at(2007, 3, 4), "d/M/yy", "4/3/07"},
        {evening, "MMM d, dddd", "Dec 22, Tuesday"},
        {evening, "ddd MMMM", "Tue December"},
        {evening, "'Day' d \\d 'HH'", "Day 22 d HH"},
        {evening, "%d", "22"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatPattern(c.t, c.pattern), c.expected) << c.pattern;
}

TEST(DateFormat, ParsePatternReadsWhatFormatPatternWrites) {
    // Day, month, hour, minute and second all differ, so two fields swapped by the parser would be
    // noticed.
    const DateTime t = at(2031, 7, 9, 21, 4, 3, 120);
    const DateTime wholeSeconds = at(2031, 7, 9, 21, 4, 3);
    // A pattern without fff loses the 120 ms, so those rows expect wholeSeconds. The 12-hour
    // patterns carry tt, as 21 is written as 9 and could not be read back without it.
    const std::pair<const char*, DateTime> cases[] = {
        {"dd-MM-yyyy HH:mm:ss.fff", t},           {"yyyyMMdd-HHmmss'.'fff", t},
        {"dddd, MMMM d yyyy hh:mm:ss.fff tt", t}, {"d.M.yyyy h:m:s tt", wholeSeconds},
        {"MM/dd/yyyy HH:mm:ss", wholeSeconds},
    };
    for (const auto& [p, expected] : cases)
        EXPECT_EQ(parsePattern(formatPattern(t, p), p), expected) << p;
}

TEST(DateFormat, ParsePatternIsExact) {
    struct Case {
        const char* text;
        const char* pattern;
        std::optional<DateTime> expected;
    };
    // Nothing is trimmed, and dd wants two digits where d also takes one. Fields absent from the
    // pattern come from 1970-01-01, so "Day 5" is 5 January 1970. Two-digit years split between
    // 49, read as 2049, and 50, read as 1950. Names and AM/PM ignore case.
    const Case cases[] = {
        {"22-12-2026 10:00", "dd-MM-yyyy HH:mm", at(2026, 12, 22, 10)},
        {"1-2-2026 3:04", "d-M-yyyy H:mm", at(2026, 2, 1, 3, 4)},
        {"1-12-2026 10:00", "dd-MM-yyyy HH:mm", std::nullopt},
        {"22-12-2026 10:00 ", "dd-MM-yyyy HH:mm", std::nullopt},
        {"22/12/2026", "dd.MM.yyyy", std::nullopt},
        {"31.02.2026", "dd.MM.yyyy", std::nullopt},
        {"29.02.2024", "dd.MM.yyyy", at(2024, 2, 29)},
        {"10:30:15", "HH:mm:ss", at(1970, 1, 1, 10, 30, 15)},
        {"10:60:00", "HH:mm:ss", std::nullopt},
        {"10:05 pm", "hh:mm tt", at(1970, 1, 1, 22, 5)},
        {"12:05 AM", "hh:mm tt", at(1970, 1, 1, 0, 5)},
        {"13:05 PM", "hh:mm tt", std::nullopt},
        {"01.01.49", "dd.MM.yy", at(2049, 1, 1)},
        {"01.01.50", "dd.MM.yy", at(1950, 1, 1)},
        {"Day 5", "'Day' d", at(1970, 1, 5)},
        {"jun 3 2026", "MMM d yyyy", at(2026, 6, 3)},
        {"Jux 3 2026", "MMM d yyyy", std::nullopt},
        {"", "yyyy-MM-dd", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsePattern(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
}

TEST(NumberFormat, GroupedIntegers) {
    // LLONG_MIN is the edge case: its magnitude is one above LLONG_MAX, so simply negating it as a
    // long long would overflow.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1234, "-1,234"},
        {1234567, "1,234,567"},
        {-100000, "-100,000"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [n, expected] : cases) EXPECT_EQ(formatGrouped(n), expected) << n;
}

TEST(NumberFormat, CustomPatternsFollowTheDigitPlaceholderRules) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // A comma at the end of the digits divides by 1000, so 1234567 becomes 1234.567 and then
    // 1,235. The section is settled after rounding: 0.004 shows as 0.00 in the first one and so
    // takes the third, "nil". A negative section brings its own sign, which is why (1,234) has no
    // minus.
    const Case cases[] = {
        // '#' drops insignificant zeros, so zero vanishes entirely.
        {0, "#,##", ""},
        {0, "#", ""},
        {0, "#,##0", "0"},
        {0.5, "#.##", ".5"},
        {1, "0.##", "1"},
        {1.2, "0.00", "1.20"},
        {5, "000", "005"},
        {12.5, ".00", "12.50"},
        {1234567, "#,##", "1,234,567"},
        {1234567, "#,##0,", "1,235"},
        {-1234, "#,##0", "-1,234"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
        // Half away from zero, on the value taken to 15 significant digits.
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.05, "0.0", "0.1"},
        {2.675, "0.00", "2.68"},
        {9.995, "0.00", "10.00"},
        {1234.5, "#,##0", "1,235"},
        {-0.4, "0", "0"},
        // Sections, standard forms, percent and literals.
        {-1234, "#,##0;(#,##0)", "(1,234)"},
        {0, "#;-#;zero", "zero"},
        {0.004, "0.00;-0.00;nil", "nil"},
        {1234.567, "N2", "1,234.57"},
        {1234.5, "N0", "1,235"},
        {-3.14159, "F3", "-3.142"},
        {42, "D5", "00042"},
        {0.256, "0%", "26%"},
        {123, "'#'0 \"pts\"", "#123 pts"},
        {7, "\\#0", "#7"},
        {std::nan(""), "0", "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatNumberPattern(c.value, c.pattern), c.expected)
            << c.value << " with " << c.pattern;
    }
}

// As a double, 2.675f is about 2.67499995, which 15 digits still show to be below the half. At
// float precision it is 2.675 and rounds up.
TEST(NumberFormat, FloatsAreRoundedAtFloatPrecision) {
    EXPECT_EQ(formatFloatPattern(2.675f, "0.00"), "2.68");
    EXPECT_EQ(formatNumberPattern(double(2.675f), "0.00"), "2.67"); // 2.67499995...
    EXPECT_EQ(formatFloatPattern(0.1f, "0.000000000"), "0.100000000");
}

TEST(NumberFormat, ShortestInvariantText) {
    EXPECT_EQ(formatFloatInvariant(0.75), "0.75");
    EXPECT_EQ(formatFloatInvariant(1.0), "1");
    EXPECT_EQ(formatFloatInvariant(-3.5), "-3.5");
    EXPECT_EQ(formatFloatInvariant(0.1 + 0.2), "0.30000000000000004");
    // The argument must stay a float: widened to double, the shortest text would be
    // 0.10000000149011612.
    EXPECT_EQ(formatFloatInvariant(0.1f), "0.1");
    EXPECT_EQ(formatFloatInvariant(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(formatFloatInvariant(std::nanf("")), "NaN");
}

TEST(NumberFormat, ParseFloatInvariantReadsWholeTextsOnly) {
    // An empty {} expects no value. Spaces, a decimal comma, trailing characters and the words inf
    // and nan all make the whole text fail.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0.75", 0.75}, {"-3", -3.0}, {"+2.5", 2.5}, {"1e3", 1000.0}, {"1,5", {}},
        {"", {}},       {"0.5x", {}}, {"inf", {}},   {"nan", {}},     {" 1", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseFloatInvariant(text), expected) << text;
}

TEST(Rounding, HalfToEven) {
    // 0.49999999999999994 is the largest double below one half; adding 0.5 and taking the floor
    // would wrongly give 1. Values beyond the range of long long stop at its limits, and NaN gives
    // 0.
    const std::pair<double, long long> cases[] = {
        {0.5, 0},           {1.5, 2},
        {2.5, 2},           {-0.5, 0},
        {-1.5, -2},         {-2.5, -2},
        {2.4, 2},           {2.6, 3},
        {-2.6, -3},         {0.49999999999999994, 0},
        {1e300, LLONG_MAX}, {-1e300, LLONG_MIN},
        {std::nan(""), 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(roundHalfToEven(value), expected) << value;
}

TEST(Rounding, ToDigitsHalfToEven) {
    struct Case {
        double value;
        int digits;
        double expected;
    };
    // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 goes to 12 and 37.5 to 38.
    // A digit count of -1 acts like 0, and 40 yields no more than 15 decimals.
    const Case cases[] = {
        {0.125, 2, 0.12},      {0.375, 2, 0.38},
        {-0.125, 2, -0.12},    {2.5, 0, 2.0},
        {1.23456, 3, 1.235},   {1.5, -1, 2.0},
        {1e17 + 0.0, 2, 1e17}, {0.1234567890123456789, 40, 0.123456789012346},
    };
    for (const Case& c : cases) EXPECT_EQ(roundToDigits(c.value, c.digits), c.expected) << c.value;
}

TEST(Placeholders, CompositeFormatting) {
    EXPECT_EQ(formatPlaceholders("{0} of {1}", 3, "ten"), "3 of ten");
    // Subtracting chars gives an int, so this argument is the number 1 and not a character.
    EXPECT_EQ(formatPlaceholders("{1}{0}{1}", std::string("a"), 'b' - 'a'), "1a1");
    EXPECT_EQ(formatPlaceholders("{0:#,##} coins", 1234567), "1,234,567 coins");
    EXPECT_EQ(formatPlaceholders("[{0:#,##}]", 0), "[]");
    // Halves go away from zero here as in the number patterns: 2.5 gives 3, where roundHalfToEven
    // gives 2.
    EXPECT_EQ(formatPlaceholders("{0:0}|{1:0.0}", 2.5, 0.25f), "3|0.3");
    EXPECT_EQ(formatPlaceholders("{0} {1} {2}", 0.1f, 0.75, true), "0.1 0.75 True");
    EXPECT_EQ(formatPlaceholders("{{{0}}}", 5), "{5}");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(formatPlaceholders("[{0,5}][{0,-5}]", 42), "[   42][42   ]");
    EXPECT_EQ(formatPlaceholders("{0:N0}", 9876543210LL), "9,876,543,210");
}

TEST(Placeholders, MalformedPlaceholdersAreCopiedAsTheyStand) {
    // Only argument 0 is passed, so {1} is out of range and stays as text while {0} beside it is
    // still filled in.
    const std::pair<const char*, const char*> cases[] = {
        {"{1} and {0}", "{1} and x"}, {"{x}", "{x}"}, {"{-1}", "{-1}"},   {"open {0", "open {0"},
        {"close }", "close }"},       {"{}", "{}"},   {"{0,x}", "{0,x}"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(formatPlaceholders(pattern, "x"), expected) << pattern;
}

} // namespace
} // namespace swish
