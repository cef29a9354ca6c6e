#include "platform/storage/prefs_database.hpp"

#include "platform/core/log.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <optional>

namespace swish {
namespace {

namespace fs = std::filesystem;
using Status = PrefsDatabase::Status;

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "ivalue INTEGER, fvalue REAL, svalue TEXT)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
    "fvalue = excluded.fvalue, svalue = excluded.svalue";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, ivalue, fvalue, svalue FROM prefs";
constexpr int kBusyTimeoutMs = 2000;

// A failed check: what is wrong with the file and whether that is damage or bad luck.
struct Problem {
    Status status;
    std::string reason;
};

std::string errorText(sqlite3* db) {
    return fmt::format("{} (sqlite code {})", sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}

Problem problemFor(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damaged ? Status::Damaged : Status::Unavailable, errorText(db)};
}

std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(s, column))) : std::string{};
}

// Runs `sql` and hands every row to `onRow`.
std::optional<Problem> query(sqlite3* db, const char* sql,
                             const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) onRow(s);
    }
    std::optional<Problem> problem;
    if (rc != SQLITE_DONE) problem = problemFor(db, rc);
    sqlite3_finalize(s);
    return problem;
}

std::optional<Problem> checkIntegrity(sqlite3* db) {
    std::string verdict;
    if (auto p = query(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
            if (verdict.empty()) verdict = columnText(s, 0);
        }))
        return p;
    if (verdict != "ok") return Problem{Status::Damaged, "integrity check failed: " + verdict};
    return std::nullopt;
}

// An empty file is fine (the table gets created, or reads as empty); anything else must carry
// our table. `hasTable` says which of the two it was.
std::optional<Problem> checkSchema(sqlite3* db, bool& hasTable) {
    std::vector<std::string> tables;
    hasTable = false;
    if (auto p = query(db, "SELECT name FROM sqlite_master WHERE type = 'table'",
                       [&](sqlite3_stmt* s) { tables.push_back(columnText(s, 0)); }))
        return p;
    if (tables.empty()) return std::nullopt;
    if (std::find(tables.begin(), tables.end(), "prefs") == tables.end())
        return Problem{Status::Damaged, "it holds no prefs table"};
    hasTable = true;
    std::vector<std::string> columns;
    bool keyIsPrimary = false;
    if (auto p = query(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
            columns.push_back(columnText(s, 1));
            if (columns.back() == "key") keyIsPrimary = sqlite3_column_int(s, 5) == 1;
        }))
        return p;
    for (const char* needed : {"key", "type", "ivalue", "fvalue", "svalue"}) {
        if (std::find(columns.begin(), columns.end(), needed) == columns.end())
            return Problem{Status::Damaged,
                           fmt::format("its prefs table has no '{}' column", needed)};
    }
    if (!keyIsPrimary) return Problem{Status::Damaged, "its prefs table is not keyed by 'key'"};
    return std::nullopt;
}

std::optional<PrefValue> rowValue(sqlite3_stmt* s) {
    PrefValue v;
    switch (sqlite3_column_int(s, 1)) {
    case int(PrefType::Int):
        v.type = PrefType::Int;
        v.intValue = int(std::clamp<sqlite3_int64>(sqlite3_column_int64(s, 2), INT_MIN, INT_MAX));
        return v;
    case int(PrefType::Float):
        v.type = PrefType::Float;
        v.floatValue = float(sqlite3_column_double(s, 3));
        return v;
    case int(PrefType::String):
        v.type = PrefType::String;
        v.stringValue = columnText(s, 4);
        return v;
    default: return std::nullopt;
    }
}

std::optional<Problem> loadRows(sqlite3* db, PrefsDatabase::Rows& rows) {
    int skipped = 0;
    auto problem = query(db, kSelectAll, [&](sqlite3_stmt* s) {
        std::optional<PrefValue> value = rowValue(s);
        if (value && sqlite3_column_type(s, 0) != SQLITE_NULL)
            rows.emplace_back(columnText(s, 0), std::move(*value));
        else
            ++skipped;
    });
    if (skipped > 0) Log::warn("Preferences: ignored {} stored rows of unknown type", skipped);
    return problem;
}

PrefsDatabase::OpenAttempt failed(Problem p) {
    PrefsDatabase::OpenAttempt a;
    a.status = p.status;
    a.reason = std::move(p.reason);
    return a;
}

// The write-ahead log still holds commits that the main file does not.
bool logHoldsCommits(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(fs::path(file.string() + "-wal"), ec);
    return !ec && size > 0;
}

// "file:" plus the absolute path, with every byte that could end or change the path escaped.
std::string fileUri(const fs::path& file) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec) absolute = file;
    std::string uri = "file:";
    for (const unsigned char c : absolute.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
            uri += char(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    return uri;
}

} // namespace

PrefsDatabase::Statement& PrefsDatabase::Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        sqlite3_finalize(s_);
        s_ = std::exchange(o.s_, nullptr);
    }
    return *this;
}

PrefsDatabase::Statement::~Statement() {
    sqlite3_finalize(s_);
}

PrefsDatabase::~PrefsDatabase() {
    upsert_ = Statement{};
    erase_ = Statement{};
    eraseAll_ = Statement{};
    sqlite3_close_v2(db_);
}

struct PrefsDatabase::Connection {
    std::unique_ptr<PrefsDatabase> db; // set even when the open failed, to close the handle
    std::string error;                 // empty when it opened
};

