#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace swish {

// How large the analytics log may grow: when the next line would take the file past
// `maxFileBytes`, the file becomes "<name>.1<ext>" (the older ones move up to .2, ...), the
// oldest beyond `oldFiles` is dropped, and writing goes on in a new file. Lines are never split.
struct EventLogLimits {
    std::uintmax_t maxFileBytes = 2 * 1024 * 1024;
    int oldFiles = 2;
};

// Appends one JSON object per line to the analytics log file. A log that cannot be written
// (folder not creatable, read-only, disk full) must never stop the game: the first failure is
// reported with one warning and the log stops touching the disk for the rest of the run, while
// the in-memory recorder keeps the newest events.
class EventLog {
public:
    EventLog() = default; // no file: memory only
    explicit EventLog(std::filesystem::path file, EventLogLimits limits = {});

    void append(const nlohmann::json& line);
    bool writing() const { return out_.is_open() && !failed_; }
    const std::filesystem::path& file() const { return file_; }
    // The n-th older file: "events.jsonl" → "events.1.jsonl" for n = 1.
    std::filesystem::path rotatedFile(int n) const;

private:
    void rotate();
    void fail(const std::string& why);

    std::filesystem::path file_;
    EventLogLimits limits_;
    std::ofstream out_;
    std::uintmax_t bytes_ = 0; // size of the current file
    bool failed_ = false;
};

} // namespace swish
