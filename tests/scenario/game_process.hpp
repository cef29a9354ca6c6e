#pragma once
// Runs the real game binary under the drive protocol, as a player's session would.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace swish::scenario {

struct Session {
    std::vector<nlohmann::json> replies;
    std::string log; // standard error
    int exitCode = -1;
};

inline std::filesystem::path freshDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("swish-scenario-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Sends the commands (one JSON object each) and collects every reply line.
Session play(const std::filesystem::path& dataDir, const std::vector<std::string>& commands,
             const std::string& extraArgs = "", const std::string& env = "");

} // namespace swish::scenario
