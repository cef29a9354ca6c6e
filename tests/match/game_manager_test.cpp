#include "match_fixture.hpp"

#include "match/ai_player.hpp"
#include "match/ball.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"

#include <climits>
#include <set>

namespace swish::test {
namespace {

using Sfx = AudioManager::SoundEffects;

// Gives the texts from the start value down to "0", both included: 3 gives "3", "2", "1", "0". A
// negative start gives an empty list.
std::vector<std::string> countDown(int from) {
    std::vector<std::string> out;
    for (int v = from; v >= 0; --v) out.push_back(std::to_string(v));
    return out;
}

// ---- the clock ------------------------------------------------------------------------------

using MatchClock = MatchFixture;

// Samples the timer while the match plays out and keeps each new text once, so a skipped or
// repeated second shows up as a different list.
TEST_F(MatchClock, RoomMatchShowsSceneTimeDownToZeroEndsOneSecondAfterZeroThenShowsTimeOut) {
    startRoom(0);
    passPreStart();
    const int sceneTime = League::instance()->SceneTime;
    ASSERT_GT(sceneTime, 0);
    const std::string court = sceneName();
    std::vector<std::string> shown{timerText()};
    // Negative means not seen yet; the checks after the run rely on that to tell a missing event
    // from one at time 0.
    double zeroAt = -1, endedAt = -1;
    std::string message;
    runUntil(
        [&] {
            // Must come first: once the court is left, the timer and the match's HUD no longer
            // belong to the match being measured.
            if (sceneName() != court) return true;
            if (timerText() != shown.back()) {
                shown.push_back(timerText());
                if (shown.back() == "0") zeroAt = Time::time();
            }
            // The test on endedAt keeps the first frame of the end. Without it the time would move
            // on with each later frame and the message's duration would come out near zero.
            if (gm().GameOver && endedAt < 0) {
                endedAt = Time::time();
                message = gm().hudRefs().GuiMessage->text;
            }
            return false;
        },
        sceneTime + 10);
    EXPECT_EQ(sceneName(), "GameOverScene");
    EXPECT_EQ(shown, countDown(sceneTime));
    ASSERT_GE(zeroAt, 0);
    EXPECT_NEAR(endedAt - zeroAt, 1.0, 2 * kFrame);
    EXPECT_EQ(message, "TIME OUT!");
    EXPECT_NEAR(Time::time() - endedAt, kTimeOutMessage, 2 * kFrame);
}

// Calls EndOfGame directly instead of waiting for the clock, then tries to score and pause one
// second into the message. The 4:4 must hold both then and after the change of scene.
TEST_F(MatchClock, WhileTimeOutIsShownNothingScoresAndNothingPauses) {
    startRoom(0);
    passPreStart();
    data().PlayerScore = 4;
    data().RivalScore = 4;
    gm().EndOfGame();
    runSeconds(1);
    gm().AddPlayerScore(false, false); // balls still in the air fall in after the buzzer
    gm().AddRivalScore(false, false);
    gm().hudRefs().PauseButton->press();
    EXPECT_FALSE(gm().hudRefs().PauseDialogPanel->activeSelf());
    EXPECT_EQ(data().PlayerScore, 4);
    EXPECT_EQ(data().RivalScore, 4);
    runSeconds(kTimeOutMessage);
    EXPECT_EQ(sceneName(), "GameOverScene");
    EXPECT_EQ(data().PlayerScore, 4);
    EXPECT_EQ(data().RivalScore, 4);
}

// A score restored from a damaged store may stand at the top of the int range already: a goal
// holds it there instead of wrapping it to a negative score (a win turned into a loss).
TEST_F(MatchClock, AGoalOnAScoreAtTheTopOfTheRangeHoldsItThere) {
    startRoom(0);
    passPreStart();
    data().PlayerScore = INT_MAX - 1;
    data().RivalScore = INT_MAX;
    gm().AddPlayerScore(false, false);
    gm().AddRivalScore(false, false);
    EXPECT_EQ(data().PlayerScore, INT_MAX);
    EXPECT_EQ(data().RivalScore, INT_MAX);
}

// With the rival allowed (the match with the coach, or no guided steps), the tutorial court is
// a 30-second match; the lesson itself has no clock and ends with its third goal.
TEST_F(MatchClock, TutorialCourtWithItsRivalLastsThirtySecondsAndReturnsToTheMenu) {
    startTutorial();
    EXPECT_EQ(timerText(), "30");
    data().PlayerScore = 5;
    const double took = runUntil([this] { return sceneName() != kTutorialCourtName; }, 40);
    EXPECT_EQ(sceneName(), "MenuScene");
    EXPECT_NEAR(took, 31.0 + kTimeOutMessage, 3 * kFrame);
    EXPECT_EQ(data().PlayerScore, 0);
}

// One cohort, handed to startRoom as its third argument, and whether the last-shot phase is
// expected there.
struct LastShotCase {
    int coreGroup;
    bool lastShot;
};

class LastShotByCohort : public MatchFixture,
                         public ::testing::WithParamInterface<LastShotCase> {};

// Measures two spans: from the start of play to the first "0", which is the same in all the listed
// cohorts, and from there to the change of scene, which depends on the phase.
TEST_P(LastShotByCohort, FollowsTheClockOnlyInItsCohorts) {
    startRoom(0, 1, GetParam().coreGroup);
    const int sceneTime = League::instance()->SceneTime;
    passPreStart();
    const double untilZero = runUntil([this] { return timerText() == "0"; }, sceneTime + 5);
    EXPECT_NEAR(untilZero, sceneTime, 2 * kFrame);
    const std::string court = sceneName();
    // With the phase the span is 1 second at the first 0, 5 seconds from 5 down to 0 and 1 second
    // at the second 0, which makes 7 before the message time is added.
    const double untilEnd = runUntil([&] { return sceneName() != court; }, 20);
    EXPECT_EQ(sceneName(), "GameOverScene");
    // Without the phase the match ends one second after 0; with it, 5 more seconds are shown
    // from 5 down to 0. Then "TIME OUT!" is seen through.
    EXPECT_NEAR(untilEnd, (GetParam().lastShot ? 7.0 : 1.0) + kTimeOutMessage, 2 * kFrame);
}

// Covers both sides of the boundary: cohort 4 has no phase, cohort 5 has it.
INSTANTIATE_TEST_SUITE_P(Cohorts, LastShotByCohort,
                         ::testing::Values(LastShotCase{0, false}, LastShotCase{2, false},
                                           LastShotCase{4, false}, LastShotCase{5, true},
                                           LastShotCase{6, true}, LastShotCase{7, true}));

using BallLooks = MatchFixture;

// The two textures come from different places: the player's from the equipped item in the
// preferences, the rival's from the static rivalBallId. Different numbers, 3 and 2, make a mix-up
// visible.
TEST_F(BallLooks, ThePlayersBallWearsTheEquippedBallAndTheRivalsItsOwn) {
    PlayerPrefs::SetInt("ITEM_Ball_0_EQUIPED", 0);
    PlayerPrefs::SetInt("ITEM_Ball_3_EQUIPED", 1);
    GameManager::rivalBallId = 2;
    startRoom(0);
    passPreStart();
    ASSERT_NE(gm().playerBall(), nullptr);
    EXPECT_EQ(gm().playerBall()->getComponent<Ball>()->texture, "BallTexture3");
    ASSERT_NE(AIPlayer::instance(), nullptr);
    EXPECT_EQ(AIPlayer::instance()->ballTexture, "BallTexture2");
    // The id is static and outlives the match, so it is put back for the tests that follow.
    GameManager::rivalBallId = -1;
}

using LastShot = MatchFixture;

// Lets the clock reach 0 by itself and stops in the frame where the phase begins, before its timer
// can tick below 5.
TEST_F(LastShot, StartsWithFiveSecondsGreenTimerAndWithdrawsTheBoardOffer) {
    startRoom(0, 1, 5);
    passPreStart();
    runUntil([this] { return timerText() == "0"; }, 120);
    // Switched on by hand shortly before the phase, so that finding it off afterwards proves that
    // the phase withdrew it.
    gm().BoardColisionReward = true;
    // Remembers how many effects have been played so far; countSince then leaves out the sounds of
    // the match up to here.
    const std::size_t mark = AudioManager::effectsPlayed();
    runUntil([this] { return gm().m_lastThrow; }, 2);
    ASSERT_TRUE(gm().m_lastThrow);
    EXPECT_EQ(timerText(), "5");
    EXPECT_EQ(gm().hudRefs().TimerText->color, Color::green());
    EXPECT_EQ(gm().hudRefs().GuiMessage->text, "Last Shot\nScore X4");
    EXPECT_EQ(AudioManager::countSince(mark, Sfx::X4score), 1);
    EXPECT_FALSE(gm().BoardColisionReward);
    // The random offer cannot come back during the phase.
    for (int i = 0; i < 200; ++i) gm().ResetPlayer();
    EXPECT_FALSE(gm().BoardColisionReward);
}

// A ball thrown before the phase still earns the factor of four but does not use up the last shot.
// The next score does, and it stops the clock at once.
TEST_F(LastShot, InFlightBallScoresTimesFourWithoutEndingItAndTheNextScoreEndsIt) {
    startRoom(0, 1, 5);
    passPreStart();
    onlyPosition(0, 4);
    runUntil([this] { return timerText() == "0"; }, 120);
    runSeconds(0.5);
    gm().isShooting = true; // a ball is in the air as the phase begins
    // Gives the ball more flight time than is left before the phase. If it ran out first, a new
    // ball would be placed and none would be in the air when the phase begins.
    gm().ballTime = 5;
    runUntil([this] { return gm().m_lastThrow; }, 1);
    ASSERT_TRUE(gm().m_lastThrow);
    EXPECT_TRUE(gm().m_ignoreLastThrow);

    const int before = data().PlayerScore;
    gm().AddPlayerScore(false, false);
    // A clean score from z 4 is worth 6, and 6 × 4 = 24.
    EXPECT_EQ(data().PlayerScore - before, 24);
    EXPECT_FALSE(gm().m_ignoreLastThrow);
    // Long enough for at least one tick of the clock, so a match wrongly stopped by the first
    // score could not still have time left.
    runSeconds(1.5);
    EXPECT_NE(sceneName(), "GameOverScene");
    EXPECT_GT(gm().timeLeft, 0);

    gm().AddPlayerScore(false, false);
    EXPECT_EQ(gm().timeLeft, 0);
    EXPECT_EQ(timerText(), "0");
    const std::string court = sceneName();
    const double took = runUntil([&] { return sceneName() != court; }, 3 + kTimeOutMessage);
    EXPECT_EQ(sceneName(), "GameOverScene");
    // An upper limit rather than an exact time: the ending tick comes within a second of the
    // score, depending on how much of the current second had already passed.
    EXPECT_LE(took, 1.0 + kTimeOutMessage + 2 * kFrame);
}

// Starts the phase directly, with the rival's throw marked as under way. The first rival score
// uses up the ignore flag, and the second one stops the rival.
TEST_F(LastShot, RivalScoreInThePhaseStopsTheRivalUnlessItWasTheBallInFlight) {
    startRoom(0, 1, 5);
    passPreStart();
    ASSERT_NE(AIPlayer::instance(), nullptr);
    AIPlayer::instance()->m_isShooting = true; // the rival's ball is in the air
    gm().StartLastThrow();
    EXPECT_TRUE(gm().m_ignoreRivalThrow);
    gm().AddRivalScore(false, false);
    EXPECT_FALSE(gm().m_stopRival);
    EXPECT_FALSE(gm().m_ignoreRivalThrow);
    gm().AddRivalScore(false, false);
    EXPECT_TRUE(gm().m_stopRival);
}

// ---- the point tables -----------------------------------------------------------------------

struct PlayerCase {
    const char* name;
    int z;
    bool offer, board, rim, silver, lastShot, ignored;
    int points;
};

using PointTables = MatchFixture;

// Plays all rows in one match and compares differences, so the score may keep growing from row to
// row.
TEST_F(PointTables, PlayerScores) {
    // A clean score is worth 6 at z 4, 4 at z 5 and 10, and 2 at z 12; a rim score gives half the
    // clean value, and z 13 gives nothing. The board reward and silver each double, and the last
    // shot multiplies by four: silver in the last shot is 6 × 2 × 4 = 48. A ball in flight at the
    // phase start gets no board reward, so it stays at 6 × 4 = 24 instead of 48.
    const PlayerCase cases[] = {
        {"clean from z 4", 4, false, false, false, false, false, false, 6},
        {"clean from z 4 in the last shot", 4, false, false, false, false, true, false, 24},
        {"silver clean from z 4 in the last shot", 4, false, false, false, true, true, false, 48},
        {"silver clean from z 4", 4, false, false, false, true, false, false, 12},
        {"board reward from z 4", 4, true, true, false, false, false, false, 12},
        {"board reward that also touched the rim", 4, true, true, true, false, false, false, 12},
        {"board without the offer is clean", 4, false, true, false, false, false, false, 6},
        {"offer on but the board untouched, rim", 4, true, false, true, false, false, false, 3},
        {"board with the offer, ball in flight at the phase start", 4, true, true, false, false,
         true, true, 24},
        {"clean from z 5", 5, false, false, false, false, false, false, 4},
        {"clean from z 10", 10, false, false, false, false, false, false, 4},
        {"rim from z 10", 10, false, false, true, false, false, false, 2},
        {"rim from z 11", 11, false, false, true, false, false, false, 1},
        {"clean from z 12", 12, false, false, false, false, false, false, 2},
        {"rim from z 13", 13, false, false, true, false, false, false, 0},
        {"board reward from z 13", 13, true, true, false, false, false, false, 0},
    };
    startRoom(0);
    passPreStart();
    for (const PlayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        onlyPosition(0, c.z);
        // The flags are set after onlyPosition because placing a ball may itself switch on the
        // random offer or change needSilver.
        gm().BoardColisionReward = c.offer;
        gm().needSilver = c.silver;
        gm().m_lastThrow = c.lastShot;
        gm().m_ignoreLastThrow = c.ignored;
        const int before = data().PlayerScore;
        gm().AddPlayerScore(c.board, c.rim);
        EXPECT_EQ(data().PlayerScore - before, c.points);
        // The offer is spent by a board score that earns it. It survives a score that missed the
        // board, and also one by a ball that was in flight at the phase start.
        const bool rewarded = c.offer && c.board && !c.ignored;
        EXPECT_EQ(gm().BoardColisionReward, c.offer && !rewarded);
        gm().m_lastThrow = false;
        // A score in the last shot sets timeLeft to 0, so the clock is refilled and the phase flag
        // cleared before the next row.
        gm().timeLeft = 30;
    }
}

// One row of the rival's table; the fields work as in the player's, without the silver ball.
struct RivalCase {
    const char* name;
    int z; // of the player's position: 4 is far from the basket, 8 near
    bool offer, board, rim, lastShot, ignored;
    int points;
};

TEST_F(PointTables, RivalScores) {
    // Far scores give 6 clean, 3 off the rim and 12 with the board reward; near ones give 3, 2 and
    // 8. The near board reward is therefore not twice the near clean score. The last shot
    // multiplies by four, as in 8 × 4 = 32, and a ball in flight at the phase start loses the
    // reward: 6 × 4 = 24.
    const RivalCase cases[] = {
        {"far clean", 4, false, false, false, false, false, 6},
        {"near clean", 8, false, false, false, false, false, 3},
        {"far rim", 4, false, false, true, false, false, 3},
        {"near rim", 8, false, false, true, false, false, 2},
        {"far board reward", 4, true, true, false, false, false, 12},
        {"near board reward", 8, true, true, true, false, false, 8},
        {"far board without the offer", 4, false, true, false, false, false, 6},
        {"far clean, last shot", 4, false, false, false, true, false, 24},
        {"near rim, last shot", 8, false, false, true, true, false, 8},
        {"near board reward, last shot", 8, true, true, false, true, false, 32},
        {"far board, ball in flight at the phase start", 4, true, true, false, true, true, 24},
    };
    startRoom(0);
    passPreStart();
    for (const RivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        onlyPosition(0, c.z);
        // Ties the rows to the rule behind them: far means a distance of at least 6. If the hoop
        // or the positions moved, this would fail here instead of giving puzzling points.
        ASSERT_EQ(gm().distanceToBasket >= 6, c.z == 4);
        gm().BoardColisionReward = c.offer;
        gm().m_lastThrow = c.lastShot;
        gm().m_ignoreRivalThrow = c.ignored;
        // Cleared for each row, since a rival score in the last shot leaves it set and would hide
        // what the next row does.
        gm().m_stopRival = false;
        const int before = data().RivalScore;
        gm().AddRivalScore(c.board, c.rim);
        EXPECT_EQ(data().RivalScore - before, c.points);
        EXPECT_FALSE(gm().m_ignoreRivalThrow);
        // The ignored ball does not stop the rival even though it scores during the phase.
        EXPECT_EQ(gm().m_stopRival, c.lastShot && !c.ignored);
        gm().m_lastThrow = false;
    }
}

// Separates the two moments of a score: the floating "+6" is there at once, while the score text
// still reads "0" and follows within 1.2 seconds, when the floating text is hidden again.
TEST_F(PointTables, ScoreShowsFloatingPointsThenUpdatesTheScoreText) {
    startRoom(0);
    passPreStart();
    onlyPosition(0, 4);
    const std::size_t mark = AudioManager::effectsPlayed();
    gm().AddPlayerScore(false, false);
    Text& points = *gm().hudRefs().PlayerPoints;
    EXPECT_EQ(points.text, "+6");
    EXPECT_TRUE(points.gameObject().activeSelf());
    EXPECT_EQ(gm().hudRefs().PlayerScore->text, "0");
    runSeconds(1.2);
    EXPECT_EQ(gm().hudRefs().PlayerScore->text, "6");
    EXPECT_FALSE(points.gameObject().activeSelf());
    // A plain clean score plays all three effects once, BoardReward included, though the ball did
    // not touch the board.
    for (Sfx s : {Sfx::FallInNet, Sfx::BoardReward, Sfx::Winner})
        EXPECT_EQ(AudioManager::countSince(mark, s), 1) << static_cast<int>(s);
    const std::set<std::string> praise{"Awesome!", "Great!", "Cool!"};
    EXPECT_TRUE(praise.contains(gm().hudRefs().GuiMessage->text));
    const auto names = eventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Score"), names.end());
}

// Scores 200 times and collects the praise texts. With that many draws a text that can come up is
// practically certain to appear.
TEST_F(PointTables, PraiseNeverDrawsTheLastText) {
    startRoom(0);
    passPreStart();
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        onlyPosition(0, 8);
        gm().AddPlayerScore(false, false);
        seen.insert(gm().hudRefs().GuiMessage->text);
    }
    // Equality checks both directions: each of the three texts was drawn, and no other one was.
    EXPECT_EQ(seen, (std::set<std::string>{"Awesome!", "Great!", "Cool!"}));
}

// ---- placing a ball -------------------------------------------------------------------------

using PlacingBall = MatchFixture;

// The bonus must be set before startRoom, because the first ball is placed while the match loads.
// It fixes position and offer for that ball and is then used up.
TEST_F(PlacingBall, FieryBonusPutsOnlyTheFirstBallAtPositionThreeWithTheOffer) {
    data().isFieryBonusActive = true;
    startRoom(0);
    const auto& positions = gm().shootingPositions;
    ASSERT_GT(positions.size(), 4u);
    EXPECT_EQ(gm().newPos.xPos, positions[3].xPos);
    EXPECT_EQ(gm().newPos.zPos, positions[3].zPos);
    EXPECT_TRUE(gm().BoardColisionReward);
    EXPECT_FALSE(data().isFieryBonusActive);
    ASSERT_NE(gm().playerBall(), nullptr);
    EXPECT_EQ(gm().playerBall()->transform().position(),
              Vec3(positions[3].xPos, 1, positions[3].zPos));

    int offers = 0, atThree = 0;
    const int balls = 100;
    for (int i = 0; i < balls; ++i) {
        // Cleared before each ball, so that an offer left on from an earlier one is not counted
        // again.
        gm().BoardColisionReward = false;
        gm().ResetPlayer();
        offers += gm().BoardColisionReward ? 1 : 0;
        atThree += gm().newPos.xPos == positions[3].xPos && gm().newPos.zPos == positions[3].zPos;
    }
    // Later balls only get the one-in-ten random offer and any drawn position.
    EXPECT_LT(offers, balls / 4);
    EXPECT_LT(atThree, balls / 2);
}

// While the rival may not play, the position comes from the tutorial link, here index 1, and the
// bonus stays stored instead of being spent.
TEST_F(PlacingBall, FieryBonusWaitsWhileTheRivalMayNotPlay) {
    matchLinks().mayRival.provide([] { return false; });
    matchLinks().tutorialBallPosition.provide([] { return 1; });
    data().isFieryBonusActive = true;
    startRoom(0);
    EXPECT_EQ(gm().newPos.xPos, gm().shootingPositions[1].xPos);
    EXPECT_TRUE(data().isFieryBonusActive);
    EXPECT_FALSE(gm().BoardColisionReward);
}

// The last of three positions is not drawn. Their xPos values differ, so the set of columns seen
// tells which entries were picked.
TEST_F(PlacingBall, WithThreePositionsTheDrawPicksOnlyTheFirstTwo) {
    startRoom(0);
    gm().shootingPositions = {{-3, 5, 100}, {0, 6, 200}, {3, 7, 300}};
    std::set<int> columns;
    for (int i = 0; i < 300; ++i) {
        gm().ResetPlayer();
        columns.insert(gm().newPos.xPos);
    }
    EXPECT_EQ(columns, (std::set<int>{-3, 0}));
}

// With 2000 balls the allowed share of 0.075 to 0.125 means 150 to 250 offers. The natural spread
// is about 13 offers, so a fair draw stays well inside.
TEST_F(PlacingBall, RandomBoardOfferComesOnAboutOneBallInTen) {
    startRoom(0);
    const int balls = 2000;
    int offers = 0;
    const std::size_t mark = AudioManager::effectsPlayed();
    for (int i = 0; i < balls; ++i) {
        gm().BoardColisionReward = false;
        gm().ResetPlayer();
        offers += gm().BoardColisionReward ? 1 : 0;
    }
    EXPECT_NEAR(offers / double(balls), 0.1, 0.025);
    // Placing a ball makes no other sound than the offer's.
    EXPECT_EQ(AudioManager::effectsPlayed() - mark, static_cast<std::size_t>(offers));
}

// The total of 25.7 shortens the ball's time by 0.25, not 0.257 or 0.26: the fraction is dropped
// before dividing by 100.
TEST_F(PlacingBall, BallFacesTheBasketAndItsTimeFollowsTheSpeedTotal) {
    itemLinks().characteristicTotal.provide([](int type) { return type == 4 ? 25.7f : 0.0f; });
    startRoom(0);
    onlyPosition(-2, 6);
    const Vec3 ball = gm().playerBall()->transform().position();
    EXPECT_EQ(ball, Vec3(-2, 1, 6));
    // The target point has the ball's own height of 1, so the ball must face the hoop level,
    // without tilting up towards it.
    const Vec3 toHoop = glm::normalize(Vec3(kHoopX, 1, kHoopZ) - ball);
    EXPECT_NEAR(glm::dot(gm().playerBall()->transform().forward(), toHoop), 1.0f, 1e-4f);
    EXPECT_NEAR(gm().distanceToBasket, std::hypot(2.0f, kHoopZ - 6), 1e-4f);
    EXPECT_NEAR(gm().ballTime, gm().ResetPlayerTime - 0.25f, 1e-5f);
}

// A waiting ball stays the same object. Once it counts as thrown, its time runs down, a new ball
// takes its place and isShooting is cleared.
TEST_F(PlacingBall, BallTimeRunsOnlyWhileTheBallFlies) {
    startRoom(0);
    passPreStart();
    GameObject* first = gm().playerBall();
    runSeconds(2);
    EXPECT_EQ(gm().playerBall(), first); // waiting to be thrown
    gm().isShooting = true;
    runSeconds(gm().ballTime + 0.1);
    EXPECT_NE(gm().playerBall(), first);
    EXPECT_FALSE(gm().isShooting);
}

// ---- silver ball ----------------------------------------------------------------------------

using SilverBall = MatchFixture;

// Column 0 lights marker 1, columns 2 and 3 light marker 2, and the others tried light marker 0,
// column 1 among them. A new match for each column starts with unlit markers, so exactly one may
// be on.
TEST_F(SilverBall, MarkerOfTheScoringColumn) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 0}, {-1, 0}, {-2, 0}, {2, 2}, {3, 2}};
    for (auto [column, marker] : cases) {
        SCOPED_TRACE(column);
        startRoom(0, 1, 7);
        passPreStart();
        onlyPosition(column, 8);
        gm().AddPlayerScore(false, false);
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(gm().hudRefs().activeSilverBalls[m]->activeSelf(), m == marker) << m;
    }
}

