#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace swish {

enum class LogLevel { Debug, Info, Warning, Error };

// Developer log. Lines go to stderr (stdout belongs to the drive protocol). The developer log can
// be switched off as a whole; warnings and errors that a person must see are always written.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void write(LogLevel level, std::string_view line);
    static void setDeveloperLogEnabled(bool on);
    static bool developerLogEnabled();
    static void setSink(Sink sink); // empty restores stderr
    // Newlines and other control characters as \n, \r, \t, \xNN: one message, one line.
    static std::string escapeControls(std::string_view line);

    template <class... A> static void debug(fmt::format_string<A...> f, A&&... a) {
        if (developerLogEnabled()) write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void info(fmt::format_string<A...> f, A&&... a) {
        if (developerLogEnabled()) write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void warn(fmt::format_string<A...> f, A&&... a) {
        write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void error(fmt::format_string<A...> f, A&&... a) {
        write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
};

} // namespace swish
