/*
 * Fills numbered placeholders in a text with formatted arguments. formatPlaceholderList walks the
 * pattern once, turns doubled braces into single ones and gives the inside of each brace pair to
 * parsePlaceholder. The argument named there writes itself through FormatArg::text, which keeps
 * float and double on separate formatting paths, and aligned then pads the result.
 */
#include "platform/text/string_format.hpp"

#include "platform/text/number_format.hpp"

#include <charconv>
#include <optional>

namespace swish {
namespace {

struct Placeholder {
    std::size_t index = 0;
    int alignment = 0; // > 0 pads on the left, < 0 on the right
    // Views the caller's pattern text without copying it. It is empty for "{0}" and "{0:}" alike,
    // so both print the plain form.
    std::string_view pattern;
};

// Succeeds only when the number fills the whole text: "6x", " 6", "+6" and a value too large for
// int all fail.
bool readInt(std::string_view text, int& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

// The inside of "{index[,alignment][:pattern]}".
std::optional<Placeholder> parsePlaceholder(std::string_view inner) {
    Placeholder p;
    // The colon is split off first because a number pattern may hold commas: in "{1:#,##0}" the
    // comma belongs to the pattern, not to an alignment.
    const std::size_t colon = inner.find(':');
    if (colon != std::string_view::npos) {
        p.pattern = inner.substr(colon + 1);
        inner = inner.substr(0, colon);
    }
    const std::size_t comma = inner.find(',');
    if (comma != std::string_view::npos) {
        if (!readInt(inner.substr(comma + 1), p.alignment)) return std::nullopt;
        inner = inner.substr(0, comma);
    }
    int index = 0;
    if (inner.empty() || inner[0] == '-' || !readInt(inner, index)) return std::nullopt;
    p.index = std::size_t(index);
    return p;
}

std::string aligned(std::string text, int alignment) {
    const std::size_t width = std::size_t(alignment < 0 ? -alignment : alignment);
    if (text.size() >= width) return text;
    // 42 with alignment 6 gets four spaces in front, with -6 four behind.
    const std::string pad(width - text.size(), ' ');
    return alignment > 0 ? pad + text : text + pad;
}

} // namespace

std::string FormatArg::text(std::string_view pattern) const {
    if (const auto* i = std::get_if<long long>(&value_)) {
        return pattern.empty() ? std::to_string(*i) : formatNumberPattern(double(*i), pattern);
    }
    if (const auto* f = std::get_if<float>(&value_)) {
        return pattern.empty() ? formatFloatInvariant(*f) : formatFloatPattern(*f, pattern);
    }
    if (const auto* d = std::get_if<double>(&value_)) {
        return pattern.empty() ? formatFloatInvariant(*d) : formatNumberPattern(*d, pattern);
    }
    if (const auto* b = std::get_if<bool>(&value_)) return *b ? "True" : "False";
    return std::string(std::get<std::string_view>(value_));
}

std::string formatPlaceholderList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out.push_back(c);
            ++i;
            continue;
        }
        // A '{' with no '}' after it and a single '}' are plain text.
        const std::size_t close = c == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out.push_back(c);
            continue;
        }
        const std::optional<Placeholder> p = parsePlaceholder(pattern.substr(i + 1, close - i - 1));
        if (p && p->index < args.size())
            out += aligned(args[p->index].text(p->pattern), p->alignment);
        else
            out += pattern.substr(i, close - i + 1);
        i = close;
    }
    return out;
}

} // namespace swish
