/*
 * Follows the player groups that FBManager assigns at launch: which values a fresh install gets,
 * what a returning player keeps and which events announce them. PlayerPrefs stands for the
 * installed device and outlives newProcess, while the static members of FBManager are copies that
 * are refreshed from it. Values therefore have to be stored before launchManager for a launch to
 * find them, and time has to run before the social service shows any event.
 */
#include "services_fixture.hpp"

#include <map>
#include <set>

using namespace swish;
using namespace swish::test;

namespace {

// Copying into a map makes two snapshots comparable whatever order the store lists its keys in.
// The dereference relies on the key having just come from that list.
std::map<std::string, PrefValue> storeSnapshot() {
    std::map<std::string, PrefValue> out;
    for (const auto& key : PlayerPrefs::Keys()) out[key] = *PlayerPrefs::Get(key);
    return out;
}

std::set<std::string> userGroupEventNames() {
    std::set<std::string> out;
    for (const auto& g : userGroupKeys()) out.insert(g.eventName);
    return out;
}

} // namespace

TEST_F(ServicesTest, FreshInstallGetsTheNewPlayerValues) {
    launchManager();
    struct Expected {
        const char* key;
        int value;
    };
    // These are the same for all new players and not drawn, so exact values can be expected.
    const Expected fixed[] = {
        {"CORE_GAMEPLAY_GROUP", 5},           {"USER_GROUP_TUTORIAL", 1},
        {"USER_GROUP_ONLINE", 0},             {"USER_GROUP_GAMEPLAY_STAGE", 0},
        {"USER_GROUP_LEAGUE1_DIFFICULTY", 0}, {"BACKGROUND_INTERSTITIAL", 2},
        {"CHEST_REWARD_GROUP", 2},
    };
    // The fallback of -99 lies outside all the groups, so a key that was never written cannot pass
    // for a stored 0.
    for (const auto& e : fixed) EXPECT_EQ(PlayerPrefs::GetInt(e.key, -99), e.value) << e.key;

    struct Drawn {
        const char* key;
        int lowest, highest;
    };
    // Both bounds are inclusive. RATE_GROUP starts at 1, so a 0 there would be an error and not a
    // group.
    const Drawn drawn[] = {
        {"RATE_GROUP", 1, 2},           {"USER_GROUP_CHARACTER", 0, 1},
        {"USER_GROUP_CHARACTER_SHIRT", 0, 1}, {"USER_GROUP_TUTORIAL_COURT", 0, 1},
        {"USER_GROUP_MUSIC", 0, 3},     {"USER_GROUP_LEAGUE1_COURT", 0, 2},
        {"USER_GROUP_INTERSTITIAL", 0, 2}, {"USER_GROUP_PIGGY_BANK", 0, 1},
    };
    for (const auto& d : drawn) {
        int v = PlayerPrefs::GetInt(d.key, -99);
        EXPECT_GE(v, d.lowest) << d.key;
        EXPECT_LE(v, d.highest) << d.key;
    }
    EXPECT_EQ(PlayerPrefs::GetString("FIRST_VERSION", "absent"), "1.0");
    // The static members must already match the store after launch, because other code asks them
    // and not PlayerPrefs.
    EXPECT_EQ(FBManager::userGroupTutorial, 1);
    EXPECT_EQ(FBManager::userGroupGameplayStage, 0);
}

TEST_F(ServicesTest, FirstVersionIsTheVersionSetBeforeAwake) {
    {
        // Holds back Awake until the block closes, which gives the next line time to set the
        // version. Without the scope the manager would store its default, 1.0.
        BuildScope scene;
        launchManager().appVersion = "1.0.5";
    }
    EXPECT_EQ(PlayerPrefs::GetString("FIRST_VERSION"), "1.0.5");
}

TEST_F(ServicesTest, FreshInstallSendsEachUserGroupEventOnceAndTheCoreCohortWhenReady) {
    launchManager();

    // Before the social network is ready only the attribution service has heard of them.
    auto attribution = names(events("attribution"));
    // A multiset keeps duplicates, so an event sent twice is counted as two.
    std::multiset<std::string> sentToAttribution(attribution.begin(), attribution.end());
    for (const auto& g : userGroupKeys()) EXPECT_EQ(sentToAttribution.count(g.eventName), 1u);
    EXPECT_TRUE(events("social").empty());

    runSeconds(2.0);
    for (const auto& g : userGroupKeys()) {
        auto sent = events("social", g.eventName);
        ASSERT_EQ(sent.size(), 1u) << g.eventName;
        EXPECT_EQ(intParam(sent[0], "Group"), PlayerPrefs::GetInt(g.key, -99)) << g.eventName;
    }
    // The event name carries the reported cohort, one below the stored group: a new player has 5,
    // so the name ends in 4.
    EXPECT_EQ(events("social", "CoreGameplayCohort 4").size(), 1u);
    EXPECT_EQ(events("attribution", "CoreGameplayCohort 4").size(), 1u);
    // The total rules out extra events: one for each user group and one for the core cohort.
    EXPECT_EQ(events("social").size(), userGroupKeys().size() + 1);
}

