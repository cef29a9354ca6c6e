/*
 * Checks which design and subscribe cohort an ABTest settles on when it starts, and what it leaves
 * in PlayerPrefs. Tests that depend on a stored cohort write or delete it first, then build the
 * component through startABTest() and read its two public fields. Where the result is drawn, they
 * loop over seeds, and the seed has to be set before the start because the draw happens there.
 */
#include "services_fixture.hpp"

#include "profile/ab_test.hpp"

using namespace swish;
using namespace swish::test;

namespace {

using Design = ABTest::TypeABTestDesign;
using Sub = ABTest::TypeABTestSubscribeDesign;

// Both fields are set before start() runs, as values chosen in a scene would be; SelectRandom
// leaves the choice to start(). The reference is valid only as long as the game object lives.
ABTest& startABTest(Design design = Design::SelectRandom, Sub sub = Sub::SelectRandom) {
    ABTest* test;
    {
        BuildScope scene;
        test = &GameObject::create("ABTest").addComponent<ABTest>();
        test->CurrentABTestDesign = design;
        test->CurrentABTestSubDesign = sub;
    }
    test->start();
    return *test;
}

// Any design other than Design0 is treated as Design1, so a caller has to rule out SelectRandom
// first.
bool subBelongsToDesign(Sub sub, Design design) {
    if (design == Design::Design0) return sub == Sub::Cohort0 || sub == Sub::Cohort1;
    return sub == Sub::Cohort2 || sub == Sub::Cohort3;
}

} // namespace

TEST_F(ServicesTest, AStoredSubscribeCohortIsKeptWhateverDesignIsDrawn) {
    // Cohort3 pairs with Design1, so only a start that draws Design0 can show that the stored
    // cohort wins over the pairing. The count makes sure that at least one of the 20 seeds does
    // so.
    int design0Starts = 0;
    for (int seed = 0; seed < 20; ++seed) {
        Random::seed(seed);
        PlayerPrefs::SetString(ABTest::COHORT_SUBSCRIBE_DESIGN, "Cohort3");
        auto& test = startABTest();
        EXPECT_EQ(test.CurrentABTestSubDesign, Sub::Cohort3);
        EXPECT_EQ(test.IndexCurrentSubscribeDesign(), 3);
        EXPECT_EQ(PlayerPrefs::GetString(ABTest::COHORT_SUBSCRIBE_DESIGN), "Cohort3");
        EXPECT_EQ(PlayerPrefs::GetString(ABTest::COHORT_DESIGN),
                  ABTest::nameOf(test.CurrentABTestDesign));
        design0Starts += test.CurrentABTestDesign == Design::Design0;
    }
    EXPECT_GT(design0Starts, 0); // the case that matters did occur
}

TEST_F(ServicesTest, AnUnreadableStoredCohortIsDrawnAgainToMatchTheDesign) {
    // Near misses on purpose: a number out of range, a wrong case, the name of the "not chosen"
    // value and a bare index must all lead to a new draw.
    for (std::string stored : {"", "Cohort9", "cohort1", "SelectRandom", "2"}) {
        for (int seed = 0; seed < 8; ++seed) {
            Random::seed(seed);
            PlayerPrefs::SetString(ABTest::COHORT_SUBSCRIBE_DESIGN, stored);
            auto& test = startABTest();
            ASSERT_NE(test.CurrentABTestDesign, Design::SelectRandom);
            EXPECT_TRUE(subBelongsToDesign(test.CurrentABTestSubDesign, test.CurrentABTestDesign))
                << stored << " " << ABTest::nameOf(test.CurrentABTestSubDesign);
            EXPECT_EQ(PlayerPrefs::GetString(ABTest::COHORT_SUBSCRIBE_DESIGN),
                      ABTest::nameOf(test.CurrentABTestSubDesign));
        }
    }
}

TEST_F(ServicesTest, ASceneChosenDesignIgnoresTheStoredCohort) {
    struct Case {
        Design design;
        Sub sub;
        std::vector<Sub> allowed;
    };
    // Cohort3 is stored before each case. The first case may still draw it by chance, but the
    // other two exclude it. The last one also shows that a cohort set in the scene stands even
    // beside a design it does not pair with.
    const Case cases[] = {
        {Design::Design1, Sub::SelectRandom, {Sub::Cohort2, Sub::Cohort3}},
        {Design::Design0, Sub::SelectRandom, {Sub::Cohort0, Sub::Cohort1}},
        {Design::Design0, Sub::Cohort2, {Sub::Cohort2}},
    };
    for (const auto& c : cases) {
        PlayerPrefs::SetString(ABTest::COHORT_SUBSCRIBE_DESIGN, "Cohort3");
        auto& test = startABTest(c.design, c.sub);
        EXPECT_EQ(test.CurrentABTestDesign, c.design);
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), test.CurrentABTestSubDesign),
                  c.allowed.end())
            << ABTest::nameOf(test.CurrentABTestSubDesign);
        EXPECT_EQ(test.IndexCurrentDesign(), int(c.design) - 1);
        EXPECT_EQ(PlayerPrefs::GetString(ABTest::COHORT_DESIGN), ABTest::nameOf(c.design));
    }
}

TEST_F(ServicesTest, BothSubscribeCohortsOfADesignAreDrawn) {
    std::map<Sub, int> seen;
    for (int seed = 0; seed < 40; ++seed) {
        Random::seed(seed);
        // Each start stores its cohort, and a stored one is kept, so without this the first draw
        // would repeat for all 40 seeds.
        PlayerPrefs::DeleteKey(ABTest::COHORT_SUBSCRIBE_DESIGN);
        ++seen[startABTest().CurrentABTestSubDesign];
    }
    for (Sub sub : {Sub::Cohort0, Sub::Cohort1, Sub::Cohort2, Sub::Cohort3}) {
        EXPECT_GT(seen[sub], 0) << ABTest::nameOf(sub);
    }
    // Indexing the map adds a missing key with count 0, so a value that was never drawn reads as
    // 0.
    EXPECT_EQ(seen[Sub::SelectRandom], 0);
}

TEST_F(ServicesTest, TheLatestABTestIsTheInstance) {
    auto& first = startABTest();
    EXPECT_EQ(ABTest::instance(), &first);
    auto& second = startABTest();
    EXPECT_EQ(ABTest::instance(), &second);
    // The first ABTest still exists at this point, so the empty instance afterwards shows that
    // there is no falling back to an older one.
    GameObject::destroy(second.gameObject());
    engine->frame(1.0f / 60.0f);
    EXPECT_FALSE(ABTest::instance());
}