// Follows a full round: three columns light the three markers, the next ball placed becomes
// silver, and the ball after its score is an ordinary one with the markers out.
TEST_F(SilverBall, ScoresFromAllThreeColumnsGiveOneSilverBall) {
    startRoom(0, 1, 7);
    passPreStart();
    for (int column : {0, -2, 2}) {
        onlyPosition(column, 8);
        EXPECT_FALSE(gm().needSilver);
        gm().AddPlayerScore(false, false);
    }
    // The third score alone does not make the silver ball; needSilver is set when the next ball is
    // placed.
    gm().ResetPlayer();
    EXPECT_TRUE(gm().needSilver);
    EXPECT_NE(gm().playerBall()->findChild("SilverBallEffect"), nullptr);
    const int before = data().PlayerScore;
    const std::size_t mark = AudioManager::effectsPlayed();
    // Passing false for the board keeps a random board offer from doubling the points as well.
    gm().AddPlayerScore(false, false);
    EXPECT_EQ(data().PlayerScore - before, 8); // 2 × 2, doubled
    EXPECT_EQ(AudioManager::countSince(mark, Sfx::FallInNetFire), 1);
    gm().ResetPlayer();
    EXPECT_FALSE(gm().needSilver);
    for (auto& m : gm().hudRefs().activeSilverBalls) EXPECT_FALSE(m->activeSelf());
}

