// Balance simulator: headless, seeded matches on the real court and physics. `swish-sim --help`
// lists the modes and options.
#include "chests_mode.hpp"
#include "gear.hpp"
#include "options.hpp"
#include "reports.hpp"
#include "sim.hpp"

#include "content/content_loader.hpp"
#include "platform/core/log.hpp"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace swish;
using namespace swish::sim;

int main(int argc, char** argv) {
    const ParsedArguments parsed = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.action == ParsedArguments::Action::Help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.action == ParsedArguments::Action::Error) {
        std::fprintf(stderr, "swish-sim: %s\nRun 'swish-sim --help' for the modes and options.\n",
                     parsed.message.c_str());
        return 2;
    }
    const Options& o = parsed.options;
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    if (ec || !std::filesystem::is_directory(o.out)) {
        std::fprintf(stderr, "swish-sim: cannot make the output folder %s: %s\n", o.out.c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        return 2;
    }
    Log::setSink([](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    });
    ContentLoader::ensureLoaded();
    for (const GearSet& gear : o.gear)
        if (const std::string problem = gearProblem(gear); !problem.empty()) {
            std::fprintf(stderr, "swish-sim: %s\n", problem.c_str());
            return 2;
        }
    int code = 0;
    if (o.mode == "playability" || o.mode == "all") runPlayability(o);
    if (o.mode == "rival" || o.mode == "all") runRival(o);
    if (o.mode == "steering" || o.mode == "all") code = runSteering(o);
    if (o.mode == "aim") aimScan(o);
    if (o.mode == "rivalaim") rivalAim(o);
    if (o.mode == "chests") code = runChests(o);
    return code;
}
