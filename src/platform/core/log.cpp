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

// Messages quote outside text (a settings value, a stored record, an address): a control
// character in it is shown escaped, so that no such text can end a line and forge the next.
std::string Log::escapeControls(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (u < 0x20 || u == 0x7f) out += fmt::format("\\x{:02x}", u);
        else out += c;
    }
    return out;
}

void Log::write(LogLevel level, std::string_view text) {
    const std::string line = escapeControls(text);
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(line.size()), line.data());
}

void Log::setDeveloperLogEnabled(bool on) { g_developerLog = on; }
bool Log::developerLogEnabled() { return g_developerLog; }
void Log::setSink(Sink sink) { g_sink = std::move(sink); }

} // namespace swish
