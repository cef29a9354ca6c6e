#pragma once
// Runs the real game binary under the drive protocol, as a player's session would.
#include <nlohmann/json.hpp>

#include <chrono>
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

// The command that presses the element at `path` as a finger does, at the middle of what is
// drawn of it; the game refuses it when nothing of it is drawn or the press would reach
// something else.
inline std::string tapCommand(const std::string& path) {
    return nlohmann::json{{"cmd", "tap"}, {"path", path}}.dump();
}

// Sends the commands (one JSON object each) and collects every reply line.
Session play(const std::filesystem::path& dataDir, const std::vector<std::string>& commands,
             const std::string& extraArgs = "", const std::string& env = "");

// How the game under test shows its frames: not at all, or with real GL into an offscreen
// surface (the drive's draw and screenshot commands then render).
enum class Display { Headless, Offscreen };

// The game under the drive protocol, one command at a time, for scenarios whose next command
// depends on what the game answered. Standard error goes to `log.txt` in the data folder.
class LiveGame {
public:
    // Long enough for any step a scenario takes, even in a sanitizer build; a game that stays
    // silent longer has hung, and the scenario fails instead of waiting for ever.
    static constexpr std::chrono::milliseconds kReplyTimeout{120'000};

    explicit LiveGame(const std::filesystem::path& dataDir, Display display = Display::Headless);
    ~LiveGame();
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // The reply to `command`; a null reply once the game has gone. A game that does not answer
    // within `timeout` is killed (its reply is null and hung() is true from then on).
    nlohmann::json send(const std::string& command,
                        std::chrono::milliseconds timeout = kReplyTimeout);
    bool hung() const { return hung_; }
    // Presses the element at `path` through the pointer (tapCommand); the reply says where, or
    // why it could not.
    nlohmann::json tap(const std::string& path) { return send(tapCommand(path)); }
    int quit(); // the exit code; -1 once killed
    // Sends `command` and kills the game `after` it was sent, wherever the game then is (a
    // power cut in the middle of whatever the command set off). The game is gone afterwards.
    void sendThenKill(const std::string& command, std::chrono::microseconds after);

private:
    bool readLine(std::string& line, std::chrono::milliseconds timeout);
    void kill();

    int pid_ = -1;
    int toGame_ = -1;
    int fromGame_ = -1;
    std::string pending_; // read past the last whole reply line
    bool hung_ = false;
};

} // namespace swish::scenario
