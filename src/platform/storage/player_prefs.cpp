#include "platform/storage/player_prefs.hpp"

#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/prefs_database.hpp"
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
    void save();
    std::vector<std::string> keys() const;

private:
    PrefValue* findMutable(const std::string& key);
    PrefValue& slotFor(PrefValue* existing, const std::string& key, PrefType type);
    void persist(const std::string& key, const PrefValue& value);
    void noteFailure(std::string_view action, bool fileBehindMemory);
    PrefsOpenResult runInMemory(PrefsOpenResult result, std::string message);
    void adopt(PrefsDatabase::Rows& rows);

    std::map<std::string, PrefValue, std::less<>> values_;
    std::unique_ptr<PrefsDatabase> db_;
    std::string location_;
    bool failureLogged_ = false;
    bool fileBehindMemory_ = false; // a write failed: the file must be rewritten from memory
};

PrefsStore& store() {
    static PrefsStore instance;
    return instance;
}

PrefsOpenResult PrefsStore::open(const fs::path& file) {
    close();
    location_ = file.string();
    PrefsOpenResult result;
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return runInMemory(result, fmt::format("cannot create its folder ({})", ec.message()));

    PrefsDatabase::OpenAttempt attempt = PrefsDatabase::open(file);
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
        attempt = PrefsDatabase::open(file);
    }
    adopt(attempt.rows);
    if (attempt.status != PrefsDatabase::Status::Ready) return runInMemory(result, attempt.reason);
    db_ = std::move(attempt.db);
    result.ok = true;
    return result;
}

PrefsOpenResult PrefsStore::runInMemory(PrefsOpenResult result, std::string reason) {
    const std::string problem =
        fmt::format("Preferences file '{}' cannot be used: {}. Settings are kept in memory only "
                    "and will be lost when the game quits",
                    location_, reason);
    result.ok = false;
    result.message = result.message.empty() ? problem : result.message + ". " + problem;
    return result;
}

void PrefsStore::adopt(PrefsDatabase::Rows& rows) {
    for (auto& [key, value] : rows) values_.insert_or_assign(std::move(key), std::move(value));
}

void PrefsStore::openInMemory() {
    close();
    location_ = ":memory:";
    PrefsDatabase::OpenAttempt attempt = PrefsDatabase::openInMemory();
    db_ = std::move(attempt.db);
}

void PrefsStore::close() {
    db_.reset();
    values_.clear();
    location_.clear();
    failureLogged_ = false;
    fileBehindMemory_ = false;
}

const PrefValue* PrefsStore::find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

PrefValue* PrefsStore::findMutable(const std::string& key) {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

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
    if (existing && existing->type == PrefType::Int && existing->intValue == value) return;
    PrefValue& slot = slotFor(existing, key, PrefType::Int);
    slot.intValue = value;
    persist(key, slot);
}

void PrefsStore::setFloat(const std::string& key, float value) {
    PrefValue* existing = findMutable(key);
    // Bitwise, so -0 replaces 0 and a NaN is stored like any other value.
    if (existing && existing->type == PrefType::Float &&
        std::bit_cast<std::uint32_t>(existing->floatValue) == std::bit_cast<std::uint32_t>(value))
        return;
    PrefValue& slot = slotFor(existing, key, PrefType::Float);
    slot.floatValue = value;
    persist(key, slot);
}

void PrefsStore::setString(const std::string& key, const std::string& value) {
    PrefValue* existing = findMutable(key);
    if (existing && existing->type == PrefType::String && existing->stringValue == value) return;
    PrefValue& slot = slotFor(existing, key, PrefType::String);
    slot.stringValue = value;
    persist(key, slot);
}

void PrefsStore::erase(const std::string& key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (db_ && !db_->erase(key)) noteFailure("delete a key", true);
}

void PrefsStore::eraseAll() {
    values_.clear();
    if (db_ && !db_->eraseAll()) noteFailure("delete all keys", true);
}

void PrefsStore::save() {
    if (!db_) return;
    if (fileBehindMemory_) {
        if (!db_->replaceAll(values_)) return noteFailure("rewrite the store", true);
        fileBehindMemory_ = false;
        failureLogged_ = false;
        Log::info("Preferences: '{}' is up to date again", location_);
    }
    // The values are already safe in the log; a failed checkpoint only delays the sync.
    if (!db_->checkpoint()) noteFailure("sync the store", false);
}

std::vector<std::string> PrefsStore::keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

void PrefsStore::persist(const std::string& key, const PrefValue& value) {
    if (db_ && !db_->write(key, value)) noteFailure("save a value", true);
}

void PrefsStore::noteFailure(std::string_view action, bool fileBehindMemory) {
    fileBehindMemory_ = fileBehindMemory_ || fileBehindMemory;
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
void PlayerPrefs::Save() {
    store().save();
}
std::vector<std::string> PlayerPrefs::Keys() {
    return store().keys();
}

std::optional<PrefValue> PlayerPrefs::Get(const std::string& key) {
    const PrefValue* v = store().find(key);
    return v ? std::optional<PrefValue>(*v) : std::nullopt;
}

} // namespace swish
