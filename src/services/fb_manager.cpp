/*
 * Draws the test groups of an install, stores them in the preferences and routes game events to
 * the attribution service and the social network. awake claims the instance and calls
 * assignGroups, which draws only groups not yet stored, so later launches keep their values.
 * SendEvent adds the cohort parameters read from the same preferences, while LogSocialEvent passes
 * its parameters on unchanged. Both end in logToSocialNetwork, which queues events on the manager
 * while the service is not ready. startWaitingRoutines starts the routines that wait for it,
 * either when an event is queued or from onEnable.
 */
#include "services/fb_manager.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/game_data.hpp"
#include "profile/profile_links.hpp"
#include "profile/save_controller.hpp"
#include "records/cohort_rules.hpp"

#include <algorithm>

namespace swish {

int FBManager::userGroupGameplayStage = 0;
int FBManager::userGroupTutorial = 0;

namespace {

// The default when reading keys for which 0 is a real group, so a stored 0 is not drawn again.
constexpr int absentGroup = -1;
// The groups that are drawn when their int reading (default 0) is 0: no group is 0.
constexpr int undrawnGroup = 0;
constexpr int returningPlayerTutorialStep = 29;

struct UserGroupRule {
    UserGroupKey names;
    int (*draw)();
};

// Random::range leaves out its upper bound: this gives 0 or 1, musicTrack 0 to 3 and courtIndex 0
// to 2.
int coin() { return Random::range(0, 2); }
int alwaysZero() { return 0; }
int alwaysOne() { return 1; }
int musicTrack() { return Random::range(0, 4); }
int courtIndex() { return Random::range(0, 3); }
// One in ten never sees an interstitial, one in ten sees them from the first match.
int interstitialPacing() {
    // roll is 0 to 9: 0 gives group 0, 9 gives group 2, and the eight values between give group 1.
    int roll = Random::range(0, 10);
    if (roll == 0) return 0;
    if (roll == 9) return 2;
    return 1;
}

const std::vector<UserGroupRule>& userGroupRules() {
    using namespace cohort_keys;
    // assignUserGroups walks this list from the top, so the order here is also the order in which
    // the group events are sent and userGroupKeys returns the keys.
    static const std::vector<UserGroupRule> rules = {
        {{character, "UserGroupCharacter"}, coin},
        {{characterShirt, "UserGroupCharacterShirt"}, coin},
        {{tutorialCourt, "UserGroupTutorialCourt"}, coin},
        {{online, "UserGroupOnline"}, alwaysZero},
        {{gameplayStage, "UserGroupGameplayStage"}, alwaysZero},
        {{tutorial, "UserGroupTutorial"}, alwaysOne},
        {{league1Difficulty, "UserGroupLeague1Difficulty"}, alwaysZero},
        {{music, "UserGroupMusic"}, musicTrack},
        {{league1Court, "UserGroupLeague1Court"}, courtIndex},
        {{interstitial, "UserGroupInterstitial"}, interstitialPacing},
        {{piggyBank, "UserGroupPiggyBank"}, coin},
    };
    return rules;
}

// The cohort parameters every routed event carries, with the key each one is read from.
struct CohortParameter {
    const char* parameter;
    const char* key;
    // Added to the stored value before sending: a stored core group of 5 is reported as 4, and a
    // missing one, read as 0, as -1.
    int offset;
};
const std::vector<CohortParameter>& cohortParameterTable() {
    using namespace cohort_keys;
    static const std::vector<CohortParameter> table = {
        {"CoreGameplayCohort", coreGameplayGroup, -1},
        {"UserGroupCharacter", character, 0},
        {"UserGroupCharacterShirt", characterShirt, 0},
        {"UserGroupTutorialCourt", tutorialCourt, 0},
        {"UserGroupTutorial", tutorial, 0},
        {"UserGroupOnline", online, 0},
        {"UserGroupGameplayStage", gameplayStage, 0},
        {"UserGroupMusic", music, 0},
        {"UserGroupLeague1Court", league1Court, 0},
        {"UserGroupInterstitial", interstitial, 0},
        {"UserGroupPiggyBank", piggyBank, 0},
    };
    return table;
}

// Overwrites every entry with this key, not just the first, and appends one only if there was
// none. With Score=1 and Score=2 present, setting Score to 3 leaves two entries of 3.
void setParameter(EventParams& params, const std::string& key, int value) {
    bool found = false;
    for (auto& p : params) {
        if (p.key != key) continue;
        p.value = value;
        found = true;
    }
    if (!found) params.push_back({key, value});
}

// The array holds one value, so the index is 0 and the group is 5. Further values put into the
// array would join the draw with no other change.
int drawCoreGameplayGroup() {
    static const int groups[] = {5};
    return groups[Random::range(0, int(std::size(groups)))];
}

} // namespace

const std::vector<UserGroupKey>& userGroupKeys() {
    static const std::vector<UserGroupKey> keys = [] {
        std::vector<UserGroupKey> out;
        for (const auto& rule : userGroupRules()) out.push_back(rule.names);
        return out;
    }();
    return keys;
}

bool FBManager::isGroupGameplayStage() {
    return stageCohortRules(userGroupGameplayStage).staged;
}

void FBManager::awake() {
    if (!claimInstanceOrLeave()) return;
    Engine::get().dontDestroyOnLoad(gameObject());
    assignGroups();
    offerSocialNetworkToProfile();
}

// The profile holder starts the social network and waits for it before "game_launch".
void FBManager::offerSocialNetworkToProfile() {
    // A link that is already provided is left alone. The function given to initSocial looks the
    // manager up when it is called and holds no pointer to this one, so it does nothing when there
    // is no instance.
    if (!profileLinks().socialInitialised.provided()) {
        profileLinks().socialInitialised.provide(
            [] { return AnalyticsServices::socialNetwork().isInitialized(); });
    }
    if (!profileLinks().initSocial.provided()) {
        profileLinks().initSocial.provide([] {
            if (FBManager* manager = instance()) manager->Init();
        });
    }
}

void FBManager::Init() {
    auto& social = AnalyticsServices::socialNetwork();
    if (social.isInitialized()) {
        social.activateApp();
        return;
    }
    social.initialize();
    if (isActiveAndEnabled()) startRoutine(activateWhenSocialNetworkReady());
}

Routine FBManager::activateWhenSocialNetworkReady() {
    while (!AnalyticsServices::socialNetwork().isInitialized()) co_await nextFrame();
    AnalyticsServices::socialNetwork().activateApp();
}

void FBManager::onEnable() {
    if (instance() != this) return;
    copyGroups();
    startWaitingRoutines();
}

void FBManager::startWaitingRoutines() {
    if (!isActiveAndEnabled()) return;
    // The due flag and the queue outlast a stopped routine, so this can be called again whenever
    // something may have changed; the routine ids keep a second routine from running beside the
    // first.
    if (coreGameplayCohortEventDue_ && !routineRunning(coreGameplayCohortRoutine_)) {
        coreGameplayCohortRoutine_ = startRoutine(coreGameplayCohortEvent());
    }
    if (!pendingSocial_.empty() && !routineRunning(pendingRoutine_)) {
        pendingRoutine_ = startRoutine(logPendingWhenSocialNetworkReady());
    }
}

void FBManager::assignGroups() {
    using namespace cohort_keys;
    if (!PlayerPrefs::HasKey(firstVersion)) SaveController::save(firstVersion, appVersion);

    struct FlushedGroup {
        const char* key;
        int (*draw)();
    };
    // The first two are fixed at 2 and rateGroup gets 1 or 2. None can draw 0, which would look
    // undrawn and be drawn again at the next launch.
    static const FlushedGroup flushed[] = {
        {backgroundInterstitial, [] { return 2; }},
        {chestRewardGroup, [] { return 2; }},
        {rateGroup, [] { return Random::range(1, 3); }},
    };
    for (const auto& group : flushed) {
        if (PlayerPrefs::GetInt(group.key, undrawnGroup) != undrawnGroup) continue;
        SaveController::save(group.key, group.draw());
        PlayerPrefs::Save();
    }

    // A missing core group marks a new install. If it is there but the league 1 court group is
    // not, the player is a returning one. This test has to come before assignUserGroups, which
    // fills in a missing court group and would hide the difference.
    if (PlayerPrefs::GetInt(coreGameplayGroup, undrawnGroup) == undrawnGroup) {
        SaveController::save(coreGameplayGroup, drawCoreGameplayGroup());
        PlayerPrefs::Save();
        coreGameplayCohortEventDue_ = true;
        startWaitingRoutines();
    } else if (PlayerPrefs::GetInt(league1Court, absentGroup) == absentGroup) {
        assignReturningPlayer();
    }

    assignUserGroups();
    copyGroups();
}

// A player from before the court groups existed has been through the tutorial already.
void FBManager::assignReturningPlayer() {
    Log::info("......old users");
    SaveController::save(cohort_keys::tutorialStep, returningPlayerTutorialStep);
    // Written before assignUserGroups looks at the key, so the rule that would give 1 is skipped
    // and no UserGroupTutorial event is sent.
    SaveController::save(cohort_keys::tutorial, 0);
}

void FBManager::assignUserGroups() {
    for (const auto& rule : userGroupRules()) {
        if (PlayerPrefs::GetInt(rule.names.key, absentGroup) != absentGroup) continue;
        int group = rule.draw();
        SaveController::save(rule.names.key, group);
        // Sent after the save, because SendEvent reads the cohort parameters from the preferences:
        // the UserGroupCharacter event already carries the new character group, while groups
        // further down the list still read 0 on a new install.
        SendEvent(rule.names.eventName, {{"Group", group}});
    }
}

void FBManager::copyGroups() {
    userGroupGameplayStage = PlayerPrefs::GetInt(cohort_keys::gameplayStage, 0);
    userGroupTutorial = PlayerPrefs::GetInt(cohort_keys::tutorial, 0);
}

Routine FBManager::coreGameplayCohortEvent() {
    while (!AnalyticsServices::socialNetwork().isInitialized()) co_await realSeconds(0.2);
    int group = PlayerPrefs::GetInt(cohort_keys::coreGameplayGroup, undrawnGroup);
    // Covers a group that went missing during the wait: 1 to 5 is drawn and stored, so the number
    // sent below matches what is kept.
    if (group == undrawnGroup) {
        group = Random::range(1, 6);
        SaveController::save(cohort_keys::coreGameplayGroup, group);
        PlayerPrefs::Save();
    }
    // Cleared only after the wait, so if the routine is stopped before then, onEnable can start it
    // again.
    coreGameplayCohortEventDue_ = false;
    SendEvent("CoreGameplayCohort " + std::to_string(group - 1));
}

EventParams FBManager::cohortParameters() {
    EventParams out;
    for (const auto& c : cohortParameterTable()) {
        out.push_back({c.parameter, PlayerPrefs::GetInt(c.key, 0) + c.offset});
    }
    return out;
}

void FBManager::SendEvent(const std::string& eventName, EventParams params) {
    AnalyticsServices::attribution().sendEvent(eventName, {});
    for (auto& cohort : cohortParameters()) {
        setParameter(params, cohort.key, std::get<int>(cohort.value));
    }
    logToSocialNetwork(eventName, params, std::nullopt);
}

void FBManager::SendEvent(const std::string& eventName, const EventParams& params1,
                          const EventParams& params2) {
    EventParams merged = params1;
    merged.insert(merged.end(), params2.begin(), params2.end());
    SendEvent(eventName, std::move(merged));
}

// Logs at once when the social network is ready, else waits for it on the manager; without a
// manager there is nobody to wait and the event is dropped.
void FBManager::logToSocialNetwork(const std::string& eventName, const EventParams& params,
                                   std::optional<double> valueToSum) {
    auto& social = AnalyticsServices::socialNetwork();
    if (social.isInitialized()) {
        social.logAppEvent(eventName, valueToSum, params);
        std::string line = "____________" + eventName;
        for (const auto& p : params) line += ":" + p.key + "_" + eventParamText(p);
        Log::debug("{}", line);
        return;
    }
    if (FBManager* manager = instance()) {
        // The parameters are stored as they are now, so the cohort values in a waiting event are
        // those from the time of sending, not of delivery.
        manager->pendingSocial_.push_back({eventName, params, valueToSum});
        manager->startWaitingRoutines();
    } else {
        Log::debug("social network not ready and no manager to wait: {} dropped", eventName);
    }
}

// One routine for all waiting events keeps them in the order they were sent.
Routine FBManager::logPendingWhenSocialNetworkReady() {
    while (!AnalyticsServices::socialNetwork().isInitialized()) co_await nextFrame();
    // The queue is emptied before the loop, because logToSocialNetwork may append to
    // pendingSocial_ and must not change the list being walked. The clear makes sure that the
    // moved-from vector is empty.
    auto ready = std::move(pendingSocial_);
    pendingSocial_.clear();
    for (const auto& e : ready) logToSocialNetwork(e.name, e.params, e.valueToSum);
}

void FBManager::LogSocialEvent(const std::string& eventName, const EventParams& params,
                               std::optional<double> valueToSum) {
    logToSocialNetwork(eventName, params, valueToSum);
}

void FBManager::LogPracticeStartedEvent(int ballNumber) {
    LogSocialEvent("PracticeStarted", {{"BallNumber", ballNumber}});
}

void FBManager::LogPracticeCompleteEvent(int ballNumber, int score) {
    LogSocialEvent("PracticeComplete", {{"BallNumber", ballNumber}, {"Score", score}});
}

void FBManager::LogCareerStartedEvent(int leagueNumber, int /*ballNumber*/) {
    LogSocialEvent("CourtStarted", {{"League", leagueNumber}});
}

void FBManager::LogCareerCompleteEvent(int leagueNumber, int /*ballNumber*/, int /*score*/,
                                       int chestId) {
    LogSocialEvent("CourtComplete", {{"League", leagueNumber}, {"ChestId", chestId}});
}

void FBManager::LogCareerFailEvent(int leagueNumber, int /*ballNumber*/, int /*score*/) {
    LogSocialEvent("CourtLose", {{"League", leagueNumber}});
}

void FBManager::LogBallBoughtEvent(int ballNumber) {
    LogSocialEvent("BallUnlock", {{"BallId", ballNumber}});
}

void FBManager::LogHourlyBonusCollectedEvent() { LogSocialEvent("HourlyBonusCollected", {}); }

void FBManager::LogDailyBonusCollectedEvent() { LogSocialEvent("DailyBonusCollected", {}); }

void FBManager::LogInterstitialShownEvent(const std::string& from) {
    LogSocialEvent("InterstitialShown", {{"From", from}});
}

void FBManager::LogRewardedAdRewardEvent(const std::string& from) {
    LogSocialEvent("RewardedAdReward", {{"From", from}});
}

std::string FBManager::chestSlotStateName(int state) {
    switch (state) {
    case 0: return "Empty";
    case 1: return "Closed";
    case 2: return "Opening";
    case 3: return "Opened";
    default: return "Unknown";
    }
}

void FBManager::logChests(const std::vector<int>& slotStates) {
    constexpr std::size_t slotCount = 4;
    EventParams params;
    for (std::size_t i = 0; i < slotCount; ++i) {
        // Four slots are sent whatever the length of the list: {0, 2} gives slot1 Empty, slot2
        // Opening, slot3 and slot4 Empty, and a fifth entry would be ignored.
        int state = i < slotStates.size() ? slotStates[i] : 0;
        params.push_back({"slot" + std::to_string(i + 1), chestSlotStateName(state)});
    }
    SendEvent("Chests", std::move(params));
}

void FBManager::logChests() {
    std::vector<int> states;
    // Without a loaded profile the list stays empty and the event reports four empty slots.
    if (GameData::instance()) {
        for (const auto& gift : GameData::instance()->UserData.gifts) states.push_back(gift.state);
    }
    logChests(states);
}

void FBManager::ReportAdView(const std::string& adType) {
    auto& attribution = AnalyticsServices::attribution();
    // Both go straight to the attribution service, so neither carries cohort parameters or reaches
    // the social network.
    attribution.sendEvent("af_ad_view", {{"af_adrev_ad_type", adType}});
    attribution.sendEvent("ad_watched", {});
}

} // namespace swish