// Repeats the same three columns in cohort 6, where they must leave no trace.
TEST_F(SilverBall, OtherCohortsNeverLightMarkers) {
    startRoom(0, 1, 6);
    passPreStart();
    for (int column : {0, -2, 2}) {
        onlyPosition(column, 8);
        gm().AddPlayerScore(false, false);
    }
    gm().ResetPlayer();
    EXPECT_FALSE(gm().needSilver);
    for (auto& m : gm().hudRefs().activeSilverBalls) EXPECT_FALSE(m->activeSelf());
}

// ---- stages ---------------------------------------------------------------------------------

class Stages : public MatchFixture {
protected:
    // Gives each league the same stage count and stage time in all five entries, so the outcome
    // does not hang on which entry a match reads. Call it before startRoom, since the match takes
    // its first stage time while loading.
    void useStages(int count, int seconds) {
        std::vector<League> table = League::table();
        for (League& l : table) {
            l.stages.assign(5, count);
            l.stageTime.assign(5, seconds);
        }
        League::setTable(std::move(table));
    }
};

// player and rival are the scores at the end of a stage; the other two are the stages won so far,
// not the gain of that stage.
struct StageCase {
    const char* name;
    int player, rival;
    int playerStages, rivalStages;
};

// Four stages are played out of five, so none of them is the last and the match must go on after
// each. The stage totals run 1:0, 1:1, 2:1, 3:1, where both ties, even the goalless one, count for
// the player.
TEST_F(Stages, EachStageGoesToTheSideAheadAndTiesToThePlayer) {
    useStages(5, 20);
    FBManager::userGroupGameplayStage = 2;
    startRoom(0);
    EXPECT_EQ(timerText(), "20");
    const StageCase cases[] = {{"tie", 4, 4, 1, 0},
                               {"rival ahead", 2, 5, 1, 1},
                               {"player ahead", 9, 1, 2, 1},
                               {"goalless tie", 0, 0, 3, 1}};
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.name);
        passPreStart();
        data().PlayerScore = c.player;
        data().RivalScore = c.rival;
        gm().EndOfGame();
        EXPECT_EQ(gm().playerStageScore, c.playerStages);
        EXPECT_EQ(gm().rivalStageScore, c.rivalStages);
        EXPECT_FALSE(gm().isEndGame());
        // Sees the message through, so that the next round of the loop begins in the count-down of
        // the following stage.
        runSeconds(kTimeOutMessage + kFrame);
        EXPECT_NE(sceneName(), "GameOverScene");
    }
}

