#include "platform/storage/player_prefs.hpp"

#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/prefs_database.hpp"
#include "platform/storage/private_files.hpp"
#include "platform/storage/set_aside.hpp"

#include <bit>
#include <cstdint>
#include <map>
#include <memory>

namespace swish {
namespace {

namespace fs = std::filesystem;

// The values in memory, mirrored to the database when there is one.
class PrefsStore {
public:
    PrefsOpenResult open(const fs::path& file);
    void openInMemory();
    void close();

    const PrefValue* find(const std::string& key) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void erase(const std::string& key);
    void eraseAll();
    bool save();
    std::vector<std::string> keys() const;
    bool readOnly() const { return readOnly_; }
    bool unsavedChanges() const { return fileBehindMemory_; }
    long writeFailures() const { return writeFailures_; }
    const std::string& lastWriteError() const { return lastWriteError_; }

    void beginBatch();
    bool endBatch();
    long generation() const { return generation_; }

private:
    PrefValue* findMutable(const std::string& key);
    PrefValue& slotFor(PrefValue* existing, const std::string& key, PrefType type);
    template <class Write> void mirror(std::string_view action, Write&& write);
    void noteFailure(std::string_view action, bool fileBehindMemory);
    PrefsOpenResult runInMemory(PrefsOpenResult result, std::string message);
    PrefsOpenResult runReadOnly(PrefsOpenResult result, const std::string& reason);
    void adopt(PrefsDatabase::Rows& rows);

