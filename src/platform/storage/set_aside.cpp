/*
 * Moves a damaged database and its log companions to an unused time-stamped name, and picks the
 * preference key under which an unreadable text is kept. Both searches try the plain stamped name
 * first and then count up from 2 until one is free. The file half renames on disk; the key half
 * only reads PlayerPrefs, so the caller does the writing.
 */
#include "platform/storage/set_aside.hpp"

#include "platform/storage/player_prefs.hpp"
#include "platform/text/date_format.hpp"

#include <fmt/format.h>

#include <array>

namespace swish {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 2> kCompanions = {"-wal", "-shm"};

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    return fs::path(p.string() + suffix);
}

// A candidate is free only if neither it nor its companions exist, so a stray log is never paired
// with the renamed file. A failed existence check counts as taken.
bool taken(const fs::path& candidate) {
    std::error_code ec;
    if (fs::exists(candidate, ec) || ec) return true;
    for (const char* companion : kCompanions) {
        if (fs::exists(withSuffix(candidate, companion), ec) || ec) return true;
    }
    return false;
}

fs::path freeName(const fs::path& file, DateTime now) {
    const std::string base = ".corrupt-" + formatPattern(now, "yyyyMMdd-HHmmss");
    fs::path candidate = withSuffix(file, base);
    for (int n = 2; taken(candidate); ++n)
        candidate = withSuffix(file, fmt::format("{}-{}", base, n));
    return candidate;
}

bool moveFile(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        error =
            fmt::format("cannot rename '{}' to '{}': {}", from.string(), to.string(), ec.message());
    return !ec;
}

} // namespace

std::optional<fs::path> setAsideDamagedFile(const fs::path& file, DateTime now,
                                            std::string& error) {
    const fs::path kept = freeName(file, now);
    // The main file moves first; if that fails, the companions stay beside it under the old name.
    if (!moveFile(file, kept, error)) return std::nullopt;
    // A log left under the old name would be replayed into the fresh file, so it must move too.
    for (const char* companion : kCompanions) {
        const fs::path from = withSuffix(file, companion);
        std::error_code ec;
        if (fs::exists(from, ec) && !moveFile(from, withSuffix(kept, companion), error))
            return std::nullopt;
    }
    return kept;
}

AsideKey asideKeyFor(const std::string& prefix, const std::string& text, DateTime now) {
    // Whole texts are compared, not hashes: a false match would drop the only copy of one.
    for (const std::string& key : PlayerPrefs::Keys()) {
        // compare() with a length also copes with keys shorter than the prefix.
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::optional<PrefValue> kept = PlayerPrefs::Get(key);
        if (kept && kept->type == PrefType::String && kept->stringValue == text) return {key, true};
    }
    const std::string base = prefix + toIso8601(now);
    std::string key = base;
    for (int n = 2; PlayerPrefs::HasKey(key); ++n) key = base + "-" + std::to_string(n);
    return {key, false};
}

} // namespace swish
