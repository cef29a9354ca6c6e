/*
 * Checks which service gets an event, with which parameters and when. SendEvent goes to
 * attribution at once with the bare name, and to social with the caller's parameters and the
 * cohorts read from PlayerPrefs at that moment. If the social network is not ready, a launched
 * FBManager holds the social copy until it is. The direct Log calls go to social alone and carry
 * no cohorts, and ad views go to attribution alone.
 */
#include "services_fixture.hpp"

#include "profile/game_data.hpp"

#include <functional>

using namespace swish;
using namespace swish::test;

namespace {

// Ties an event parameter to the PlayerPrefs key it is read from. The reported number equals the
// stored one except for the core cohort, which is sent one lower: 3 becomes 2.
struct CohortSource {
    const char* parameter;
    const char* key;
    int stored;
    int reported;
};
// Distinct values, so a parameter read from the wrong key shows.
const CohortSource cohortSources[] = {
    {"CoreGameplayCohort", "CORE_GAMEPLAY_GROUP", 3, 2},
    {"UserGroupCharacter", "USER_GROUP_CHARACTER", 11, 11},
    {"UserGroupCharacterShirt", "USER_GROUP_CHARACTER_SHIRT", 12, 12},
    {"UserGroupTutorialCourt", "USER_GROUP_TUTORIAL_COURT", 13, 13},
    {"UserGroupTutorial", "USER_GROUP_TUTORIAL", 14, 14},
    {"UserGroupOnline", "USER_GROUP_ONLINE", 15, 15},
    {"UserGroupGameplayStage", "USER_GROUP_GAMEPLAY_STAGE", 16, 16},
    {"UserGroupMusic", "USER_GROUP_MUSIC", 17, 17},
    {"UserGroupLeague1Court", "USER_GROUP_LEAGUE1_COURT", 18, 18},
    {"UserGroupInterstitial", "USER_GROUP_INTERSTITIAL", 19, 19},
    {"UserGroupPiggyBank", "USER_GROUP_PIGGY_BANK", 20, 20},
};

// The shift moves all groups together, so two calls give values that cannot be confused: the music
// group is 17 with shift 0 and 117 with shift 100.
void storeCohorts(int shift) {
    for (const auto& c : cohortSources) PlayerPrefs::SetInt(c.key, c.stored + shift);
}

struct RoutingTest : ServicesTest {
    void SetUp() override {
        ServicesTest::SetUp();
        // Must follow the base SetUp, which prepares the state that this call replaces with a new
        // process.
        newProcess(0.0); // social network ready at once unless a test says otherwise
    }
};

} // namespace

TEST_F(RoutingTest, EveryEventCarriesTheCohortsReadAtSendTimeOverCallersValues) {
    storeCohorts(0);
    // The caller passes 99 for a name that is also a cohort. The stored 17 has to win, or a caller
    // could falsify the grouping.
    FBManager::SendEvent("Score", {{"Score", 7}, {"UserGroupMusic", 99}, {"From", "Win"}});
    storeCohorts(100);
    FBManager::SendEvent("Score", {{"Score", 8}});

    auto sent = events("social", "Score");
    ASSERT_EQ(sent.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        for (const auto& c : cohortSources) {
            // The second event was sent after the shift, so its values are 100 higher. For the
            // core cohort that is 103 stored and 102 reported.
            EXPECT_EQ(intParam(sent[i], c.parameter), c.reported + 100 * i) << c.parameter;
        }
        // Eleven cohorts plus Score and From make 13. The caller's UserGroupMusic is replaced and
        // not added beside the real one, which would make 14.
        EXPECT_EQ(sent[i].params.size(), std::size(cohortSources) + (i == 0 ? 2 : 1));
    }
    EXPECT_EQ(intParam(sent[0], "Score"), 7);
    EXPECT_EQ(textParam(sent[0], "From"), "Win");
    EXPECT_EQ(intParam(sent[1], "Score"), 8);
}

TEST_F(RoutingTest, AttributionGetsTheNameOnly) {
    FBManager::SendEvent("DollarsAdd", {{"All", 100}, {"Add", 20}});
    auto sent = events("attribution", "DollarsAdd");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].params.empty());
}

