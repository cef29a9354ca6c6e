// The first-throws lesson on the tutorial court: however its match ends, the stored profile says
// the lesson is over, and the three goals ask for in its text.
#include "match/match_fixture.hpp"
#include "match/hud_names.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "tutorial/lesson_names.hpp"
#include "tutorial/tutorial_manager.hpp"

namespace swish::test {
namespace {

class Lesson : public MatchFixture {
protected:
    int storedTutorial() {
        const auto stored =
            GameData::fromStoredText(PlayerPrefs::GetString(GameData::UserDataKey, ""));
        return stored ? stored->Tutorial : -1;
    }
    // A goal of the lesson's ball and then its landing, as the ball reports them.
    void goalAndLanding() {
        gm().AddPlayerScore(false, false);
        matchLinks().tutorialBallLanded();
    }
    std::string lessonText() {
        GameObject* t = GameObject::find(lesson::root, true)->findDescendant(lesson::text);
        return t ? t->getComponent<Text>()->text : std::string();
    }
    int tutorialStepEvents() {
        int n = 0;
        for (const RecordedEvent& e : AnalyticsServices::recorder().since(0).events)
            n += e.service == "attribution" && e.name == "Tutorial";
        return n;
    }
};

enum class End { ThreeGoalsThenTheBallLands, TimeOut, GiveUp };

class LessonEnds : public Lesson, public ::testing::WithParamInterface<End> {
protected:
    // The match has stopped (a give-up leaves the court in the same frame).
    bool over() { return !GameManager::instance() || gm().GameOver; }
    void endLesson(End how) {
        switch (how) {
        case End::ThreeGoalsThenTheBallLands:
            for (int i = 0; i < TutorialManager::kLessonGoals; ++i) goalAndLanding();
            break;
        case End::TimeOut:
            runUntil([this] { return over(); }, 40);
            break;
        case End::GiveUp:
            gm().GiveUpClick();
            runUntil([this] { return over(); }, 2);
            break;
        }
    }
};

TEST_P(LessonEnds, StoredProfileHasTheLessonOverAndTheMenuFollows) {
    startTutorial();
    data().SaveUserData(); // a new player's stored profile
    passPreStart();
    ASSERT_EQ(storedTutorial(), kTutorialLesson);
    endLesson(GetParam());
    // Saved at the moment the lesson ends, before the next screen shows.
    EXPECT_EQ(storedTutorial(), kTutorialLessonOver);
    EXPECT_EQ(data().UserData.Tutorial, kTutorialLessonOver);
    runUntil([this] { return sceneName() != kTutorialCourtName; }, 40);
    EXPECT_EQ(sceneName(), "MenuScene");
    EXPECT_EQ(tutorialStepEvents(), 1);
}

std::string endName(const ::testing::TestParamInfo<End>& info) {
    static const char* const names[] = {"ThreeGoalsThenTheBallLands", "TimeOut", "GiveUp"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(AllWays, LessonEnds,
                         ::testing::Values(End::ThreeGoalsThenTheBallLands, End::TimeOut,
                                           End::GiveUp),
                         endName);

TEST_F(Lesson, TextCountsTheGoalsAndTwoGoalsDoNotEndIt) {
    startTutorial();
    passPreStart();
    EXPECT_EQ(lessonText(), "Throw Basketball\nHIT GOAL 0/3 TIMES");
    for (int goals = 1; goals <= 2; ++goals) {
        goalAndLanding();
        EXPECT_EQ(lessonText(), "Throw Basketball\nHIT GOAL " + std::to_string(goals) + "/3 TIMES");
    }
    runSeconds(1);
    EXPECT_EQ(sceneName(), kTutorialCourtName);
    EXPECT_EQ(data().UserData.Tutorial, kTutorialLesson);
    // A ball that lands without a goal since the last try does not end it either.
    matchLinks().tutorialBallLanded();
    gm().AddPlayerScore(false, false);
    EXPECT_EQ(lessonText(), "Throw Basketball\nHIT GOAL 3/3 TIMES");
    EXPECT_EQ(data().UserData.Tutorial, kTutorialLesson);
}

TEST_F(Lesson, HandTiltsAtTheThirdGoalAndBackPastUprightAtTheFourth) {
    startTutorial();
    passPreStart();
    GameObject* hand = GameObject::find(lesson::root, true)->findDescendant(lesson::hand);
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->activeInHierarchy());
    const float expected[] = {0, 0, -15, 15};
    for (float angle : expected) {
        gm().AddPlayerScore(false, false);
        float z = glm::degrees(glm::eulerAngles(hand->transform().localRotation).z);
        EXPECT_NEAR(z, angle, 1e-3f);
    }
}

// The frame drawn right after the court is built, before any component has started: the lesson's
// words on solid panels, no empty clock and no blank picture, and no wind icon without a wind.
TEST_F(Lesson, ItsFirstFrameIsSolidWithoutAnEmptyClockABlankPictureOrAWindIcon) {
    data().UserData.Tutorial = kTutorialLesson;
    engine_->loadSceneNow(kTutorialCourtName);
    GameObject* root = GameObject::find(lesson::root, true);
    ASSERT_NE(root, nullptr);
    GameObject* panel = root->findDescendant(lesson::textPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(lessonText(), "Throw Basketball\nHIT GOAL 0/3 TIMES");
    for (const char* solid : {lesson::textPanel, lesson::hintPanel})
        EXPECT_FLOAT_EQ(root->findDescendant(solid)->getComponent<Image>()->color.a, 1.0f) << solid;
    for (const char* hidden : {hud::timerPanel, hud::playerImage, hud::windImage})
        EXPECT_FALSE(GameObject::find(hud::canvas)->findDescendant(hidden)->activeInHierarchy())
            << hidden;
}

// Every match: the picture is never a blank square, and the wind icon follows the wind.
TEST_F(Lesson, TheWindIconShowsOnlyWhileAWindBlows) {
    startRoom(0);
    GameObject* canvas = GameObject::find(hud::canvas);
    EXPECT_FALSE(canvas->findDescendant(hud::playerImage)->getComponent<Image>()->sprite.empty());
    GameObject* wind = canvas->findDescendant(hud::windImage);
    step(2);
    EXPECT_FALSE(wind->activeInHierarchy());
    gm().windForce = 0.3f;
    step(1);
    EXPECT_TRUE(wind->activeInHierarchy());
    gm().windForce = 0;
    step(1);
    EXPECT_FALSE(wind->activeInHierarchy());
}

} // namespace
} // namespace swish::test
