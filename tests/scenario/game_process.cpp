#include "game_process.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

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

LiveGame::LiveGame(const std::filesystem::path& dataDir) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        const std::string log = (dataDir / "log.txt").string();
        if (FILE* err = std::fopen(log.c_str(), "w")) ::dup2(::fileno(err), 2);
        ::close(in[1]);
        ::close(out[0]);
        const std::string dir = dataDir.string();
        ::execl(SWISH_BINARY, SWISH_BINARY, "--headless", "--drive", "--seed", "7", "--clock",
                "2026-12-22T10:00:00Z", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toGame_ = ::fdopen(in[1], "w");
    fromGame_ = ::fdopen(out[0], "r");
}

LiveGame::~LiveGame() {
    if (pid_ > 0) quit();
}

nlohmann::json LiveGame::send(const std::string& command) {
    if (!toGame_ || !fromGame_) return nullptr;
    std::fputs((command + "\n").c_str(), toGame_);
    std::fflush(toGame_);
    std::string line;
    for (int c; (c = std::fgetc(fromGame_)) != EOF && c != '\n';) line += char(c);
    if (line.empty()) return nullptr;
    return nlohmann::json::parse(line, nullptr, false);
}

int LiveGame::quit() {
    if (pid_ <= 0) return -1;
    if (toGame_) {
        std::fputs("{\"cmd\":\"quit\"}\n", toGame_);
        std::fclose(toGame_);
        toGame_ = nullptr;
    }
    if (fromGame_) {
        while (std::fgetc(fromGame_) != EOF) {
        } // its last replies: the game may not be cut off while it answers
        std::fclose(fromGame_);
        fromGame_ = nullptr;
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace swish::scenario
