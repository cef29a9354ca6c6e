#pragma once
// Timing the real binary from process start to its first menu frame, through the drive protocol.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
inline fs::path returningPlayer(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("swish-bench-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "setup.jsonl";
    std::ofstream(script) << R"({"cmd":"step","frames":2})" << '\n'
                          << R"({"cmd":"prefs.set","key":"userDataLocal","type":"string",)"
                          << R"("value":"{\"Tutorial\":1}"})" << '\n'
                          << R"({"cmd":"quit"})" << '\n';
    run(std::string(SWISH_BINARY) + " --headless --drive --data-dir " + dir.string() + " < " +
        script.string() + " 2>/dev/null");
    return dir;
}

// The command that starts the game in `mode` ("--headless", "--offscreen") and ends with the
// first "MenuScene" reply: the pipeline stops reading there.
inline std::string command(const fs::path& dir, const std::string& mode) {
    const fs::path script = dir / "start.jsonl";
    {
        std::ofstream s(script);
        for (int i = 0; i < 200; ++i)
            s << R"({"cmd":"step","frames":1})" << '\n' << R"({"cmd":"scene"})" << '\n';
    }
    return std::string(SWISH_BINARY) + " " + mode + " --drive --data-dir " + dir.string() + " < " +
           script.string() + " 2>/dev/null | grep -m1 MenuScene";
}

inline bool reachedMenu(const std::string& command) {
    return run(command).find("MenuScene") != std::string::npos;
}

} // namespace start_to_menu