TEST_F(ServicesTest, TheCoreCohortEventWaitsForTheSocialNetwork) {
    // The social network now needs a full second. The first check comes at 0.8 s and the second at
    // 1.3 s, on either side of that moment.
    newProcess(1.0);
    launchManager();
    runSeconds(0.8);
    // Unlike the user group events, which reach attribution during launch, this one is held back
    // from attribution as well.
    EXPECT_TRUE(events("attribution", "CoreGameplayCohort 4").empty());
    runSeconds(0.5);
    EXPECT_EQ(events("attribution", "CoreGameplayCohort 4").size(), 1u);
}

TEST_F(ServicesTest, SecondLaunchWritesNothingAndSendsNoGroupEvent) {
    launchManager();
    runSeconds(1.0);
    auto firstLaunch = storeSnapshot();

    newProcess();
    Random::seed(7); // a different draw would show if anything were drawn again
    launchManager();
    runSeconds(1.0);

    // Compares the whole store, so a key that is added, removed or drawn again fails the test.
    EXPECT_EQ(storeSnapshot(), firstLaunch);
    auto groupNames = userGroupEventNames();
    for (const auto& e : AnalyticsServices::recorder().since(0).events) {
        EXPECT_FALSE(groupNames.count(e.name)) << e.service << " " << e.name;
        // Searching backwards from position 0 can only match at the very start, so a result other
        // than 0 means the name does not begin with this prefix.
        EXPECT_NE(e.name.rfind("CoreGameplayCohort", 0), 0u) << e.name;
    }
}