// Collects each number once while the count-down panel is up and stops when GameOver turns false,
// which marks the start of play.
TEST_F(Stages, CountDownShowsTheStageThenTheClockRuns) {
    useStages(3, 20);
    FBManager::userGroupGameplayStage = 3;
    startRoom(0);
    std::vector<std::string> numbers;
    runUntil(
        [&] {
            const std::string n = gm().hudRefs().timerPrestartText->text;
            if (gm().hudRefs().preStart->activeSelf() && (numbers.empty() || numbers.back() != n))
                numbers.push_back(n);
            return !gm().GameOver;
        },
        10);
    EXPECT_EQ(numbers, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(gm().stage, 1);
    EXPECT_EQ(gm().hudRefs().stageText->text, "STAGE 1/3");
    EXPECT_FALSE(gm().hudRefs().preStart->activeSelf());
    // Just past the first tick, so the 20-second clock has dropped by exactly one.
    runSeconds(1.05);
    EXPECT_EQ(timerText(), "19");
}

// The first stage, 3:7, goes to the rival and the second, 6:6, to the player as a tie. The final
// result is therefore 1:1 in stages, not the score of the last stage.
TEST_F(Stages, InCohortFiveTheResultIsTheStagesWon) {
    useStages(2, 20);
    FBManager::userGroupGameplayStage = 5;
    startRoom(0);
    passPreStart();
    data().PlayerScore = 3;
    data().RivalScore = 7;
    gm().EndOfGame();
    runSeconds(kTimeOutMessage + kFrame);
    EXPECT_EQ(data().PlayerScore, 0); // a new stage starts from nothing
    EXPECT_EQ(data().RivalScore, 0);
    passPreStart();
    EXPECT_EQ(gm().stage, 2);
    data().PlayerScore = 6;
    data().RivalScore = 6;
    gm().EndOfGame();
    EXPECT_TRUE(gm().isEndGame());
    runSeconds(kTimeOutMessage + kFrame);
    EXPECT_EQ(sceneName(), "GameOverScene");
    EXPECT_EQ(data().PlayerScore, 1);
    EXPECT_EQ(data().RivalScore, 1);
}

// Cohort 4 keeps 3:7 into the second stage, while the clock still starts again at the full 20
// seconds.
TEST_F(Stages, OtherStageCohortsCarryTheScoresOn) {
    useStages(2, 20);
    FBManager::userGroupGameplayStage = 4;
    startRoom(0);
    passPreStart();
    data().PlayerScore = 3;
    data().RivalScore = 7;
    gm().EndOfGame();
    runSeconds(kTimeOutMessage + kFrame);
    EXPECT_EQ(data().PlayerScore, 3);
    EXPECT_EQ(data().RivalScore, 7);
    EXPECT_EQ(timerText(), "20");
}

// ---- pause and give-up ----------------------------------------------------------------------

using PauseDialog = MatchFixture;

// The boundary lies between 1 and 0: any time left offers to continue, none offers a new match.
// The dialog stays open from row to row, so each press must also refresh the label.
TEST_F(PauseDialog, ContinueButtonReadsByTheTimeLeft) {
    const std::pair<float, const char*> cases[] = {
        {30, "CONTINUE"}, {1, "CONTINUE"}, {0, "PLAY AGAIN"}, {-1, "PLAY AGAIN"}};
    startRoom(0);
    passPreStart();
    for (auto [left, label] : cases) {
        SCOPED_TRACE(label);
        gm().timeLeft = left;
        ASSERT_TRUE(gm().hudRefs().PauseButton->press());
        EXPECT_TRUE(gm().hudRefs().PauseDialogPanel->activeSelf());
        EXPECT_EQ(gm().hudRefs().continueText->text, label);
    }
}

// The pause stops nothing, so it says that the rival plays on; before the lesson brings the
// rival in, nobody does, and it says nothing of the kind.
TEST_F(PauseDialog, SaysTheMatchGoesOnOnlyWhileARivalPlays) {
    for (const bool rival : {true, false}) {
        SCOPED_TRACE(rival ? "a rival" : "no rival yet");
        matchLinks().mayRival.provide([rival] { return rival; });
        startRoom(0);
        passPreStart();
        ASSERT_TRUE(gm().hudRefs().PauseButton->press());
        GameObject* note = gm().hudRefs().pauseDialog->findChild("MatchGoesOn");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->activeSelf(), rival);
        EXPECT_EQ(note->getComponent<Text>()->text, "The match goes on: your rival keeps throwing");
    }
}

