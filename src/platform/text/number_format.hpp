#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace swish {

// Number texts in the invariant culture: '.' decimal point, ',' groups of three.

// "1,234,567", "-1,234", "0".
std::string formatGrouped(long long n);

// Custom numeric patterns: '0' (digit, zero-padded), '#' (digit, only when significant), '.',
// ',' (grouping between digits; trailing commas divide by 1000), '%' (times 100), quoted 'text'
// or "text", '\' escapes, and up to three ';' sections (positive;negative;zero). The standard
// forms "N<d>", "F<d>" and "D<d>" are accepted too. '#' placeholders drop insignificant zeros, so
// 0 with "#,##" or "#" gives "" — callers showing a counter want "#,##0".
// The value is taken to 15 significant digits and rounded half away from zero (2.5 -> "3").
// A value that rounds to zero is written without a minus sign.
std::string formatNumberPattern(double value, std::string_view pattern);

// Same rules, for a value known to be a float: it is taken to 7 significant digits, so 2.675f
// still reads as 2.675 before rounding.
std::string formatFloatPattern(float value, std::string_view pattern);

// Shortest text that reads back to the same value: "0.75", "1", "-3.5", "1e+20";
// "NaN", "Infinity", "-Infinity" for the special values.
std::string formatFloatInvariant(double value);
std::string formatFloatInvariant(float value);

// Reads a whole text as a number with '.' decimals ("0.75", "-3", "1e3"); nullopt otherwise.
std::optional<double> parseFloatInvariant(std::string_view text);

// Banker's rounding: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2. NaN gives 0; values beyond the
// range of long long are clamped to it.
long long roundHalfToEven(double value);

// Rounds to `digits` decimals (clamped to 0..15), half to even on the scaled value.
double roundToDigits(double value, int digits);

} // namespace swish
