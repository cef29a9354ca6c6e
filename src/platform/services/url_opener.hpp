#pragma once
#include <functional>
#include <string>

namespace swish {

// Opens web pages with the desktop's opener. Only http and https addresses are passed on (no
// file:, no script, nothing with spaces or control characters); anything else is refused with a
// log line. The opener runs as its own process without a shell, so the address is one argument
// and never a command line.
class UrlOpener {
public:
    // Starts a process for an accepted address; true when it started.
    using Launcher = std::function<bool(const std::string& url)>;

    static bool isWebAddress(const std::string& url);
    // True when the address was accepted and handed to the launcher, which succeeded.
    static bool open(const std::string& url);

    // Replaces the launcher (tests); an empty one restores the desktop's opener.
    static void setLauncher(Launcher launcher);
    static void reset() { setLauncher({}); }
    static bool usesDesktopOpener();
};

} // namespace swish
