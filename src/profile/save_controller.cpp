/*
 * Writes preferences and, when the cloud store reports changed values, lets the player choose
 * which side wins. Awake subscribes to the store; a report is kept in `result` and opens the
 * popup. okRestore copies the reported entries into the preferences, adds pending values the cloud
 * lacks and reloads scene 0, while dontRestore writes all the pending values. The result, the
 * pending maps and the wait counter are static, so they outlive the controller when scenes change.
 */
#include "profile/save_controller.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/text/number_format.hpp"
#include "profile/analytics_gate.hpp"
#include "profile/profile_links.hpp"

#include <regex>

namespace swish {

std::optional<CloudChange> SaveController::result;
bool SaveController::synced = false;
std::map<std::string, int> SaveController::intPull;
std::map<std::string, float> SaveController::floatPull;
std::map<std::string, std::string> SaveController::stringPull;
int SaveController::waitTimer = 0;

namespace {

// The controller whose answer the cloud store's notification reaches.
const SaveController* g_subscriber = nullptr;

// Returns the slot itself, so setCloudStore can replace the store; the local one is made at the
// first call.
std::shared_ptr<CloudKeyValueStore>& cloudStoreSlot() {
    static std::shared_ptr<CloudKeyValueStore> store = std::make_shared<LocalCloudStore>();
    return store;
}

// String writes happen constantly during a match, so they are only logged on the screens
// where they are rare: the menu, the opponent search, the tutorial court.
bool stringLogScene() {
    const int index = Engine::get().activeScene().buildIndex();
    return index == 1 || index == 2 || index == 3 || index == 10;
}

bool matchesAny(const std::vector<std::string>& patterns, const std::string& key) {
    for (const auto& pattern : patterns) {
        try {
            // The search is not anchored: `\w*Timer` also matches "chestTimerOld".
            if (std::regex_search(key, std::regex(pattern))) return true;
        } catch (const std::regex_error& e) {
            // A malformed pattern is skipped with a warning, so the remaining ones still count.
            Log::warn("SaveController: key pattern \"{}\" is not a valid expression ({})",
                      pattern, e.what());
        }
    }
    return false;
}

} // namespace

void SaveController::save(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
    if (synced) Log::info("save: {} = {}", key, value);
}

void SaveController::save(const std::string& key, float value) {
    PlayerPrefs::SetFloat(key, value);
    if (synced) Log::info("save: {} = {}", key, formatFloatInvariant(value));
}

void SaveController::save(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
    if (synced && stringLogScene()) Log::info("save: {} = {}", key, value);
}

void SaveController::setCloudStore(std::shared_ptr<CloudKeyValueStore> store) {
    // Null puts a fresh local store in the slot. Awake subscribes to the store it finds there, so
    // set it earlier.
    cloudStoreSlot() = store ? std::move(store) : std::make_shared<LocalCloudStore>();
}

CloudKeyValueStore& SaveController::cloudStore() { return *cloudStoreSlot(); }

// Leaves the cloud store and its subscription in place.
void SaveController::resetProcessState() {
    result.reset();
    synced = false;
    intPull.clear();
    floatPull.clear();
    stringPull.clear();
    waitTimer = 0;
}

void SaveController::awake() {
    if (auto popup = restorePopup.get()) popup->setActive(false);
    tickRoutine_ = startRoutine(tickOnce());
    // The callback holds a Ref because the store can outlive this controller; `g_subscriber` is
    // only compared in onDestroy, never followed.
    Ref<SaveController> self = ref<SaveController>();
    g_subscriber = this;
    cloudStore().onExternalChange = [self](const CloudChange& change) {
        if (auto* controller = self.get()) controller->responceDataFromICloud(change);
    };
}

void SaveController::onDestroy() {
    // A newer controller may have subscribed already; leave its subscription alone.
    if (g_subscriber != this) return;
    g_subscriber = nullptr;
    cloudStore().onExternalChange = {};
}

Routine SaveController::tickOnce() {
    co_await realSeconds(1.0);
    ++waitTimer;
}

void SaveController::responceDataFromICloud(const CloudChange& change) {
    result = change;
    Log::info("Updating reason {}", change.reason);
    Log::info("{}", change.entries.size());
    if (auto popup = restorePopup.get()) popup->setActive(true);
    for (const auto& entry : change.entries) Log::info("kv.resp: {} = {}", entry.key, entry.value);
}

SaveController::RestoreType SaveController::restoreTypeOf(const std::string& key) const {
    // "RIVAL_7_SCORE" gives String and "LEAGUE_2_DIFFICULTY" gives Float; a key matching neither
    // list, such as "COINS", gives Int.
    if (matchesAny(stringKeys, key)) return RestoreType::String;
    if (matchesAny(floatKeys, key)) return RestoreType::Float;
    return RestoreType::Int;
}

void SaveController::writeRestoredEntry(const CloudEntry& entry) const {
    switch (restoreTypeOf(entry.key)) {
    case RestoreType::String:
        PlayerPrefs::SetString(entry.key, entry.asString());
        break;
    case RestoreType::Float:
        if (auto f = entry.asFloat()) PlayerPrefs::SetFloat(entry.key, *f);
        else Log::warn("restore: {} is not a number (\"{}\"), kept local", entry.key, entry.value);
        break;
    case RestoreType::Int:
        // A value that does not read as an int is skipped and the local one stays.
        if (auto i = entry.asInt()) PlayerPrefs::SetInt(entry.key, *i);
        break;
    }
}

void SaveController::okRestore() {
    Log::info("okRestore");
    if (tickRoutine_) stopRoutine(tickRoutine_);
    // Empty when no report has arrived; then only pending values are written.
    if (result) {
        for (const auto& entry : result->entries) {
            Log::info("kv.restore: {} = {}", entry.key, entry.value);
            writeRestoredEntry(entry);
        }
    }
    // The smallest value canSave accepts, as it needs more than 10; one tick adds just 1.
    waitTimer = 11;
    reapplyPendingMissingFromCloud();
    hideRestorePopup();
    profileLinks().hideTutorialPopup();
    sendAnalyticsEvent("RestoreAccount", {});
    // Comes last, so the restored values are in the preferences before scene 0 loads.
    Engine::get().loadScene(0);
}

void SaveController::dontRestore() {
    waitTimer = 11;
    writeAllPending();
    hideRestorePopup();
}

// The cloud wins where both have a key: with 50 pending for a key it holds and 3 for one it lacks,
// only the 3 is written.
void SaveController::reapplyPendingMissingFromCloud() {
    const auto& cloud = cloudStore();
    for (const auto& [key, value] : intPull)
        if (!cloud.hasKey(key)) save(key, value);
    for (const auto& [key, value] : floatPull)
        if (!cloud.hasKey(key)) save(key, value);
    for (const auto& [key, value] : stringPull)
        if (!cloud.hasKey(key)) save(key, value);
}

// Pending values replace the local ones whatever the cloud holds, and the maps keep their entries
// afterwards.
void SaveController::writeAllPending() {
    for (const auto& [key, value] : intPull) save(key, value);
    for (const auto& [key, value] : floatPull) save(key, value);
    for (const auto& [key, value] : stringPull) save(key, value);
}

void SaveController::hideRestorePopup() {
    if (auto popup = restorePopup.get()) popup->setActive(false);
}

} // namespace swish
