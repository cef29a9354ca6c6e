#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace swish::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code points of `text`; every byte that does not begin a well-formed sequence (a stray
// continuation byte, a cut or overlong sequence, a surrogate, a value above U+10FFFF) reads as
// one U+FFFD, so nothing a player or a damaged file holds can stop the reading.
std::vector<char32_t> decode(std::string_view text);
void append(std::string& out, char32_t codePoint);
std::string encode(const std::vector<char32_t>& codePoints);

// C0 controls, DEL and the C1 controls: nothing a name or a field should hold.
bool isControl(char32_t codePoint);

// Well-formed text without control characters, at most `limit` code points (0: no limit).
std::string cleanText(std::string_view text, std::size_t limit = 0);

// The upper-case form of a letter of the Latin, Greek and Cyrillic alphabets; anything else
// as it is.
char32_t upperCase(char32_t codePoint);

} // namespace swish::utf8
