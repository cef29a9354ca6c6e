/*
 * Filters web addresses and passes accepted ones to a replaceable launcher. open checks the
 * address first, so a launcher set by a test sees the same accepted addresses as the desktop one.
 * The launcher lives in one shared object that setLauncher swaps and usesDesktopOpener reports on.
 */
#include "platform/services/url_opener.hpp"

#include "platform/core/log.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace swish {

namespace {

// Folds ASCII capitals in the text but not in the prefix, so the prefix must be given in lower
// case.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool spawnDesktopOpener(const std::string& url) {
    std::string program = "xdg-open";
    // posix_spawnp wants writable char pointers, hence the local copies, which outlive the call.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::warn("links: the desktop's opener (xdg-open) could not be started");
        return false;
    }
    // Reaped off the frame, so no child is left a zombie and the game never waits for the browser.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // Says that the process started, not that a page was shown; the opener's exit status is
    // discarded.
    return true;
}

struct CurrentLauncher {
    UrlOpener::Launcher launch = spawnDesktopOpener;
    bool desktop = true;
};

CurrentLauncher& launcher() {
    static CurrentLauncher current;
    return current;
}

} // namespace

bool UrlOpener::isWebAddress(const std::string& url) {
    std::size_t hostStart = 0;
    if (startsWithNoCase(url, "https://")) hostStart = 8;
    else if (startsWithNoCase(url, "http://")) hostStart = 7;
    else return false;
    if (url.size() <= hostStart || url[hostStart] == '/') return false; // no host
    // Unsigned, so bytes of non-ASCII text count as 128 and up; as negative chars they would fall
    // under the 0x20 test and be refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false; // spaces and control characters
    return true;
}

bool UrlOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::warn("links: refused to open \"{}\": only http and https addresses are opened", url);
        return false;
    }
    return launcher().launch(url);
}

void UrlOpener::setLauncher(Launcher replacement) {
    CurrentLauncher& current = launcher();
    // Read before the move below, which leaves `replacement` in an unspecified state.
    current.desktop = !replacement;
    current.launch = replacement ? std::move(replacement) : Launcher(spawnDesktopOpener);
}

bool UrlOpener::usesDesktopOpener() { return launcher().desktop; }

} // namespace swish
