#pragma once
#include <string>
#include <vector>

namespace swish {

enum class TutorialStepType { Click = 0, Popup = 1 };

// One entry of the guided step list. The scene objects a click step points at are named by
// their paths and found when the step is shown, so a step can wait for a screen that is built
// later (the room list, a dialog).
struct TutorialStep {
    std::string id;
    std::string desc; // the two characters backslash and n stand for a line break
    float delayBefore = 0; // real seconds
    TutorialStepType type = TutorialStepType::Popup;
    std::vector<std::string> showActions; // names of controller commands, run on each show
    std::string goForHand;      // path of the object the hand points at and lifts
    std::string buttonForClick; // path of the button whose press completes a click step
    bool autoCheck = true;
    bool isSave = false;
    int plusStepForSave = 0;
    std::vector<int> excludeFromCohorts; // tutorial cohort values that skip the step
};

} // namespace swish