    std::map<std::string, PrefValue, std::less<>> values_;
    std::unique_ptr<PrefsDatabase> db_;
    std::string location_;
    bool backedByFile_ = false; // opened on a file: every change is meant to reach it
    bool readOnly_ = false;
    bool failureLogged_ = false;
    bool fileBehindMemory_ = false; // memory holds a change the file lacks
    int batchDepth_ = 0;
    bool batchFailed_ = false; // the open batch cannot commit any more
    long generation_ = 0;      // counts closes, so a batch outliving its store does nothing
    long writeFailures_ = 0;   // every failed write since the start, logged or not
    std::string lastWriteError_;
};

PrefsStore& store() {
    static PrefsStore instance;
    return instance;
}

std::function<void()>& commitListener() {
    static std::function<void()> listener;
    return listener;
}

void notifyCommit() {
    if (commitListener()) commitListener()();
}

// An empty file is what a store becomes when a disk fills or a copy is cut short before its
// first page: SQLite would take it for a new store and replace it without a word. A store of
// ours is never empty, since choosing its log mode writes the first page.
bool emptyStore(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec;
}

// SQLite gives its log and shared index the mode of the main file: made 0600 before SQLite
// opens it, none of the three is readable by other users.
PrefsDatabase::OpenAttempt openPrivately(const fs::path& file) {
    createPrivateFile(file);
    return PrefsDatabase::open(file);
}

PrefsOpenResult PrefsStore::open(const fs::path& file) {
    close();
    location_ = file.string();
    backedByFile_ = true;
    PrefsOpenResult result;
    std::error_code ec;
    if (file.has_parent_path()) createPrivateDirectories(file.parent_path(), ec);
    if (ec) return runInMemory(result, fmt::format("cannot create its folder ({})", ec.message()));

    PrefsDatabase::OpenAttempt attempt;
    if (emptyStore(file)) {
        attempt.status = PrefsDatabase::Status::Damaged;
        attempt.reason = "the file is empty";
    } else {
        attempt = openPrivately(file);
    }
    if (attempt.status == PrefsDatabase::Status::Damaged) {
        std::string error;
        const std::optional<fs::path> kept = setAsideDamagedFile(file, Clock::now(), error);
        if (!kept) {
            return runInMemory(result, fmt::format("it is damaged ({}) and could not be moved "
                                                   "aside ({})",
                                                   attempt.reason, error));
        }
        result.recovered = true;
        result.keptAside = *kept;
        result.message = fmt::format(
            "Preferences file '{}' was damaged ({}); it was kept as '{}' and a fresh store was "
            "started",
            location_, attempt.reason, kept->string());
        attempt = openPrivately(file);
    }
    adopt(attempt.rows);
    if (attempt.status == PrefsDatabase::Status::ReadOnly)
        return runReadOnly(result, attempt.reason);
    if (attempt.status != PrefsDatabase::Status::Ready) return runInMemory(result, attempt.reason);
    db_ = std::move(attempt.db);
    result.ok = true;
    return result;
}

// Only builds the report: the store is memory-only because db_ was never set. The result comes in
// as filled so far, so a recovery message is kept and the new problem is appended to it.
PrefsOpenResult PrefsStore::runInMemory(PrefsOpenResult result, std::string reason) {
    const std::string problem =
        fmt::format("Preferences file '{}' cannot be used: {}. Settings are kept in memory only "
                    "and will be lost when the game quits",
                    location_, reason);
    result.ok = false;
    result.message = result.message.empty() ? problem : result.message + ". " + problem;
    return result;
}

// Leaves db_ null, so later changes take the unsaved path in mirror() while the adopted rows go on
// being served.
PrefsOpenResult PrefsStore::runReadOnly(PrefsOpenResult result, const std::string& reason) {
    readOnly_ = true;
    const std::string problem = fmt::format(
        "Preferences file '{}' cannot be written ({}): the game goes on with the progress stored "
        "in it, but progress cannot be saved",
        location_, reason);
    result.ok = false;
    result.readOnly = true;
    result.message = result.message.empty() ? problem : result.message + ". " + problem;
    return result;
}

void PrefsStore::adopt(PrefsDatabase::Rows& rows) {
    for (auto& [key, value] : rows) values_.insert_or_assign(std::move(key), std::move(value));
}

// backedByFile_ stays false, so if no database could be opened the map works alone and its changes
// are not reported as unsaved.
void PrefsStore::openInMemory() {
    close();
    location_ = ":memory:";
    PrefsDatabase::OpenAttempt attempt = PrefsDatabase::openInMemory();
    db_ = std::move(attempt.db);
}

// Writes nothing out: values the file lacks are lost here unless save() has succeeded first.
void PrefsStore::close() {
    db_.reset(); // an open batch is rolled back with the connection
    values_.clear();
    location_.clear();
    backedByFile_ = false;
    readOnly_ = false;
    failureLogged_ = false;
    fileBehindMemory_ = false;
    batchDepth_ = 0;
    batchFailed_ = false;
    ++generation_;
}

const PrefValue* PrefsStore::find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

PrefValue* PrefsStore::findMutable(const std::string& key) {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// `existing` must be the result of findMutable() for the same key; null inserts a new entry. All
// value members are reset, so a key going from the string "abc" to the int 5 keeps no trace of
// "abc".
PrefValue& PrefsStore::slotFor(PrefValue* existing, const std::string& key, PrefType type) {
    PrefValue& slot = existing ? *existing : values_[key];
    slot.type = type;
    slot.intValue = 0;
    slot.floatValue = 0;
    slot.stringValue.clear(); // keeps the capacity for the next string
    return slot;
}

void PrefsStore::setInt(const std::string& key, int value) {
    PrefValue* existing = findMutable(key);
    // An equal value costs no disk write. It also means that repeating a set after a failed write
    // does not retry it; save() does.
    if (existing && existing->type == PrefType::Int && existing->intValue == value) return;
    PrefValue& slot = slotFor(existing, key, PrefType::Int);
    slot.intValue = value;
    mirror("save a value", [&] { return db_->write(key, slot); });
}

// Plain == would treat -0 and 0 as equal and skip the write, and would never match a NaN with
// itself, so setting the same NaN again would write each time.
void PrefsStore::setFloat(const std::string& key, float value) {
    PrefValue* existing = findMutable(key);
    // Bitwise, so -0 replaces 0 and a NaN is stored like any other value.
    if (existing && existing->type == PrefType::Float &&
        std::bit_cast<std::uint32_t>(existing->floatValue) == std::bit_cast<std::uint32_t>(value))
        return;
    PrefValue& slot = slotFor(existing, key, PrefType::Float);
    slot.floatValue = value;
    mirror("save a value", [&] { return db_->write(key, slot); });
}

void PrefsStore::setString(const std::string& key, const std::string& value) {
    PrefValue* existing = findMutable(key);
    if (existing && existing->type == PrefType::String && existing->stringValue == value) return;
    PrefValue& slot = slotFor(existing, key, PrefType::String);
    slot.stringValue = value;
    mirror("save a value", [&] { return db_->write(key, slot); });
}

void PrefsStore::erase(const std::string& key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    mirror("delete a key", [&] { return db_->erase(key); });
}

// Runs even when the map is empty, because the file may still hold rows whose deletion failed
// earlier.
void PrefsStore::eraseAll() {
    values_.clear();
    mirror("delete all keys", [&] { return db_->eraseAll(); });
}

// Without a database the answer is true only if no change is waiting for a file, as in a store
// never opened on one. Inside a batch it is false.
bool PrefsStore::save() {
    // A batch's writes reach the file when it ends; nothing can be rewritten under it.
    if (!db_ || batchDepth_ > 0) return !fileBehindMemory_ && batchDepth_ == 0;
    if (fileBehindMemory_) {
        // No list of failed changes is kept; passing the whole map covers missed writes and missed
        // deletions alike.
        if (!db_->replaceAll(values_)) {
            noteFailure("rewrite the store", true);
            return false;
        }
        fileBehindMemory_ = false;
        failureLogged_ = false;
        Log::info("Preferences: '{}' is up to date again", location_);
    }
    // The values are already synced in the log; a failed checkpoint only leaves them there.
    if (!db_->checkpoint()) noteFailure("sync the store", false);
    return true;
}

void PrefsStore::beginBatch() {
    // Tests the depth before the increment: 0 starts the transaction, 1 or more joins the one
    // already open.
    if (batchDepth_++ > 0) return;
    batchFailed_ = false;
    if (db_ && !db_->beginBatch()) {
        // Keeps mirror() away from the database until the batch ends; without a transaction each
        // write would commit on its own.
        batchFailed_ = true;
        noteFailure("start a batch of writes", true);
    }
}

bool PrefsStore::endBatch() {
    if (batchDepth_ == 0) return !fileBehindMemory_;
    if (--batchDepth_ > 0 || !db_) return !batchFailed_ && !fileBehindMemory_;
    if (batchFailed_) {
        // What the batch wrote before the failure must not stay without the rest.
        db_->rollBackBatch();
        fileBehindMemory_ = true;
        return false;
    }
    if (!db_->commitBatch()) {
        noteFailure("commit a batch of writes", true);
        return false;
    }
    notifyCommit();
    return true;
}

std::vector<std::string> PrefsStore::keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

// Passes a change on to the file. Without a usable file (read-only, unusable) or after a failure
// inside the open batch, the change stays in memory and is counted as unsaved.
template <class Write> void PrefsStore::mirror(std::string_view action, Write&& write) {
    if (!db_ || (batchDepth_ > 0 && batchFailed_)) {
        fileBehindMemory_ = fileBehindMemory_ || backedByFile_;
        return;
    }
    if (write()) {
        if (batchDepth_ == 0) notifyCommit();
        return;
    }
    // SQLite may have rolled the batch back already: later writes would commit on their own.
    if (batchDepth_ > 0) batchFailed_ = true;
    noteFailure(action, true);
}

void PrefsStore::noteFailure(std::string_view action, bool fileBehindMemory) {
    fileBehindMemory_ = fileBehindMemory_ || fileBehindMemory;
    if (fileBehindMemory) ++writeFailures_;
    lastWriteError_ = fmt::format("could not {}: {}", action, db_->lastError());
    if (failureLogged_) return;
    failureLogged_ = true;
    Log::error("Preferences: could not {} in '{}': {}. The game keeps the values in memory and "
               "tries again on Save()",
               action, location_, db_->lastError());
}

} // namespace

PrefsOpenResult PlayerPrefs::Open(const std::filesystem::path& file) {
    return store().open(file);
}
void PlayerPrefs::OpenInMemory() {
    store().openInMemory();
}
void PlayerPrefs::Close() {
    store().close();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    store().setInt(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    store().setFloat(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    store().setString(key, value);
}

// Types are not converted: a key stored as the float 3.0 gives `def` here.
int PlayerPrefs::GetInt(const std::string& key, int def) {
    const PrefValue* v = store().find(key);
    return v && v->type == PrefType::Int ? v->intValue : def;
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    const PrefValue* v = store().find(key);
    return v && v->type == PrefType::Float ? v->floatValue : def;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    const PrefValue* v = store().find(key);
    return v && v->type == PrefType::String ? v->stringValue : def;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return store().find(key) != nullptr;
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    store().erase(key);
}
void PlayerPrefs::DeleteAll() {
    store().eraseAll();
}
bool PlayerPrefs::Save() {
    return store().save();
}
bool PlayerPrefs::IsReadOnly() {
    return store().readOnly();
}
bool PlayerPrefs::HasUnsavedChanges() {
    return store().unsavedChanges();
}
long PlayerPrefs::WriteFailures() {
    return store().writeFailures();
}
std::string PlayerPrefs::LastWriteError() {
    return store().lastWriteError();
}
void PlayerPrefs::SetCommitListener(std::function<void()> listener) {
    commitListener() = std::move(listener);
}
bool PlayerPrefs::HasCommitListener() {
    return static_cast<bool>(commitListener());
}
std::vector<std::string> PlayerPrefs::Keys() {
    return store().keys();
}

// Returns a copy, so the result outlives later changes and Close().
std::optional<PrefValue> PlayerPrefs::Get(const std::string& key) {
    const PrefValue* v = store().find(key);
    return v ? std::optional<PrefValue>(*v) : std::nullopt;
}

PrefsBatch::PrefsBatch() : generation_(store().generation()) {
    store().beginBatch();
}

// The result is dropped here; call commit() directly to learn whether the writes were kept.
PrefsBatch::~PrefsBatch() {
    commit();
}

bool PrefsBatch::commit() {
    // A batch begun at generation 1 finds 2 after a Close() and must not lower the depth of a
    // batch begun since. This path, also taken by a second commit(), reports the current store's
    // state.
    if (!open_ || generation_ != store().generation()) return !PlayerPrefs::HasUnsavedChanges();
    open_ = false;
    return store().endBatch();
}

} // namespace swish