TEST_F(RoutingTest, AbsentGroupsReportZeroAndTheCoreCohortMinusOne) {
    // No manager is launched, so no groups have been drawn and the store is still without them.
    FBManager::SendEvent("game_launch");
    auto sent = events("social", "game_launch");
    ASSERT_EQ(sent.size(), 1u);
    for (const auto& c : cohortSources) {
        // The core cohort is the stored number less one, so an absent group, read as 0, gives -1.
        int expected = std::string(c.parameter) == "CoreGameplayCohort" ? -1 : 0;
        EXPECT_EQ(intParam(sent[0], c.parameter), expected) << c.parameter;
    }
}

TEST_F(RoutingTest, TwoParameterListsAreJoinedInOrder) {
    FBManager::SendEvent("Loading", {{"Step", 1}}, {{"Part", "b"}});
    auto sent = events("social", "Loading");
    ASSERT_EQ(sent.size(), 1u);
    // Guards the two index accesses below. The caller's lists come first, and the cohorts follow
    // them.
    ASSERT_GE(sent[0].params.size(), 2u);
    EXPECT_EQ(sent[0].params[0].key, "Step");
    EXPECT_EQ(sent[0].params[1].key, "Part");
}

TEST_F(RoutingTest, EventsBeforeTheSocialNetworkIsReadyReachItOnceLater) {
    // Replaces the ready network from SetUp with one that takes half a second.
    newProcess(0.5);
    launchManager();
    // Launching announces the groups itself, so those records are cleared to leave just the event
    // under test.
    AnalyticsServices::recorder().clear();
    storeCohorts(0);
    FBManager::SendEvent("game_start", {{"Scene", 4}});
    storeCohorts(100); // the waiting event keeps the values of its send time

    EXPECT_EQ(events("attribution", "game_start").size(), 1u);
    EXPECT_TRUE(events("social", "game_start").empty());
    // 0.3 s is still short of the 0.5 s the network needs, so the event has to stay waiting.
    runSeconds(0.3);
    EXPECT_TRUE(events("social", "game_start").empty());
    runSeconds(2.0);

    auto social = events("social", "game_start");
    ASSERT_EQ(social.size(), 1u);
    EXPECT_EQ(intParam(social[0], "Scene"), 4);
    // 17 is the group at send time; 117 would mean that the cohorts were read on delivery.
    EXPECT_EQ(intParam(social[0], "UserGroupMusic"), 17);
    // Delivering the held event must not send it to attribution a second time.
    EXPECT_EQ(events("attribution", "game_start").size(), 1u);
}

TEST_F(RoutingTest, WithoutAManagerAnEarlyEventReachesOnlyAttribution) {
    // The wait of one second is longer than the network needs, so the event is absent because
    // there was no manager to hold it and not because it is still on its way.
    newProcess(0.5);
    FBManager::SendEvent("RestoreAccount");
    runSeconds(1.0);
    EXPECT_EQ(events("attribution", "RestoreAccount").size(), 1u);
    EXPECT_TRUE(events("social", "RestoreAccount").empty());
}

TEST_F(RoutingTest, DirectSocialEventsCarryOnlyTheirOwnParameters) {
    struct Case {
        std::function<void()> send;
        std::string name;
        EventParams params;
    };
    // Not all arguments are reported. LogCareerCompleteEvent(4, 1, 12, 6) yields League 4 and
    // ChestId 6, and the two in the middle appear nowhere in the event.
    const std::vector<Case> cases = {
        {[] { FBManager::LogPracticeStartedEvent(3); }, "PracticeStarted", {{"BallNumber", 3}}},
        {[] { FBManager::LogCareerStartedEvent(2, 5); }, "CourtStarted", {{"League", 2}}},
        {[] { FBManager::LogCareerCompleteEvent(4, 1, 12, 6); },
         "CourtComplete",
         {{"League", 4}, {"ChestId", 6}}},
        {[] { FBManager::LogCareerFailEvent(5, 1, 3); }, "CourtLose", {{"League", 5}}},
        {[] { FBManager::LogBallBoughtEvent(9); }, "BallUnlock", {{"BallId", 9}}},
        {[] { FBManager::LogDailyBonusCollectedEvent(); }, "DailyBonusCollected", {}},
        {[] { FBManager::LogInterstitialShownEvent("FreeCash"); },
         "InterstitialShown",
         {{"From", "FreeCash"}}},
        {[] { FBManager::LogRewardedAdRewardEvent("DailyCash"); },
         "RewardedAdReward",
         {{"From", "DailyCash"}}},
    };
    // The groups are stored so that a cohort attached by mistake would carry a real value; the
    // exact parameter count below then rejects it.
    storeCohorts(0);
    for (const auto& c : cases) {
        AnalyticsServices::recorder().clear();
        c.send();
        auto all = AnalyticsServices::recorder().since(0).events;
        // The recorder is cleared before each call, so a single record also proves that
        // attribution was not told.
        ASSERT_EQ(all.size(), 1u) << c.name;
        EXPECT_EQ(all[0].service, "social") << c.name;
        EXPECT_EQ(all[0].name, c.name);
        ASSERT_EQ(all[0].params.size(), c.params.size()) << c.name;
        for (std::size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(all[0].params[i].key, c.params[i].key) << c.name;
            EXPECT_EQ(all[0].params[i].value, c.params[i].value) << c.name;
        }
    }
}

