// A give-up played through to the real result screen, in every stage cohort.
#include "career/career_fixture.hpp"

#include "services/fb_manager.hpp"

namespace swish::test {
namespace {

class GiveUpResult : public CareerFixture {
protected:
    void TearDown() override {
        // The cohort is a static that outlives the test, so it goes back to 0 here.
        FBManager::userGroupGameplayStage = 0;
        CareerFixture::TearDown();
    }

    // Every league plays two stages of 20 s in every stage cohort.
    static void twoStages() {
        // Works on a copy and then installs it whole. The five equal entries give 2 stages of 20 s
        // whichever of them is looked up.
        std::vector<League> table = League::table();
        for (League& l : table) {
            l.stages.assign(5, 2);
            l.stageTime.assign(5, 20);
        }
        League::setTable(std::move(table));
    }
    void passPreStart() {
        // The instance is tested first because it may be null; a timeout is caught by the
        // assertion below.
        runUntil([] { return GameManager::instance() && !GameManager::instance()->GameOver; }, 10);
        ASSERT_FALSE(GameManager::instance()->GameOver);
    }
};

struct GiveUpCase {
    const char* name;
    int stageCohort;
    bool winFirstStage; // the player takes stage 1 by 9 to 2, then gives up in stage 2
};

TEST_F(GiveUpResult, IsAlwaysAZeroToOneLoss) {
    const GiveUpCase cases[] = {
        {"one continuous match", 0, false},
        {"stage cohort 2", 2, false},
        {"stage cohort 3", 3, false},
        {"stage cohort 4", 4, false},
        {"stage cohort 5", 5, false},
        {"stage cohort 6", 6, false},
        {"stage cohort 2, stage 1 won", 2, true},
        {"stage cohort 5, stage 1 won", 5, true},
        {"stage cohort 6, stage 1 won", 6, true},
    };
    twoStages();
    // Room 0: prize 100, a loss costs 15 trophies, a win gives 30 and 10 points.
    for (const GiveUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cohort is set both in preferences and in the live static, so a later read of either
        // agrees.
        PlayerPrefs::SetInt(cohort_keys::gameplayStage, c.stageCohort);
        FBManager::userGroupGameplayStage = c.stageCohort;
        // A live reference, so the checks after the match see the updated profile; the figures to
        // compare with are copied out by value below.
        auto& profile = data().UserData;
        profile.Trophies.assign(12, 0);
        // Reset for each case, so the loss of 15 always ends at 25, with no carry-over from the
        // previous round.
        profile.Trophies[0] = 40;
        const int cash = profile.Cash, played = profile.Played, winings = profile.Winings,
                  points = profile.Points;
        data().UserData.Tutorial = 1;
        data().SelectedScene = 0;
        data().GameMode = GameData::GameModes::Career;
        engine_->loadSceneNow(data().ScenesList[0].SceneName);
        step(1);
        ASSERT_NE(GameManager::instance(), nullptr);
        passPreStart();
        if (c.winFirstStage) {
            data().PlayerScore = 9;
            data().RivalScore = 2;
            // Ends stage 1 at 9 to 2. Stage 2 then has its own pre-start, which must pass before
            // the give-up.
            GameManager::instance()->EndOfGame();
            runUntil([] { return GameManager::instance()->stage == 2; }, 5);
            ASSERT_EQ(GameManager::instance()->playerStageScore, 1);
            passPreStart();
        }
        // Drops events from the start, stage 1 and earlier cases, so the counts below cover the
        // give-up alone.
        AnalyticsServices::recorder().clear();
        ASSERT_TRUE(press(find("PauseButton")));
        // Gives the pause panel time to open before its menu button, which gives the match up, is
        // pressed.
        runSeconds(0.3);
        ASSERT_TRUE(GameManager::instance()->hudRefs().menuButton->press());
        runUntil([this] { return sceneName() == "GameOverScene"; }, 3);
        ASSERT_EQ(sceneName(), "GameOverScene");
        step(1);

        // The 9 to 2 of a won first stage leaves no trace: the result is replaced by 0 to 1.
        EXPECT_EQ(data().PlayerScore, 0);
        EXPECT_EQ(data().RivalScore, 1);
        EXPECT_EQ(profile.Cash, cash);
        EXPECT_EQ(profile.Winings, winings);
        EXPECT_EQ(profile.Points, points);
        // Two stages still count as one match played.
        EXPECT_EQ(profile.Played, played + 1);
        EXPECT_EQ(profile.Trophies[0], 25);
        EXPECT_EQ(textOf("TrophyAdd"), " -15");
        EXPECT_EQ(countEvent("game_fail"), 1);
        EXPECT_EQ(countEvent("game_complete"), 0);
    }
}

} // namespace
} // namespace swish::test
