#include "game_process.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace swish::scenario {

Session play(const std::filesystem::path& dataDir, const std::vector<std::string>& commands,
             const std::string& extraArgs, const std::string& env) {
    const auto script = dataDir / "commands.jsonl";
    const auto errFile = dataDir / "stderr.txt";
    {
        std::ofstream out(script);
        for (auto& c : commands) out << c << '\n';
    }
    const std::string cmd = env + " " + SWISH_BINARY + " --headless --drive --seed 7 --clock " +
                            "2026-12-22T10:00:00Z --data-dir " + dataDir.string() + " " +
                            extraArgs + " < " + script.string() + " 2> " + errFile.string();
    Session s;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return s;
    std::string all;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) all.append(buf, n);
    const int status = ::pclose(p);
    s.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);)
        s.replies.push_back(nlohmann::json::parse(line, nullptr, false));
    std::ifstream err(errFile);
    s.log.assign(std::istreambuf_iterator<char>(err), {});
    return s;
}

} // namespace swish::scenario