TEST_F(ServicesTest, ReturningPlayerFinishesTheTutorialAndGetsTheMissingGroups) {
    // A stored core group is what marks the player as returning. The music group is stored too, to
    // show that a launch fills the gaps and leaves the rest alone.
    PlayerPrefs::SetInt("CORE_GAMEPLAY_GROUP", 3);
    PlayerPrefs::SetInt("USER_GROUP_MUSIC", 2);
    launchManager();
    runSeconds(1.0);

    // Someone who has played before is not sent through the tutorial: the step jumps to 29 and the
    // tutorial group becomes 0.
    EXPECT_EQ(PlayerPrefs::GetInt("TUTORIAL_STEP", -1), 29);
    EXPECT_EQ(PlayerPrefs::GetInt("USER_GROUP_TUTORIAL", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CORE_GAMEPLAY_GROUP"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("USER_GROUP_MUSIC"), 2);
    EXPECT_EQ(FBManager::userGroupTutorial, 0);

    for (const auto& g : userGroupKeys()) {
        std::string name = g.eventName;
        // Music was already stored, and the tutorial group is set without being announced. The
        // other groups are newly assigned and send one event each.
        bool expectEvent = name != "UserGroupTutorial" && name != "UserGroupMusic";
        EXPECT_EQ(events("social", name).size(), expectEvent ? 1u : 0u) << name;
        EXPECT_GE(PlayerPrefs::GetInt(g.key, -1), 0) << g.key;
    }
    for (const auto& e : events("social")) EXPECT_NE(e.name.rfind("CoreGameplayCohort", 0), 0u);
}

// A launch must tell a stored 0 from an absent key. If it tested for zero instead, it would draw
// the group again and announce it at every start.
TEST_F(ServicesTest, ZeroIsAKeptGroupForEveryUserGroupKey) {
    for (const auto& g : userGroupKeys()) {
        SetUp();
        // With the core group and the court group both stored the launch leaves TUTORIAL_STEP
        // alone, while the returning player above, who had no court group, got 29.
        PlayerPrefs::SetInt("CORE_GAMEPLAY_GROUP", 5);
        PlayerPrefs::SetInt("USER_GROUP_LEAGUE1_COURT", 0);
        PlayerPrefs::SetInt(g.key, 0);
        launchManager();
        runSeconds(1.0);
        EXPECT_EQ(PlayerPrefs::GetInt(g.key, -1), 0) << g.key;
        EXPECT_TRUE(events("social", g.eventName).empty()) << g.key;
        EXPECT_FALSE(PlayerPrefs::HasKey("TUTORIAL_STEP")) << g.key;
        TearDown();
    }
}

TEST_F(ServicesTest, ACopyCreatedByALaterSceneDestroysItself) {
    auto& first = launchManager();
    // A Ref turns false once its component is destroyed, so the copy can be checked without
    // touching a dead object.
    Ref<FBManager> second =
        GameObject::create("FBManager").addComponent<FBManager>().ref<FBManager>();
    // The copy is removed in the course of a frame, so one has to run before the check.
    engine->frame(1.0f / 60.0f);
    EXPECT_EQ(FBManager::instance(), &first);
    EXPECT_FALSE(second); // the copy is gone, not merely flagged
    runSeconds(1.0);
    EXPECT_EQ(events("social", "UserGroupMusic").size(), 1u);
}

TEST_F(ServicesTest, StagedMatchGroupsAreTwoToSix) {
    // The rows lie on both sides of each limit: 1 and 2 at the bottom, 6 and 7 at the top.
    const std::pair<int, bool> cases[] = {{-1, false}, {0, false}, {1, false}, {2, true},
                                          {3, true},   {4, true},   {5, true},  {6, true},
                                          {7, false}};
    for (auto [group, staged] : cases) {
        FBManager::userGroupGameplayStage = group;
        EXPECT_EQ(FBManager::isGroupGameplayStage(), staged) << group;
    }
}

TEST_F(ServicesTest, EnablingTheManagerAgainRefreshesTheCachedGroups) {
    auto& manager = launchManager();
    PlayerPrefs::SetInt("USER_GROUP_GAMEPLAY_STAGE", 4); // the debug console's switch
    PlayerPrefs::SetInt("USER_GROUP_TUTORIAL", 3);
    // The store already holds 4, but the manager still answers from the 0 it cached at launch.
    EXPECT_FALSE(FBManager::isGroupGameplayStage());
    // Switching off and on is what triggers the new read; writing to PlayerPrefs alone changes
    // nothing in the cache.
    manager.setEnabled(false);
    manager.setEnabled(true);
    EXPECT_EQ(FBManager::userGroupGameplayStage, 4);
    EXPECT_EQ(FBManager::userGroupTutorial, 3);
    EXPECT_TRUE(FBManager::isGroupGameplayStage());
}

// Over many installs each drawn group takes each of its values about as often as it should.
TEST_F(ServicesTest, DrawnGroupsSplitAsDesignedOverManyInstalls) {
    AnalyticsServices::installNoOp(); // thousands of installs need no event records
    struct Split {
        const char* key;
        std::vector<double> shares;
    };
    // The position in the list is the group value, so for music the four entries stand for groups
    // 0 to 3. RATE_GROUP has a share of 0.0 in first place because its values start at 1.
    const Split splits[] = {
        {"USER_GROUP_INTERSTITIAL", {0.1, 0.8, 0.1}},
        {"USER_GROUP_MUSIC", {0.25, 0.25, 0.25, 0.25}},
        {"USER_GROUP_LEAGUE1_COURT", {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {"USER_GROUP_CHARACTER", {0.5, 0.5}},
        {"USER_GROUP_PIGGY_BANK", {0.5, 0.5}},
        {"RATE_GROUP", {0.0, 0.5, 0.5}},
    };
    constexpr int installs = 10000;
    std::map<std::string, std::vector<int>> counts;
    for (const auto& s : splits) counts[s.key].assign(s.shares.size(), 0);

    for (int i = 0; i < installs; ++i) {
        // An empty store makes the next launch a fresh install, so all the groups are drawn again.
        PlayerPrefs::DeleteAll();
        auto& manager = launchManager();
        for (const auto& s : splits) {
            int v = PlayerPrefs::GetInt(s.key, -1);
            ASSERT_GE(v, 0) << s.key;
            // The value is used as an index just below, so one out of range has to stop the test
            // first.
            ASSERT_LT(v, int(s.shares.size())) << s.key;
            ++counts[s.key][v];
        }
        // The old manager has to be gone before the next launch, and that takes a frame. Otherwise
        // the next one would be a second copy, which destroys itself.
        GameObject::destroy(manager.gameObject());
        engine->frame(1.0f / 60.0f);
    }
    // With the fixed seed the counts are always the same; the bound (over five standard
    // deviations of a fair draw) only says how close "about" must be.
    for (const auto& s : splits) {
        for (std::size_t v = 0; v < s.shares.size(); ++v) {
            double share = double(counts[s.key][v]) / installs;
            // For 10000 installs 0.025 allows 250 either way: a share of 0.1 may be anything from
            // 750 to 1250 players.
            EXPECT_NEAR(share, s.shares[v], 0.025) << s.key << " value " << v;
        }
    }
}