TEST_F(PauseDialog, TheBackKeyOpensIt) {
    startRoom(0);
    passPreStart();
    ASSERT_FALSE(gm().hudRefs().PauseDialogPanel->activeSelf());
    // The press has to come before beginFrame, and beginFrame before the step, or the key would
    // not be down in the frame that the match sees.
    Input::pressBack();
    Input::beginFrame(); // as the frame loop does before each frame
    step(1);
    Input::beginFrame(); // the key is let go, for the tests that follow
    EXPECT_TRUE(gm().hudRefs().PauseDialogPanel->activeSelf());
}

// The pause in a stage's count-down and in play, opened by the device's back key or by the
// pause button: both open the same dialog, and back on the open dialog goes on with the match
// as its CONTINUE does.
struct PauseInputCase {
    const char* name;
    bool inCountDown;
    bool byBackKey;
};

// Builds on Stages because the count-down cases need a match with stages.
class PauseInputs : public Stages {
protected:
    // Presses back for exactly one frame, so time moves on by that frame.
    void pressBackKey() {
        Input::pressBack();
        Input::beginFrame(); // as the frame loop does before each frame
        step(1);
        Input::beginFrame(); // the key is let go
    }
    // The dialog's current size: 1 when fully grown in, so an opening that started over would show
    // as a smaller value.
    float dialogScale() { return gm().hudRefs().pauseDialog->transform().localScale.x; }
};

