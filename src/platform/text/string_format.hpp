#pragma once
#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace swish {

// One argument of formatPlaceholders. It keeps its kind so a float is written with float
// precision, and it only views strings: it lives no longer than the call it is made for.
class FormatArg {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool>) FormatArg(T value) : value_((long long)value) {}
    FormatArg(bool value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string_view(value)) {}
    FormatArg(std::string_view value) : value_(value) {}
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}

    // The text for "{i}" ("{i:pattern}" when pattern is not empty).
    std::string text(std::string_view pattern) const;

private:
    std::variant<long long, bool, float, double, std::string_view> value_;
};

// Placeholders as in the .NET-style composite format: "{0}", "{1:#,##0}" (the pattern goes to
// formatNumberPattern for numbers; strings ignore it), "{0,6}" / "{0,-6}" to pad right- or
// left-aligned, "{{" and "}}" for braces. A placeholder that names a missing argument or is
// malformed is copied to the output as it stands, so a bad translation string shows up on
// screen instead of taking the game down.
std::string formatPlaceholderList(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string formatPlaceholders(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return formatPlaceholderList(pattern, list);
}

} // namespace swish
