#pragma once
#include "platform/storage/pref_value.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace swish {

// The SQLite file behind PlayerPrefs: checks it on open, and writes single preferences with
// statements prepared once. It never throws; failures come back as false plus lastError().
class PrefsDatabase {
public:
    enum class Status {
        Ready,       // usable; rows hold its contents
        Damaged,     // not a database, fails the integrity check, or not our schema
        ReadOnly,    // readable but not writable; rows hold its contents
        Unavailable, // cannot be opened at all (folder missing, locked, I/O error)
    };
    using Rows = std::vector<std::pair<std::string, PrefValue>>;

    struct OpenAttempt {
        Status status = Status::Unavailable;
        std::unique_ptr<PrefsDatabase> db; // set only when Ready
        Rows rows;                         // when Ready or ReadOnly
        std::string reason;                // why it is not Ready
    };

    // A file that cannot be written (read-only file or folder, another writer holding it) is
    // still read, so its values are not mistaken for a new install.
    static OpenAttempt open(const std::filesystem::path& file);
    static OpenAttempt openInMemory();

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    bool write(std::string_view key, const PrefValue& value);
    bool erase(std::string_view key);
    bool eraseAll();
    // Makes the file hold exactly these values, in one transaction.
    template <class Map> bool replaceAll(const Map& values);
    // Writes between beginBatch() and commitBatch() reach the file together or not at all.
    bool beginBatch() { return begin(); }
    bool commitBatch() { return commitOrRollBack(true); }
    void rollBackBatch();
    // Moves the write-ahead log into the main file and syncs it to the disk.
    bool checkpoint();

    const std::string& lastError() const { return lastError_; }

private:
    class Statement {
    public:
        Statement() = default;
        explicit Statement(sqlite3_stmt* s) : s_(s) {}
        Statement(Statement&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
        Statement& operator=(Statement&& o) noexcept;
        ~Statement();
        sqlite3_stmt* get() const { return s_; }

    private:
        sqlite3_stmt* s_ = nullptr;
    };

    explicit PrefsDatabase(sqlite3* db) : db_(db) {}
    struct Connection;
    static Connection connect(const std::string& name, int flags);
    static OpenAttempt openWritable(const std::string& name);
    static OpenAttempt openReadOnly(const std::filesystem::path& file);
    static OpenAttempt readOnlyWith(const std::string& name, int flags);
    std::string prepareAll();
    bool run(sqlite3_stmt* statement);
    bool exec(const char* sql);
    bool begin() { return exec("BEGIN IMMEDIATE"); }
    bool commitOrRollBack(bool ok);

    sqlite3* db_ = nullptr;
    Statement upsert_, erase_, eraseAll_;
    std::string lastError_;
};

template <class Map> bool PrefsDatabase::replaceAll(const Map& values) {
    if (!begin()) return false;
    bool ok = run(eraseAll_.get());
    for (auto it = values.begin(); ok && it != values.end(); ++it)
        ok = write(it->first, it->second);
    return commitOrRollBack(ok);
}

} // namespace swish