TEST_F(PauseInputs, BackKeyAndPauseButtonPauseAlikeInTheCountDownAndInPlay) {
    const PauseInputCase cases[] = {
        {"back key in the count-down", true, true},
        {"pause button in the count-down", true, false},
        {"back key in play", false, true},
        {"pause button in play", false, false},
    };
    useStages(2, 20);
    FBManager::userGroupGameplayStage = 2;
    for (const PauseInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        startRoom(0);
        if (c.inCountDown) {
            runSeconds(1); // "3" is up
            ASSERT_TRUE(gm().GameOver);
            ASSERT_TRUE(gm().hudRefs().preStart->activeSelf());
        } else {
            passPreStart();
        }
        GameObject& panel = *gm().hudRefs().PauseDialogPanel;
        ASSERT_FALSE(panel.activeSelf());
        if (c.byBackKey)
            pressBackKey();
        else
            ASSERT_TRUE(gm().hudRefs().PauseButton->press());
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_EQ(gm().hudRefs().continueText->text, "CONTINUE");
        runSeconds(0.25);
        EXPECT_NEAR(dialogScale(), 1.0f, 1e-3f);
        pressBackKey(); // on the open pause: CONTINUE
        runSeconds(0.3);
        EXPECT_FALSE(panel.activeSelf());
    }
}