PrefsDatabase::Connection PrefsDatabase::connect(const std::string& name, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Connection c{std::unique_ptr<PrefsDatabase>(new PrefsDatabase(raw)), {}};
    if (rc != SQLITE_OK) {
        c.error = errorText(raw);
        return c;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Closing normally checkpoints and deletes the log; a file that fails the checks must be
    // kept aside exactly as it was found, log included.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return c;
}

PrefsDatabase::OpenAttempt PrefsDatabase::open(const std::filesystem::path& file) {
    OpenAttempt writable = openWritable(file.string());
    std::error_code ec;
    if (writable.status != Status::Unavailable || !fs::is_regular_file(file, ec)) return writable;
    OpenAttempt readable = openReadOnly(file);
    // Why it could not be written is what the player needs to hear in both cases.
    if (readable.status != Status::Damaged) readable.reason = writable.reason;
    return readable;
}

PrefsDatabase::OpenAttempt PrefsDatabase::openInMemory() {
    return openWritable(":memory:");
}

PrefsDatabase::OpenAttempt PrefsDatabase::openWritable(const std::string& name) {
    Connection c = connect(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!c.error.empty()) return failed({Status::Unavailable, c.error});
    std::unique_ptr<PrefsDatabase> db = std::move(c.db);
    sqlite3* raw = db->db_;

    bool hasTable = false;
    if (auto p = checkIntegrity(raw)) return failed(std::move(*p));
    if (auto p = checkSchema(raw, hasTable)) return failed(std::move(*p));
    // SQLite falls back to reading a file it may not write, and says so only here.
    if (sqlite3_db_readonly(raw, "main") == 1)
        return failed({Status::Unavailable, "the file is read-only"});
    // WAL with synchronous=FULL: every commit is synced to the log file before it returns, so a
    // write that has returned survives a killed process and a power cut alike.
    if (!db->exec("PRAGMA journal_mode=WAL") || !db->exec("PRAGMA synchronous=FULL") ||
        !db->exec(kCreateSchema))
        return failed({Status::Unavailable, db->lastError()});
    if (std::string error = db->prepareAll(); !error.empty())
        return failed({Status::Unavailable, error});
    OpenAttempt attempt;
    if (auto p = loadRows(raw, attempt.rows)) return failed(std::move(*p));
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    attempt.status = Status::Ready;
    attempt.db = std::move(db);
    return attempt;
}

PrefsDatabase::OpenAttempt PrefsDatabase::openReadOnly(const std::filesystem::path& file) {
    OpenAttempt attempt = readOnlyWith(file.string(), SQLITE_OPEN_READONLY);
    if (attempt.status != Status::Unavailable || logHoldsCommits(file)) return attempt;
    // In a folder it may not write, SQLite cannot make the log's shared index beside the file.
    // With no commits waiting in a log, the main file holds every value, and reading it as
    // unchanging media needs no index.
    return readOnlyWith(fileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

PrefsDatabase::OpenAttempt PrefsDatabase::readOnlyWith(const std::string& name, int flags) {
    Connection c = connect(name, flags);
    if (!c.error.empty()) return failed({Status::Unavailable, c.error});
    sqlite3* raw = c.db->db_;
    bool hasTable = false;
    if (auto p = checkIntegrity(raw)) return failed(std::move(*p));
    if (auto p = checkSchema(raw, hasTable)) return failed(std::move(*p));
    OpenAttempt attempt;
    if (hasTable) {
        if (auto p = loadRows(raw, attempt.rows)) return failed(std::move(*p));
    }
    attempt.status = Status::ReadOnly;
    return attempt;
}

std::string PrefsDatabase::prepareAll() {
    for (auto [sql, target] : {std::pair{kUpsert, &upsert_}, std::pair{kErase, &erase_},
                               std::pair{kEraseAll, &eraseAll_}}) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            return errorText(db_);
        *target = Statement(s);
    }
    return {};
}

bool PrefsDatabase::write(std::string_view key, const PrefValue& value) {
    sqlite3_stmt* s = upsert_.get();
    // SQLITE_STATIC: the key outlives the step, and the bindings are cleared right after it.
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, int(value.type));
    switch (value.type) {
    case PrefType::Int: sqlite3_bind_int(s, 3, value.intValue); break;
    case PrefType::Float: sqlite3_bind_double(s, 4, double(value.floatValue)); break;
    case PrefType::String:
        sqlite3_bind_text(s, 5, value.stringValue.data(), int(value.stringValue.size()),
                          SQLITE_STATIC);
        break;
    }
    return run(s);
}

bool PrefsDatabase::erase(std::string_view key) {
    sqlite3_stmt* s = erase_.get();
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    return run(s);
}

bool PrefsDatabase::eraseAll() {
    return run(eraseAll_.get());
}

bool PrefsDatabase::checkpoint() {
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another reader holds the log; everything is still safe in it.
    const bool ok = rc == SQLITE_OK || rc == SQLITE_BUSY;
    if (!ok) lastError_ = errorText(db_);
    return ok;
}

bool PrefsDatabase::run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) lastError_ = errorText(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool PrefsDatabase::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    lastError_ = errorText(db_);
    return false;
}

void PrefsDatabase::rollBackBatch() {
    // A failed write may have rolled the transaction back already.
    if (sqlite3_get_autocommit(db_)) return;
    const std::string error = lastError_;
    exec("ROLLBACK");
    lastError_ = error;
}

bool PrefsDatabase::commitOrRollBack(bool ok) {
    if (ok && exec("COMMIT")) return true;
    const std::string error = lastError_;
    exec("ROLLBACK");
    lastError_ = error;
    return false;
}

} // namespace swish
