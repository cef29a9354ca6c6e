#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace swish {

// Appends one JSON object per line to the analytics log file. A log that cannot be written
// (folder not creatable, read-only, disk full) must never stop the game: the first failure is
// reported with one warning and the log stops touching the disk for the rest of the run, while
// the in-memory recorder keeps every event.
class EventLog {
public:
    EventLog() = default; // no file: memory only
    explicit EventLog(std::filesystem::path file);

    void append(const nlohmann::json& line);
    bool writing() const { return out_.is_open() && !failed_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void fail(const std::string& why);

    std::filesystem::path file_;
    std::ofstream out_;
    bool failed_ = false;
};

} // namespace swish
