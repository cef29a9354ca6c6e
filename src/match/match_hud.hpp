#pragma once
#include "platform/core/ref.hpp"

#include <array>

namespace swish {

class GameObject;
class Text;
class Image;
class Button;
class Slider;
class Canvas;

// The match screen's elements that the match controller drives, looked up by name under the
// scene's canvas when a match starts. Any element the scene lacks is named once, stays empty
// and is skipped.
struct MatchHud {
    Ref<Canvas> canvas; // the screen itself: the aim line is made under it and placed on it
    Ref<Text> PlayerName, PlayerScore, RivalName, RivalScore, PlayerPoints, RivalPoints;
    Ref<Image> PlayerImage, RivalImage;
    Ref<GameObject> rivalPanel;
    Ref<Text> TimerText;
    Ref<Image> timerIcon;
    Ref<GameObject> messagePanel;
    Ref<Text> GuiMessage;
    Ref<Image> BlackScreen;
    Ref<Button> PauseButton;
    Ref<GameObject> PauseDialogPanel, pauseDialog;
    Ref<Button> continueButton, menuButton;
    Ref<Text> continueText;
    Ref<GameObject> preStart, stagePanel;
    Ref<Text> stageText, timerPrestartText, playerStageScoreText, rivalStageScoreText;
    Ref<GameObject> silverRow;
    std::array<Ref<GameObject>, 3> activeSilverBalls;
    Ref<Slider> processBar;
    Ref<GameObject> luckPanel;

    // Finds the elements under `canvas`, inactive ones included.
    static MatchHud bind(GameObject& canvas);
    // The scene's canvas, found by name; an empty screen when the scene has none.
    static MatchHud bindScene();
};

} // namespace swish
