#pragma once
// Timing the real binary from process start to its first menu frame, through the drive protocol.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scratch_dir.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace start_to_menu {

namespace fs = std::filesystem;

inline std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// A returning player's data folder, so the start routes to the menu rather than the tutorial.
class ReturningPlayer : public bench_support::ScratchDir {
public:
    explicit ReturningPlayer(const std::string& name) : bench_support::ScratchDir(name) {
        if (!ok()) return;
        const fs::path script = path() / "setup.jsonl";
        std::ofstream(script) << R"({"cmd":"step","frames":2})" << '\n'
                              << R"({"cmd":"prefs.set","key":"userDataLocal","type":"string",)"
                              << R"("value":"{\"Tutorial\":1}"})" << '\n'
                              // Consent given and the guided steps behind: nothing holds the
                              // routing after the logo.
                              << R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})" << '\n'
                              << R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})" << '\n'
                              << R"({"cmd":"quit"})" << '\n';
        run(std::string(SWISH_BINARY) + " --headless --drive --data-dir '" + path().string() +
            "' < '" + script.string() + "' 2>/dev/null");
    }
};

// The command that starts the game in `mode` ("--headless", "--offscreen") and ends with the
// first "MenuScene" reply: the pipeline stops reading there.
inline std::string command(const fs::path& dir, const std::string& mode) {
    const fs::path script = dir / "start.jsonl";
    {
        std::ofstream s(script);
        for (int i = 0; i < 200; ++i)
            s << R"({"cmd":"step","frames":1})" << '\n' << R"({"cmd":"scene"})" << '\n';
    }
    return std::string(SWISH_BINARY) + " " + mode + " --drive --data-dir '" + dir.string() +
           "' < '" + script.string() + "' 2>/dev/null | grep -m1 MenuScene";
}

inline bool reachedMenu(const std::string& command) {
    return run(command).find("MenuScene") != std::string::npos;
}

// A program started with pipes to its stdin and from its stdout (stderr is dropped), talked to
// a line at a time, and killed when done, as the pipelines above end the game.
class Child {
public:
    explicit Child(const std::vector<std::string>& argv) {
        std::signal(SIGPIPE, SIG_IGN); // a child that died answers a write with an error instead
        int in[2], out[2];
        if (::pipe(in) != 0) return;
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        toChild_ = in[1];
        fromChild_ = ::fdopen(out[0], "r");
    }
    ~Child() {
        if (toChild_ >= 0) ::close(toChild_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fromChild_) std::fclose(fromChild_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool send(const std::string& line) {
        const std::string text = line + "\n";
        return ::write(toChild_, text.data(), text.size()) == ssize_t(text.size());
    }
    // The next line of output without its newline; empty once the child has stopped talking.
    std::string receive() {
        std::string line;
        if (!fromChild_) return line;
        for (int c; (c = std::fgetc(fromChild_)) != EOF && c != '\n';) line += char(c);
        return line;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    FILE* fromChild_ = nullptr;
};

// Starts the game offscreen, steps it a frame at a time until the menu is the active scene and
// has that frame drawn: true once the drawn menu's pixels are reported done. The logo's wait is
// stepped through, as in command(); the drawing, which the stepped frames skip, is not.
inline bool drewMenu(const fs::path& dir) {
    Child game({SWISH_BINARY, "--offscreen", "--drive", "--data-dir", dir.string()});
    for (int frame = 0; frame < 200; ++frame) {
        if (!game.send(R"({"cmd":"step","frames":1})") || game.receive().empty()) return false;
        game.send(R"({"cmd":"scene"})");
        if (game.receive().find("MenuScene") == std::string::npos) continue;
        game.send(R"({"cmd":"draw"})");
        return game.receive().find(R"("scene":"MenuScene")") != std::string::npos;
    }
    return false;
}

// The floor for drewMenu: a process that opens the same offscreen window and context, draws one
// cleared frame and says so.
inline bool bareWindowDrew() {
    Child bare({BARE_GL_WINDOW});
    return bare.receive() == "drawn";
}

} // namespace start_to_menu
