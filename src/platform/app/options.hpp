#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace swish {

// Command-line options of the game binary.
struct AppOptions {
    bool headless = false;     // no window, no GL, no audio device
    bool offscreen = false;    // real GL into an offscreen surface
    bool drive = false;        // JSON commands on stdin, replies on stdout
    bool checkContent = false; // validate the content files and exit
    bool noAnalytics = false;
    bool debug = false; // the developer shortcut keys
    bool help = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> clock; // ISO-8601 UTC start of the wall clock
};

struct ParsedOptions {
    AppOptions options;
    std::string error; // empty when the command line was understood
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();

// The folder that holds the preference store, logs and settings: --data-dir, else
// $XDG_DATA_HOME/swish, else ~/.local/share/swish. Created when missing.
std::filesystem::path resolveDataDir(const AppOptions& options, std::string& error);

} // namespace swish
