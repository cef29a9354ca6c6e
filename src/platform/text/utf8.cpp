/*
 * Converts between UTF-8 bytes and code points. decode replaces what it can't read and append
 * replaces what can't be encoded, so text that has passed through both is well formed. cleanText
 * runs the two back to back and filters in between, while encode is append in a loop. No function
 * keeps state between calls.
 */
#include "platform/text/utf8.hpp"

namespace swish::utf8 {
namespace {

// The length of the sequence that `lead` begins, 0 when it begins none.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they begin nothing here.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

} // namespace

std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        bool whole = length > 0 && i + std::size_t(length) <= text.size();
        // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
        // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        char32_t cp = length == 1 ? lead : char32_t(lead & (0x7F >> length));
        for (int k = 1; whole && k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + std::size_t(k)]);
            whole = isContinuation(b);
            cp = (cp << 6) | (b & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (whole && length > 1 &&
            (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            whole = false;
        out.push_back(whole ? cp : kReplacement);
        // After a bad sequence only one byte is skipped, so a good character right behind a cut
        // one is still read.
        i += whole ? std::size_t(length) : 1;
    }
    return out;
}

void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string encode(const std::vector<char32_t>& codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) append(out, cp);
    return out;
}

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

std::string cleanText(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t kept = 0;
    for (char32_t cp : decode(text)) {
        // Dropped before the limit is looked at, so controls don't use it up: with limit 3,
        // "a\nbcd" gives "abc".
        if (isControl(cp)) continue;
        if (limit > 0 && kept == limit) break;
        append(out, cp);
        ++kept;
    }
    return out;
}

char32_t upperCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20; // à..þ, not ÷
    if (c == 0xFF) return 0x178;                               // ÿ
    // Latin Extended-A pairs: upper first from U+0100, from U+0139 lower first, from U+014A
    // upper first again.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t(1);
    // The odd code point is the capital in this range: 0x13A becomes 0x139.
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c : c - 1;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20; // Greek α..ω, not final ς
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;               // Cyrillic а..я
    // These capitals lie at 0x400 to 0x40F, ahead of those for а..я, hence the larger step.
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;               // ѐ..џ
    return c;
}

} // namespace swish::utf8
