#include "game_process.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace swish::scenario {

Session play(const std::filesystem::path& dataDir, const std::vector<std::string>& commands,
             const std::string& extraArgs, const std::string& env) {
    const auto script = dataDir / "commands.jsonl";
    const auto errFile = dataDir / "stderr.txt";
    {
        // The block closes and so flushes the script before the shell opens it as the game's
        // input.
        std::ofstream out(script);
        for (auto& c : commands) out << c << '\n';
    }
    // A NAME=value in env stands before the binary, so the shell sets it for this launch only.
    // extraArgs follow the fixed options, so a caller's own --clock comes after the default one.
    // The paths are not quoted and must hold no spaces.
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
    // This is the status of the shell that popen() starts, which passes on the game's exit code;
    // -1 stands for no normal exit.
    s.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(all);
    // Parsing does not throw here: a line that is not JSON becomes a discarded value but still
    // takes its place, so the later indices stay right.
    for (std::string line; std::getline(lines, line);)
        s.replies.push_back(nlohmann::json::parse(line, nullptr, false));
    std::ifstream err(errFile);
    s.log.assign(std::istreambuf_iterator<char>(err), {});
    return s;
}

LiveGame::LiveGame(const std::filesystem::path& dataDir, Display display) {
    // A game that died must fail the scenario through its missing replies, not end the test
    // program with a broken pipe on the next command.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    // The child must close in[1] below. With a write end of its own input still open, the game
    // would never see end of file when quit() closes toGame_.
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        const std::string log = (dataDir / "log.txt").string();
        if (FILE* err = std::fopen(log.c_str(), "w")) ::dup2(::fileno(err), 2);
        ::close(in[1]);
        ::close(out[0]);
        const bool offscreen = display == Display::Offscreen;
        if (offscreen) {
            // The GL driver, loaded and unloaded at run time, leaves allocations behind that a
            // leak checker can only pin on an unknown module: they are not the game's.
            const char* asan = std::getenv("ASAN_OPTIONS");
            const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
            ::setenv("ASAN_OPTIONS", options.c_str(), 1);
        }
        // execl() returns only on failure; _exit(127) then ends the child without running the test
        // program's exit handlers or flushing its copied buffers.
        const std::string dir = dataDir.string();
        ::execl(SWISH_BINARY, SWISH_BINARY, offscreen ? "--offscreen" : "--headless", "--drive",
                "--seed", "7", "--clock", "2026-12-22T10:00:00Z", "--data-dir", dir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // The parent has just closed its copy of out[1]; while that stayed open, read() could not
    // report end of file after the game's death.
    toGame_ = in[1];
    fromGame_ = out[0];
}

LiveGame::~LiveGame() {
    if (pid_ > 0) quit();
}

// Returns one line without its newline. False means either the deadline passed, which sets hung_,
// or the game closed its output, which does not; the callers tell the two apart by hung_.
bool LiveGame::readLine(std::string& line, std::chrono::milliseconds timeout) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + timeout;
    while (true) {
        // Buffered text comes first, so a whole line already read is returned even with no time
        // left. From "{}\n{" the line is "{}" and "{" stays for the next call.
        const auto newline = pending_.find('\n');
        if (newline != std::string::npos) {
            line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
        if (left.count() <= 0) {
            hung_ = true;
            return false;
        }
        pollfd p{fromGame_, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue; // the deadline is checked above
        char buf[4096];
        const ssize_t n = ::read(fromGame_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false; // the game has gone
        pending_.append(buf, std::size_t(n));
    }
}

nlohmann::json LiveGame::send(const std::string& command, std::chrono::milliseconds timeout) {
    if (toGame_ < 0 || fromGame_ < 0) return nullptr;
    const std::string text = command + "\n";
    if (::write(toGame_, text.data(), text.size()) != ssize_t(text.size())) return nullptr;
    std::string line;
    if (!readLine(line, timeout)) {
        // A game that ended by itself is not collected here, so quit() can still return its exit
        // code.
        if (hung_) kill();
        return nullptr;
    }
    if (line.empty()) return nullptr;
    return nlohmann::json::parse(line, nullptr, false);
}

void LiveGame::sendThenKill(const std::string& command, std::chrono::microseconds after) {
    if (toGame_ >= 0) {
        const std::string text = command + "\n";
        (void)!::write(toGame_, text.data(), text.size());
    }
    std::this_thread::sleep_for(after);
    kill();
}

void LiveGame::kill() {
    // The guard matters: ::kill() with a pid of -1 would signal every process the user is allowed
    // to signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    ::close(toGame_);
    ::close(fromGame_);
    toGame_ = fromGame_ = -1;
}

int LiveGame::quit() {
    if (pid_ <= 0) return -1;
    if (toGame_ >= 0) {
        const std::string text = "{\"cmd\":\"quit\"}\n";
        (void)!::write(toGame_, text.data(), text.size());
        ::close(toGame_);
        toGame_ = -1;
    }
    // Its last replies: the game may not be cut off while it answers, but a game that no
    // longer answers at all is not waited for.
    for (std::string line; readLine(line, kReplyTimeout);) {
    }
    // toGame_ is already -1 here, so the close() in kill() merely fails on it.
    if (hung_) {
        kill();
        return -1;
    }
    ::close(fromGame_);
    fromGame_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace swish::scenario
