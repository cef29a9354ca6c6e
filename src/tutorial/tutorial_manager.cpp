#include "tutorial/tutorial_manager.hpp"

#include "chests/free_chests.hpp"
#include "content/lesson_content.hpp"
#include "match/ball.hpp"
#include "match/game_manager.hpp"
#include "match/match_links.hpp"
#include "match/throw_physics.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/routine.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/text.hpp"
#include "profile/game_data.hpp"
#include "profile/save_controller.hpp"
#include "records/cohort_rules.hpp"
#include "services/fb_manager.hpp"
#include "tutorial/tutorial_controller.hpp"

#include <glm/gtc/quaternion.hpp>

namespace swish {
namespace {

constexpr double kLeaveDelay = 0.3; // real seconds between the last landing and the menu
constexpr const char* kTutorialChestKey = "TutorialChestID";

bool lessonRunning() {
    const GameData* d = GameData::instance();
    return d && inLesson(d->UserData.Tutorial);
}

} // namespace

std::string TutorialManager::lessonText(int goals) {
    return "Throw Basketball\nHIT GOAL " + std::to_string(goals) + "/" +
           std::to_string(kLessonGoals) + " TIMES";
}

void TutorialManager::markLessonOver() {
    GameData* d = GameData::instance();
    if (!d || !inLesson(d->UserData.Tutorial)) return;
    {
        // The flag, the chest counter and the profile text land together or not at all.
        PrefsBatch batch;
        d->UserData.Tutorial = kTutorialLessonOver;
        SaveController::save(kTutorialChestKey, 0);
        d->SaveUserData();
    }
    // The menu that follows no longer sees the lesson running, so the lesson reports itself.
    FBManager::SendEvent("Tutorial", {{"Step", 1}});
}

void TutorialManager::awake() {
    claimInstance();
    // The match reaches the lesson through these; each finds the lesson of the court it runs on.
    MatchLinks& links = matchLinks();
    links.hitGoal.provide([](bool board) {
        if (TutorialManager* t = instance()) t->hitGoal(board);
    });
    links.tutorialBallLanded.provide([] {
        if (TutorialManager* t = instance()) t->PassedTutorial();
    });
    links.moveBall.provide([](bool inFlight) {
        if (TutorialManager* t = instance()) t->moveBall(inFlight);
    });
    links.lessonOver.provide([] { markLessonOver(); });
}

void TutorialManager::start() {
    showIfLessonRuns();
}

void TutorialManager::showIfLessonRuns() {
    if (lessonRunning()) initFirst3Throws();
}

void TutorialManager::update() {
    if (shot_.over()) throwOver();
}

// A missed throw says what to change; a goal, or a miss the ball's flight cannot read, clears it.
void TutorialManager::throwOver() {
    if (!lessonRunning() || passing_) return;
    const GameObject* ball = shot_.ball();
    const Ball* b = ball ? ball->getComponent<Ball>() : nullptr;
    const auto at = shot_.cameDownAt();
    if (!b || b->scored() || !at) return;
    const MissHint miss = missHintFor(*at, throw_physics::kHoopCentre, b->BoardColisionPlayer);
    showHint(missHintText(miss, lessonRules()));
}

void TutorialManager::showHint(const std::string& text) {
    Text* label = hintText.get();
    if (!label) return;
    label->text = text;
    if (GameObject* panel = label->gameObject().parent()) panel->setActive(!text.empty());
}

std::string TutorialManager::shownHint() const {
    const Text* label = hintText.get();
    const GameObject* panel = label ? label->gameObject().parent() : nullptr;
    return panel && panel->activeInHierarchy() ? label->text : std::string();
}

void TutorialManager::initFirst3Throws() {
    if (GameObject* root = tutorial.get()) root->setActive(true);
    if (GameObject* h = hand.get()) h->setActive(true);
    if (Text* text = tutorialText.get()) {
        if (GameObject* panel = text->gameObject().parent()) panel->setActive(true);
        text->text = lessonText(hitCounter);
        if (GameObject* avatar = playerAvatar.get()) avatar->setActive(false);
        if (GameObject* clock = timer.get()) clock->setActive(false);
    }
}

void TutorialManager::hitGoal(bool /*board*/) {
    // The match with the coach is played on this court too, but its goals are not the lesson's.
    if (!lessonRunning() || passing_ || TutorialController::currentId() == "PlayWithCoach") return;
    ++hitCounter;
    canStep = true;
    showHint({});
    // The hand tilts at the third goal and back past upright at the fourth; the per-match
    // values start again from each of them.
    if (hitCounter == kLessonGoals || hitCounter == kLessonGoals + 1) {
        turnHand(hitCounter == kLessonGoals ? kThirdGoalTurn : kFourthGoalTurn);
        if (GameData* d = GameData::instance()) d->resetGameTempVars();
    }
    if (tutorialStep == 0)
        if (Text* text = tutorialText.get()) text->text = lessonText(hitCounter);
}

void TutorialManager::turnHand(float degrees) {
    GameObject* h = hand.get();
    if (!h) return;
    const Quat turn = glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1));
    h->transform().localRotation = turn * h->transform().localRotation;
}

void TutorialManager::PassedTutorial() {
    if (!lessonRunning() || hitCounter < kLessonGoals) return;
    const bool scoredSinceLastTry = canStep;
    canStep = false;
    if (!scoredSinceLastTry || passing_) return;
    // Other tutorial groups stay on the court: the lesson's step is done and the next one (the
    // match with the coach) starts here.
    if (!lessonLeavesForMenu(FBManager::userGroupTutorial)) {
        if (TutorialController* guide = TutorialController::instance()) guide->completeStep();
        return;
    }
    passing_ = true;
    // Over from this moment: leaving before the menu shows must not bring the lesson back.
    markLessonOver();
    if (GameObject* h = hand.get()) h->setActive(false);
    startRoutine(leaveForMenu());
}

Routine TutorialManager::leaveForMenu() {
    co_await realSeconds(kLeaveDelay);
    Time::setTimeScale(1);
    // The lesson's goals, up to the last one before the menu, are practice: the goal chest
    // starts from none.
    GoalChest::setHittedPlayerBall(0);
    Engine::get().loadScene("MenuScene");
}

void TutorialManager::moveBall(bool inFlight) {
    if (const GameManager* gm = GameManager::instance(); inFlight && gm && gm->playerBall())
        shot_.watch(*gm->playerBall());
    // The advice was about the throw before: over a new ball in flight it reads as this one's.
    if (inFlight) showHint({});
    if (GameObject* h = hand.get())
        if (GameObject* holder = h->parent()) holder->setActive(!inFlight && !passing_);
}

} // namespace swish
