// The lesson on the real court and physics: what a missed flick says, and where the hand shows
// the flick that scores.
#include "content/lesson_content.hpp"
#include "match/game_manager.hpp"
#include "match/throw_physics.hpp"
#include "platform/core/game_object.hpp"
#include "profile/game_data.hpp"
#include "testkit/throw_lab.hpp"
#include "tutorial/lesson_hand.hpp"
#include "tutorial/lesson_hint.hpp"
#include "tutorial/lesson_names.hpp"
#include "tutorial/tutorial_manager.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace swish::test {
namespace {

TEST(MissHint, ReadsWhereTheBallCameDownAndWhetherItStruckTheBoard) {
    const Vec3 hoop = throw_physics::kHoopCentre;
    struct Case {
        Vec3 offset;
        bool board;
        MissHint hint;
    };
    for (const Case c : {Case{{0, 0, -0.4f}, false, MissHint::Harder},
                         Case{{0.1f, 0, -0.3f}, false, MissHint::Harder},
                         Case{{0, 0, -0.4f}, true, MissHint::Softer}, // bounced back off the board
                         Case{{0, 0, 0.35f}, false, MissHint::Softer},
                         Case{{-0.2f, 0, 0.3f}, true, MissHint::Softer},
                         Case{{0.4f, 0, 0.1f}, false, MissHint::Straighter},
                         Case{{-0.5f, 0, -0.3f}, true, MissHint::Straighter}})
        EXPECT_EQ(missHintFor(hoop + c.offset, hoop, c.board), c.hint)
            << c.offset.x << ", " << c.offset.z << (c.board ? " off the board" : "");
}

class LessonThrow : public ::testing::Test {
protected:
    void SetUp() override {
        lab_ = std::make_unique<ThrowLab>(77);
        lab_->startLesson();
        lab_->passPreStart();
    }
    GameManager& gm() { return lab_->gm(); }
    int score() { return GameData::instance()->PlayerScore; }
    std::string hint() { return TutorialManager::instance()->shownHint(); }
    // A straight flick of `v` of the screen height, then the ball's flight until the next ball.
    void flick(float v) {
        lab_->runUntil([&] { return !gm().isShooting; }, 5);
        lab_->swipe({0.5f, 0.1f}, {0.5f, 0.1f + v}, 12);
        lab_->runUntil([&] { return !gm().isShooting; }, 5);
        lab_->runSeconds(0.5);
    }
    std::unique_ptr<ThrowLab> lab_;
};

TEST_F(LessonThrow, AMissSaysWhatToChangeAndAGoalClearsIt) {
    const LessonRules& rules = lessonRules();
    ASSERT_FALSE(rules.hintHarder.empty());
    EXPECT_EQ(hint(), "") << "nothing to change before the first throw";
    flick(0.12f); // far too soft: short of the ring
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(hint(), rules.hintHarder);
    lab_->swipe({0.5f, 0.1f}, {0.5f, 0.6f}, 12);
    lab_->runSeconds(0.1);
    ASSERT_TRUE(gm().isShooting);
    EXPECT_EQ(hint(), "") << "the last throw's advice is gone once the next ball flies";
    lab_->runUntil([&] { return !gm().isShooting; }, 5);
    lab_->runSeconds(0.5);
    EXPECT_EQ(score(), 2);
    EXPECT_EQ(hint(), "");
    lab_->swipe({0.02f, 0.1f}, {0.98f, 0.4f}, 12); // a sweep across the whole screen
    lab_->runUntil([&] { return !gm().isShooting; }, 5);
    lab_->runSeconds(0.5);
    EXPECT_EQ(score(), 2);
    EXPECT_EQ(hint(), rules.hintStraighter);
}

TEST_F(LessonThrow, AFlickFarTooLongSaysSofter) {
    flick(0.97f);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(hint(), lessonRules().hintSofter);
}

// The fingertip starts on the ball as the camera draws it and rises by the content's length.
TEST_F(LessonThrow, TheHandFlicksUpFromTheDrawnBallByTheLengthThatScores) {
    GameObject* handObj = GameObject::find(lesson::root, true)->findDescendant(lesson::hand);
    ASSERT_NE(handObj, nullptr);
    ASSERT_TRUE(handObj->activeInHierarchy());
    const LessonHand* hand = handObj->getComponent<LessonHand>();
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->swipe, lessonRules().handSwipe);
    const auto ball = LessonHand::waitingBallOnScreen();
    ASSERT_TRUE(ball.has_value());
    EXPECT_NEAR(ball->x, 0.5f, 0.01f) << "the lesson's ball stands straight in front of the hoop";
    EXPECT_GT(ball->y, 0.0f);
    EXPECT_LT(ball->y, 0.3f);
    const Vec2 start = hand->fingertipAt(*ball, 0);
    const Vec2 end = hand->fingertipAt(*ball, hand->holdSeconds + hand->moveSeconds);
    EXPECT_NEAR(glm::length(start - *ball), 0, 1e-5f);
    EXPECT_NEAR(end.x, ball->x, 1e-5f);
    EXPECT_NEAR(end.y - ball->y, hand->swipe, 1e-5f);
    // That flick, made from the ball, scores.
    lab_->swipe(start, end, 12);
    lab_->runUntil([&] { return !gm().isShooting; }, 5);
    lab_->runSeconds(0.5);
    EXPECT_EQ(score(), 2);
}

} // namespace
} // namespace swish::test
