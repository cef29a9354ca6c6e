#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "platform/ui/ui_event.hpp"
#include "records/tutorial_step.hpp"

#include <functional>
#include <string>
#include <vector>

namespace swish {

class Button;
class GameObject;
class Text;

// Walks the guided step list across the menu and the matches: popups with a text, and click
// steps that dim the screen and point a hand at one button until it is pressed. The position is
// process-wide and saved, so the guidance resumes after a restart; the other subsystems ask it
// (through their links) what the current step is.
class TutorialController : public Component, public SceneInstance<TutorialController> {
public:
    // The position in the step list: -1 until a controller loads it, the list length or more
    // once the list is done.
    static int currentStep;

    // Scene settings (the builder fills them).
    std::vector<TutorialStep> steps;
    Ref<GameObject> tutorialOverlay;
    Ref<GameObject> tutorialPopup;
    Ref<Text> descText;
    std::function<GameObject&(GameObject& parent)> tutorialArrowTemplate;

    // Queries; without a controller they answer from the store, as the Part that asks expects.
    static bool isFinish();
    static std::string currentId();
    static bool mayRival();
    static bool needShowLosePopup();
    static bool needLoseMatch();
    // The lesson's shooting position while the rival may not play.
    static constexpr int kLessonBallPosition = 3;

    void awake() override;
    void onDestroy() override;
    void update() override;

    void checkTutorial();
    void showTutorial(float secWait);
    void hideTutorial();
    void completeStep();
    void checkNeedShowLosePopup();
    // The menu was enabled: the lesson's steps are behind the player; then the lose popup check.
    void menuEnabled();
    void playWithCoach();
    // Developer shortcut: the lesson and the list are finished and the menu loads.
    void skipAll();

    bool popupShown() const;
    GameObject* handShown() const { return tutorialArrowGO.get(); }

private:
    int indexOf(const std::string& id) const;
    const TutorialStep* step() const;
    Routine showAfter(float secWait);
    void showClickStep(int index, const TutorialStep& s);
    void lift(GameObject& target);
    void unlift();
    void runActions(const TutorialStep& s);
    bool excluded(int index) const;

    Ref<GameObject> tutorialArrowGO;
    Ref<GameObject> lifted_;
    Ref<Button> clickButton_;
    UIEvent<>::ListenerId clickListener_ = 0;
    bool addedCanvas_ = false;
    int shownInScene_ = -1; // build index of the scene the current step was shown on
};

// Makes the controller's links to the match and the menu point at whichever controller is live.
void provideTutorialLinks();

} // namespace swish
