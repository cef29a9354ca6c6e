#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/services/cloud_store.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace swish {

class GameObject;

// The one gateway for writing preferences, and the account-restore flow of the cloud store:
// when another device changed the cloud values, the player is asked whether to restore; on yes
// the changed values are copied into the local preferences and the game restarts from the
// preloader.
class SaveController : public Component {
public:
    enum class RestoreType { String, Float, Int };

    // Straight through to the preference store. With `synced` on, the write is logged (string
    // writes only while a menu, opponent or tutorial scene is active).
    static void save(const std::string& key, int value);
    static void save(const std::string& key, float value);
    static void save(const std::string& key, const std::string& value);
    static void save(const std::string& key, const char* value) { save(key, std::string(value)); }
    static void save(const std::string& key, double value) = delete; // say float or int
    static void save(const std::string& key, long value) = delete;

    // Scene settings.
    Ref<GameObject> restorePopup;
    Ref<GameObject> text;
    std::vector<std::string> stringKeys = {"RIVALS_LAST_UPDATE", R"(RIVAL_\w*_SCORE)",
                                           "userDataLocal",      "DAILY_DEALS_IDS",
                                           "LAST_MATCHES",       R"(\w*Timer)"};
    std::vector<std::string> floatKeys = {R"(RIVAL_\w*_START_PERIOD)",
                                          R"(RIVAL_\w*_FREQUENCY_UPDATE)",
                                          R"(LEAGUE_\w*_DIFFICULTY)"};

    // Process-wide state.
    static std::optional<CloudChange> result;
    static bool synced;
    static std::map<std::string, int> intPull;
    static std::map<std::string, float> floatPull;
    static std::map<std::string, std::string> stringPull;
    static int waitTimer;

    // The account's cloud store; a LocalCloudStore unless the platform or a test sets another.
    static void setCloudStore(std::shared_ptr<CloudKeyValueStore> store);
    static CloudKeyValueStore& cloudStore();
    // Back to the state of a new process (tests, and a full progress reset).
    static void resetProcessState();

    void awake() override;
    void onDestroy() override;

    void responceDataFromICloud(const CloudChange& change);
    void okRestore();
    void dontRestore();
    static bool canSave() { return waitTimer > 10; }

    // Which type a cloud value under `key` is restored as (string patterns win over float).
    RestoreType restoreTypeOf(const std::string& key) const;

private:
    Routine tickOnce();
    void writeRestoredEntry(const CloudEntry& entry) const;
    static void reapplyPendingMissingFromCloud();
    static void writeAllPending();
    void hideRestorePopup();

    RoutineId tickRoutine_ = 0;
};

} // namespace swish
