#include "match/hud_names.hpp"
#include "match/match_fixture.hpp"

namespace swish::test {
namespace {

// What a match is switched by: the core and stage cohorts and the profile's tutorial state.
struct Switches {
    int core, stage, tutorial;
};

struct MidMatchCase {
    const char* name;
    Switches atStart, midMatch;
    bool silverBalls;        // the marker row is shown and a score lights its marker
    const char* afterTheEnd; // the scene the end of the first stage leads to; null: the court
};

void PrintTo(const MidMatchCase& c, std::ostream* os) {
    *os << c.name;
}

class MidMatchSwitch : public MatchFixture, public ::testing::WithParamInterface<MidMatchCase> {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        std::vector<League> table = League::table();
        for (League& l : table) {
            l.stages.assign(5, 2);
            l.stageTime.assign(5, 20);
        }
        League::setTable(std::move(table));
    }
    // The debug console's cohort switch, or a profile restored from the cloud.
    void switchTo(const Switches& s) {
        PlayerPrefs::SetInt(cohort_keys::coreGameplayGroup, s.core);
        PlayerPrefs::SetInt(cohort_keys::gameplayStage, s.stage);
        FBManager::userGroupGameplayStage = s.stage; // the manager's copy, taken when enabled
        data().UserData.Tutorial = s.tutorial;
    }
};

TEST_P(MidMatchSwitch, TheRunningMatchKeepsTheRulesItStartedWith) {
    const MidMatchCase& c = GetParam();
    FBManager::userGroupGameplayStage = c.atStart.stage;
    startRoom(0, c.atStart.tutorial, c.atStart.core);
    const std::string court = sceneName();
    passPreStart();
    switchTo(c.midMatch);
    step(1);

    GameObject* canvas = GameObject::find(hud::canvas, true);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->findDescendant(hud::silverBalls)->activeSelf(), c.silverBalls);
    onlyPosition(0, 8);
    gm().AddPlayerScore(false, false);
    EXPECT_EQ(gm().hudRefs().activeSilverBalls[1]->activeSelf(), c.silverBalls);

    gm().EndOfGame();
    runSeconds(kTimeOutMessage + kFrame);
    EXPECT_EQ(sceneName(), c.afterTheEnd ? c.afterTheEnd : court);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, MidMatchSwitch,
    ::testing::Values(
        MidMatchCase{"stages switched off", {0, 5, 1}, {0, 0, 1}, false, nullptr},
        MidMatchCase{"stages switched on", {0, 0, 1}, {0, 3, 1}, false, "GameOverScene"},
        MidMatchCase{"lesson over mid-lesson", {0, 0, 0}, {0, 0, 1}, false, "MenuScene"},
        MidMatchCase{"lesson back mid-match", {0, 0, 1}, {0, 0, 0}, false, "GameOverScene"},
        MidMatchCase{"silver balls switched off", {7, 0, 1}, {0, 0, 1}, true, "GameOverScene"},
        MidMatchCase{"silver balls switched on", {0, 0, 1}, {7, 0, 1}, false, "GameOverScene"}));

} // namespace
} // namespace swish::test