TEST_F(RoutingTest, ChestSlotsAreReportedByStateName) {
    struct Case {
        std::vector<int> states;
        std::vector<std::string> names;
    };
    // Four slots are always reported. A shorter list is filled up with Empty, a fifth entry is
    // ignored, and numbers outside 0 to 3, such as 4 and -2, come out as Unknown.
    const Case cases[] = {
        {{0, 1, 2, 3}, {"Empty", "Closed", "Opening", "Opened"}},
        {{3, 3}, {"Opened", "Opened", "Empty", "Empty"}},
        {{1, 4, -2, 2, 1}, {"Closed", "Unknown", "Unknown", "Opening"}},
    };
    for (const auto& c : cases) {
        AnalyticsServices::recorder().clear();
        FBManager::logChests(c.states);
        auto sent = events("social", "Chests");
        ASSERT_EQ(sent.size(), 1u);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(textParam(sent[0], "slot" + std::to_string(n)), c.names[n - 1]) << n;
        }
        EXPECT_FALSE(paramsNamed(sent[0], "slot5").size());
        EXPECT_EQ(events("attribution", "Chests").size(), 1u);
    }
}

TEST_F(RoutingTest, ChestSlotsOfTheLoadedProfile) {
    GameData& holder = GameObject::create("GameData").addComponent<GameData>();
    // The third number of each gift is its state. The four hold 2, 0, 3 and 1, all different, so a
    // wrong slot or a wrong field would give another name.
    holder.UserData.gifts = {{0, 1, 2}, {1, 1, 0}, {0, 0, 3}, {2, 1, 1}};
    FBManager::logChests();
    auto sent = events("social", "Chests");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(textParam(sent[0], "slot1"), "Opening");
    EXPECT_EQ(textParam(sent[0], "slot2"), "Empty");
    EXPECT_EQ(textParam(sent[0], "slot3"), "Opened");
    EXPECT_EQ(textParam(sent[0], "slot4"), "Closed");
}

TEST_F(RoutingTest, AdViewGoesToAttributionOnly) {
    for (std::string type : {"REWARDED_VIDEO", "INTERSTITIAL"}) {
        AnalyticsServices::recorder().clear();
        FBManager::ReportAdView(type);
        auto all = AnalyticsServices::recorder().since(0).events;
        // One ad view makes two attribution events: the first carries the ad type, the second is a
        // bare name.
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].service, "attribution");
        EXPECT_EQ(all[0].name, "af_ad_view");
        EXPECT_EQ(textParam(all[0], "af_adrev_ad_type"), type);
        EXPECT_EQ(all[1].service, "attribution");
        EXPECT_EQ(all[1].name, "ad_watched");
        EXPECT_TRUE(all[1].params.empty());
    }
}

TEST_F(RoutingTest, TheProfileHolderCanWaitForAndStartTheSocialNetwork) {
    newProcess(0.5);
    launchManager();
    // The launched manager supplies these links. Calling one that is not provided would make no
    // sense, so the test stops here if either is absent.
    ASSERT_TRUE(profileLinks().socialInitialised.provided());
    ASSERT_TRUE(profileLinks().initSocial.provided());
    EXPECT_FALSE(profileLinks().socialInitialised());
    // The manager also starts the network in the course of its own launch, so this is a second
    // request for the same thing; the single activate_app below shows that it does not start
    // twice.
    profileLinks().initSocial();
    runSeconds(1.0);
    EXPECT_TRUE(profileLinks().socialInitialised());
    EXPECT_EQ(events("social", "activate_app").size(), 1u);
}