TEST_F(PauseDialog, ContinueWithTimeLeftClosesTheDialog) {
    startRoom(0);
    passPreStart();
    gm().PauseDialog();
    runSeconds(0.3);
    // Changed only after the dialog has opened, so the wait before it runs at normal speed.
    // Continue must put the scale back to 1 at once, before the dialog has closed.
    Time::setTimeScale(0.5f);
    ASSERT_TRUE(gm().hudRefs().continueButton->press());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    runSeconds(0.3);
    EXPECT_FALSE(gm().hudRefs().PauseDialogPanel->activeSelf());
}

TEST_F(PauseDialog, PlayAgainReloadsTheRoomsCourt) {
    startRoom(3);
    passPreStart();
    // Kept for comparing addresses only; the object must not be used once the court has been
    // loaded again.
    GameManager* old = &gm();
    data().PlayerScore = 8;
    const std::string shown = timerText();
    runUntil([&] { return timerText() != shown; }, 2); // a whole second to the next tick
    // With no time left the button means play again. Being just past a tick, the 0.3 seconds below
    // cannot reach the one that would end the match.
    gm().timeLeft = 0;
    gm().PauseDialog();
    ASSERT_TRUE(gm().hudRefs().continueButton->press());
    runSeconds(0.3);
    EXPECT_EQ(sceneName(), data().ScenesList[3].SceneName);
    ASSERT_NE(GameManager::instance(), nullptr);
    EXPECT_NE(GameManager::instance(), old);
    EXPECT_EQ(data().PlayerScore, 0);
}

