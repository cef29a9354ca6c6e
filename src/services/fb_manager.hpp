#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "records/analytics_event.hpp"

#include <optional>
#include <string>
#include <vector>

namespace swish {

// Preference keys of the cohort groups drawn once per install.
namespace cohort_keys {
inline constexpr const char* firstVersion = "FIRST_VERSION";
inline constexpr const char* backgroundInterstitial = "BACKGROUND_INTERSTITIAL";
inline constexpr const char* chestRewardGroup = "CHEST_REWARD_GROUP";
inline constexpr const char* rateGroup = "RATE_GROUP";
inline constexpr const char* coreGameplayGroup = "CORE_GAMEPLAY_GROUP";
inline constexpr const char* character = "USER_GROUP_CHARACTER";
inline constexpr const char* characterShirt = "USER_GROUP_CHARACTER_SHIRT";
inline constexpr const char* tutorialCourt = "USER_GROUP_TUTORIAL_COURT";
inline constexpr const char* online = "USER_GROUP_ONLINE";
inline constexpr const char* gameplayStage = "USER_GROUP_GAMEPLAY_STAGE";
inline constexpr const char* tutorial = "USER_GROUP_TUTORIAL";
inline constexpr const char* league1Difficulty = "USER_GROUP_LEAGUE1_DIFFICULTY";
inline constexpr const char* music = "USER_GROUP_MUSIC";
inline constexpr const char* league1Court = "USER_GROUP_LEAGUE1_COURT";
inline constexpr const char* interstitial = "USER_GROUP_INTERSTITIAL";
inline constexpr const char* piggyBank = "USER_GROUP_PIGGY_BANK";
inline constexpr const char* tutorialStep = "TUTORIAL_STEP";
} // namespace cohort_keys

// The user-group keys in the order they are drawn, with the name of the event (and of the
// cohort parameter) each one carries.
struct UserGroupKey {
    const char* key;
    const char* eventName;
};
const std::vector<UserGroupKey>& userGroupKeys();

// The long-lived manager of the cohort groups and of event routing to the analytics services.
// Created in the first scene; its awake draws the groups of a new install before any other
// component of that scene starts.
class FBManager : public Component, public SceneInstance<FBManager> {
public:
    static int userGroupGameplayStage; // copy of USER_GROUP_GAMEPLAY_STAGE
    static int userGroupTutorial;      // copy of USER_GROUP_TUTORIAL
    // A staged match: groups 2 to 6.
    static bool isGroupGameplayStage();

    // The app's version string, stored as FIRST_VERSION on a first launch.
    std::string appVersion = "1.0";

    void awake() override;
    void onEnable() override;

    // Starts the social network service (the profile holder calls it at its start); once the
    // service is ready it is told that the app was activated.
    void Init();

    // The event routine of the game: the name goes to the attribution service at once; the name
    // with `params` and the cohort parameters (read now, replacing any caller's entry of the same
    // name) goes to the social network, once it is ready.
    static void SendEvent(const std::string& eventName, EventParams params = {});
    static void SendEvent(const std::string& eventName, const EventParams& params1,
                          const EventParams& params2);
    // The eleven cohort parameters as they stand in the preference store now.
    static EventParams cohortParameters();

    // Events straight to the social network, without cohort parameters.
    static void LogPracticeStartedEvent(int ballNumber);
    static void LogPracticeCompleteEvent(int ballNumber, int score);
    static void LogCareerStartedEvent(int leagueNumber, int ballNumber);
    static void LogCareerCompleteEvent(int leagueNumber, int ballNumber, int score, int chestId);
    static void LogCareerFailEvent(int leagueNumber, int ballNumber, int score);
    static void LogBallBoughtEvent(int ballNumber);
    static void LogHourlyBonusCollectedEvent();
    static void LogDailyBonusCollectedEvent();
    static void LogInterstitialShownEvent(const std::string& from);
    static void LogRewardedAdRewardEvent(const std::string& from);
    // Any other direct social network event (purchases), with an optional value to sum.
    static void LogSocialEvent(const std::string& eventName, const EventParams& params,
                               std::optional<double> valueToSum = std::nullopt);

    // "Chests" through SendEvent with "slot1".."slot4" named by the state of each slot
    // (0 "Empty", 1 "Closed", 2 "Opening", 3 "Opened"); slots beyond the list count as empty.
    static void logChests(const std::vector<int>& slotStates);
    static void logChests(); // the slots of the loaded profile
    static std::string chestSlotStateName(int state);

    // The ad-view report to the attribution service: "af_ad_view" with "af_adrev_ad_type" =
    // `adType` ("REWARDED_VIDEO" or "INTERSTITIAL"), then "ad_watched".
    static void ReportAdView(const std::string& adType);

private:
    struct PendingSocialEvent {
        std::string name;
        EventParams params;
        std::optional<double> valueToSum;
    };

    void assignGroups();
    void offerSocialNetworkToProfile();
    void assignReturningPlayer();
    void assignUserGroups();
    static void copyGroups();
    static void logToSocialNetwork(const std::string& eventName, const EventParams& params,
                                   std::optional<double> valueToSum);
    void startWaitingRoutines();
    Routine coreGameplayCohortEvent();
    Routine logPendingWhenSocialNetworkReady();
    Routine activateWhenSocialNetworkReady();

    // Routines only run on a live component, and the groups are drawn in awake, before the
    // manager is enabled: what must wait is noted here and started from onEnable.
    bool coreGameplayCohortEventDue_ = false;
    RoutineId coreGameplayCohortRoutine_ = 0;
    std::vector<PendingSocialEvent> pendingSocial_;
    RoutineId pendingRoutine_ = 0;
};

} // namespace swish
