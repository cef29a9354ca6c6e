#include "platform/app/options.hpp"

#include "platform/core/date_time.hpp"
#include "platform/storage/private_files.hpp"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace swish {

std::string usageText() {
    return "usage: swish [options]\n"
           "  --headless          run without a window, GL or audio device\n"
           "  --offscreen         render with real GL into an offscreen surface\n"
           "  --drive             read JSON commands on stdin, answer on stdout (docs/drive.md)\n"
           "  --data-dir DIR      keep the player's data in DIR\n"
           "  --seed N            seed the shared random generator\n"
           "  --clock UTC         start the wall clock at UTC (2026-12-22T10:00:00Z)\n"
           "  --no-analytics      record no analytics events\n"
           "  --debug             turn on the developer shortcut keys (docs/drive.md)\n"
           "  --check-content     validate the content files and exit (2 on errors)\n"
           "  --help              show this text\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    AppOptions& o = out.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                out.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--offscreen") o.offscreen = true;
        else if (a == "--drive") o.drive = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--no-analytics") o.noAnalytics = true;
        else if (a == "--debug") o.debug = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") {
            if (auto* v = value("--data-dir")) o.dataDir = *v;
        } else if (a == "--seed") {
            if (auto* v = value("--seed")) {
                std::uint64_t n = 0;
                auto r = std::from_chars(v->data(), v->data() + v->size(), n);
                if (r.ec != std::errc{} || r.ptr != v->data() + v->size())
                    out.error = "--seed needs a whole number, not '" + *v + "'";
                else
                    o.seed = n;
            }
        } else if (a == "--clock") {
            if (auto* v = value("--clock")) {
                if (!parseIso8601(*v))
                    out.error = "--clock needs a UTC time such as 2026-12-22T10:00:00Z, not '" +
                                *v + "'";
                else
                    o.clock = *v;
            }
        } else {
            out.error = "unknown option '" + a + "'";
        }
        if (!out.error.empty()) break;
    }
    if (out.error.empty() && o.headless && o.offscreen)
        out.error = "--headless and --offscreen exclude each other";
    return out;
}

std::filesystem::path resolveDataDir(const AppOptions& options, std::string& error) {
    namespace fs = std::filesystem;
    fs::path dir;
    if (options.dataDir) {
        dir = *options.dataDir;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = fs::path(xdg) / "swish";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share" / "swish";
    } else {
        dir = fs::current_path() / "swish-data";
    }
    std::error_code ec;
    createPrivateDirectories(dir, ec);
    if (ec) error = "cannot create the data folder " + dir.string() + ": " + ec.message();
    return dir;
}

} // namespace swish
