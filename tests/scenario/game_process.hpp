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

// The game under the drive protocol, one command at a time, for scenarios whose next command
// depends on what the game answered. Standard error goes to `log.txt` in the data folder.
class LiveGame {
public:
    explicit LiveGame(const std::filesystem::path& dataDir);
    ~LiveGame();
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // The reply to `command`; a null reply once the game has gone.
    nlohmann::json send(const std::string& command);
    int quit(); // the exit code

private:
    int pid_ = -1;
    FILE* toGame_ = nullptr;
    FILE* fromGame_ = nullptr;
};

} // namespace swish::scenario
