/*
 * Delivers each log line to the installed sink if there is one, else to stderr. write never
 * consults the developer flag; the debug and info templates test it before they format.
 */
#include "platform/core/log.hpp"

#include <cstdio>

namespace swish {
namespace {
bool g_developerLog = true;
Log::Sink g_sink;

const char* levelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::write(LogLevel level, std::string_view line) {
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    // A string_view need not end in a zero byte, so its length goes in as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(line.size()), line.data());
}

void Log::setDeveloperLogEnabled(bool on) { g_developerLog = on; }
bool Log::developerLogEnabled() { return g_developerLog; }
void Log::setSink(Sink sink) { g_sink = std::move(sink); }

} // namespace swish