// Whatever the score was, a lead, a tie or a deficit, giving up must leave 0:1.
TEST_F(PauseDialog, GiveUpAlwaysEndsZeroToOne) {
    const std::pair<int, int> scores[] = {{9, 4}, {0, 0}, {3, 12}};
    for (auto [player, rival] : scores) {
        // Packs both scores into one number for the failure message: 9 and 4 read as 904.
        SCOPED_TRACE(player * 100 + rival);
        // The events are compared as a complete list, so those of earlier rows must be gone. A
        // second end event would also fail the comparison.
        AnalyticsServices::recorder().clear();
        startRoom(2);
        passPreStart();
        data().PlayerScore = player;
        data().RivalScore = rival;
        ASSERT_TRUE(gm().hudRefs().PauseButton->press());
        runSeconds(0.25);
        ASSERT_TRUE(gm().hudRefs().menuButton->press());
        runUntil([this] { return sceneName() == "GameOverScene"; }, 2);
        EXPECT_EQ(sceneName(), "GameOverScene");
        EXPECT_EQ(data().PlayerScore, 0);
        EXPECT_EQ(data().RivalScore, 1);
        EXPECT_EQ(eventNames(),
                  (std::vector<std::string>{"game_quit", "game_end", "level_end_2"}));
    }
}

// Sets the two endings against each other. The menu button is pressed 0.7 seconds after a tick and
// the closing lasts until 1.2, so the clock ends the match at 1.0 in between. The lead of 5:0 must
// not replace the loss.
TEST_F(PauseDialog, GiveUpStaysALossWhenTheClockEndsWhileTheDialogCloses) {
    startRoom(2);
    passPreStart();
    data().PlayerScore = 5;
    const std::string shown = timerText();
    runUntil([&] { return timerText() != shown; }, 2); // just after a tick
    gm().timeLeft = 0; // the next tick, one second from now, passes -1 and ends the match
    ASSERT_TRUE(gm().hudRefs().PauseButton->press());
    runSeconds(0.7);
    ASSERT_TRUE(gm().hudRefs().menuButton->press()); // closes over 0.5 s, past that tick
    runUntil([this] { return sceneName() == "GameOverScene"; }, 3);
    EXPECT_EQ(sceneName(), "GameOverScene");
    EXPECT_EQ(data().PlayerScore, 0);
    EXPECT_EQ(data().RivalScore, 1);
}

// Leaving the tutorial leads straight to the menu, where a room match would go to GameOverScene.
TEST_F(PauseDialog, GiveUpInTheTutorialReturnsToTheMenu) {
    startTutorial();
    passPreStart();
    gm().GiveUpClick();
    runUntil([this] { return sceneName() != kTutorialCourtName; }, 2);
    EXPECT_EQ(sceneName(), "MenuScene");
}

// ---- start of the match ---------------------------------------------------------------------

using MatchStart = MatchFixture;

// The stored count goes from 4 to 5 as soon as the match loads, before the pre-start is over.
TEST_F(MatchStart, ShowsPlayersAndCountsTheMatch) {
    PlayerPrefs::SetInt("MATCH_COUNT", 4);
    matchLinks().fakeRival.provide(
        [] { return std::optional<FakePlayer>(FakePlayer("Rita", "rita")); });
    startRoom(1);
    EXPECT_EQ(PlayerPrefs::GetInt("MATCH_COUNT", 0), 5);
    EXPECT_TRUE(GameManager::matchStarted);
    EXPECT_EQ(gm().hudRefs().PlayerName->text, data().UserData.UserName);
    EXPECT_EQ(gm().hudRefs().RivalName->text, "Rita");
    EXPECT_TRUE(gm().hudRefs().rivalPanel->activeSelf());
    EXPECT_EQ(AudioManager::currentMusic().gameplay, true);
    EXPECT_TRUE(gm().GameOver); // until the pre-start is over
    passPreStart();
    EXPECT_FALSE(gm().GameOver);
}

// The provider offers Rita, but the tutorial does not take its rival from there.
TEST_F(MatchStart, TutorialRivalIsJane) {
    matchLinks().fakeRival.provide(
        [] { return std::optional<FakePlayer>(FakePlayer("Rita", "rita")); });
    startTutorial();
    EXPECT_EQ(gm().hudRefs().RivalName->text, "Jane");
}

// Three seconds after the pre-start the clock still shows its full 30, because it waits for the
// rival to be allowed to play.
TEST_F(MatchStart, WithoutTheRivalTheClockDoesNotRun) {
    matchLinks().mayRival.provide([] { return false; });
    startTutorial();
    passPreStart();
    runSeconds(3);
    EXPECT_EQ(timerText(), "30");
    EXPECT_FALSE(gm().hudRefs().rivalPanel->activeSelf());
}

// Loads a new match for each cohort and reads the bar right away: it shows in 4 and 6 and is
// hidden in the other cohorts tried.
TEST_F(MatchStart, PowerBarOnlyInItsCohorts) {
    for (int core : {0, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(core);
        startRoom(0, 1, core);
        EXPECT_EQ(gm().hudRefs().processBar->gameObject().activeSelf(), core == 4 || core == 6);
    }
}

} // namespace
} // namespace swish::test
