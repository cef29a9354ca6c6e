#include "career_fixture.hpp"

#include "profile/ab_test.hpp"

#include <set>

namespace swish::test {
namespace {

// The menu holds the design cohorts of the rooms screen: every start of it writes both names,
// and the subscribe design a player already has is kept.
TEST_F(CareerFixture, MenuDrawsTheDesignCohortsAndKeepsAStoredSubscribeDesign) {
    struct Case {
        const char* stored; // "" for a player who has none yet
        std::set<std::string> allowed;
    };
    const Case cases[] = {
        {"", {"Cohort0", "Cohort1", "Cohort2", "Cohort3"}},
        {"Cohort3", {"Cohort3"}},
        {"Cohort0", {"Cohort0"}},
        {"not a cohort", {"Cohort0", "Cohort1", "Cohort2", "Cohort3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::DeleteKey(ABTest::COHORT_DESIGN);
        PlayerPrefs::DeleteKey(ABTest::COHORT_SUBSCRIBE_DESIGN);
        if (*c.stored) PlayerPrefs::SetString(ABTest::COHORT_SUBSCRIBE_DESIGN, c.stored);
        relaunch();
        ASSERT_NE(ABTest::instance(), nullptr) << "the menu scene holds the cohorts";
        const std::string design = PlayerPrefs::GetString(ABTest::COHORT_DESIGN);
        EXPECT_TRUE(design == "Design0" || design == "Design1") << design;
        EXPECT_TRUE(c.allowed.count(PlayerPrefs::GetString(ABTest::COHORT_SUBSCRIBE_DESIGN)))
            << PlayerPrefs::GetString(ABTest::COHORT_SUBSCRIBE_DESIGN);
    }
}

} // namespace
} // namespace swish::test
