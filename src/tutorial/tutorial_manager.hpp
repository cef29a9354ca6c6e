#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "tutorial/lesson_hint.hpp"

#include <string>

namespace swish {

class GameObject;
class Text;

// The first-throws lesson on the tutorial court: a hand and a text ask for three goals; once the
// ball of the third lands on the floor the game moves on to the menu. After a miss a hint says
// what to change. Whichever way the lesson
// match ends, the profile records at once that the lesson is behind the player, so the next
// launch opens the menu and not the tutorial court.
class TutorialManager : public Component, public SceneInstance<TutorialManager> {
public:
    static constexpr int kLessonGoals = 3;
    static constexpr float kThirdGoalTurn = -15.0f; // degrees about the screen axis
    static constexpr float kFourthGoalTurn = 30.0f;

    // Scene settings (the court's builder fills them).
    int tutorialStep = 0; // while 0, each goal rewrites the lesson text
    Ref<Text> tutorialText;
    Ref<GameObject> tutorial; // the guidance root
    Ref<GameObject> hand;
    Ref<GameObject> playerAvatar;
    Ref<GameObject> timer;
    Ref<Text> hintText; // its parent is the hint's panel, shown after a miss

    int HitCounter() const { return hitCounter; }
    bool passing() const { return passing_; }

    static std::string lessonText(int goals);
    // Records the lesson as over in the profile (one commit) and reports it; does nothing once
    // it is over.
    static void markLessonOver();

    void awake() override;
    void start() override;
    void update() override;

    // Shows the lesson's text and hand and hides what it does not use, when the lesson runs;
    // the court's builder calls it too, so its first frame already looks so.
    void showIfLessonRuns();
    // The hint on the screen, empty while none shows.
    std::string shownHint() const;

    void initFirst3Throws();
    void hitGoal(bool board);
    void PassedTutorial(); // the lesson's ball landed on the floor
    void moveBall(bool inFlight);

private:
    Routine leaveForMenu();
    void turnHand(float degrees);
    void throwOver();
    void showHint(const std::string& text);

    ShotWatch shot_;

    int hitCounter = 0;
    bool canStep = false;
    bool passing_ = false;
};

} // namespace swish
