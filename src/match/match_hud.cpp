/*
 * Fills a MatchHud with references to the match screen's elements, looked up by name. bindScene
 * finds the canvas and hands it to bind, which works through the names with the small helpers in
 * the unnamed namespace. A missing object or component becomes an empty Ref in its field and the
 * lookup carries on, so code that uses the struct must test a reference before following it.
 */
#include "match/match_hud.hpp"

#include "match/hud_names.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"

#include <string>

namespace swish {
namespace {

constexpr const char* kWho = "MatchHud";

GameObject* named(GameObject& root, std::string_view name) {
    return root.requireDescendant(name, kWho);
}

// A null object and an object without a T both end as an empty Ref, so lookups can be chained
// without a check between them.
template <class T> Ref<T> componentOf(GameObject* obj) {
    if (!obj) return {};
    T* c = obj->getComponent<T>();
    return c ? c->template ref<T>() : Ref<T>{};
}

template <class T> Ref<T> componentNamed(GameObject& root, std::string_view name) {
    return componentOf<T>(named(root, name));
}

Ref<GameObject> objectNamed(GameObject& root, std::string_view name) {
    GameObject* obj = named(root, name);
    return obj ? obj->ref() : Ref<GameObject>{};
}

} // namespace

MatchHud MatchHud::bind(GameObject& canvas) {
    MatchHud h;
    h.canvas = componentOf<Canvas>(&canvas);
    // componentOf gives an empty Ref without a word, so a missing Canvas component is reported
    // here.
    if (!h.canvas) Log::warn("{}: \"{}\" has no canvas to place the aim line on", kWho, hud::canvas);
    h.PlayerName = componentNamed<Text>(canvas, hud::playerName);
    h.PlayerScore = componentNamed<Text>(canvas, hud::playerScore);
    h.PlayerImage = componentNamed<Image>(canvas, hud::playerImage);
    h.rivalPanel = objectNamed(canvas, hud::rivalPanel);
    h.RivalName = componentNamed<Text>(canvas, hud::rivalName);
    h.RivalScore = componentNamed<Text>(canvas, hud::rivalScore);
    h.RivalImage = componentNamed<Image>(canvas, hud::rivalImage);
    h.PlayerPoints = componentNamed<Text>(canvas, hud::playerPoints);
    h.RivalPoints = componentNamed<Text>(canvas, hud::rivalPoints);
    h.TimerText = componentNamed<Text>(canvas, hud::timerText);
    h.timerIcon = componentNamed<Image>(canvas, hud::timerIcon);
    h.messagePanel = objectNamed(canvas, hud::messagePanel);
    h.GuiMessage = componentNamed<Text>(canvas, hud::guiMessage);
    h.BlackScreen = componentNamed<Image>(canvas, hud::blackScreen);
    h.PauseButton = componentNamed<Button>(canvas, hud::pauseButton);
    h.PauseDialogPanel = objectNamed(canvas, hud::pauseDialogPanel);
    // The dialog is searched for inside the panel and its buttons inside the dialog. When an outer
    // object is missing, the inner lookups are skipped and their fields stay empty.
    if (GameObject* panel = h.PauseDialogPanel.get()) {
        h.pauseDialog = objectNamed(*panel, hud::pauseDialog);
        if (GameObject* dialog = h.pauseDialog.get()) {
            GameObject* cont = dialog->requireChild(hud::continueButton, kWho);
            h.continueButton = componentOf<Button>(cont);
            // The label is taken from under this button, because ui::buttonLabel is a shared name
            // that other buttons' labels carry too.
            h.continueText =
                cont ? componentOf<Text>(cont->requireChild(ui::buttonLabel, kWho)) : Ref<Text>{};
            h.menuButton = componentOf<Button>(dialog->requireChild(hud::menuButton, kWho));
        }
    }
    h.preStart = objectNamed(canvas, hud::preStart);
    h.stagePanel = objectNamed(canvas, hud::stagePanel);
    h.stageText = componentNamed<Text>(canvas, hud::stageText);
    h.timerPrestartText = componentNamed<Text>(canvas, hud::timerPrestartText);
    h.playerStageScoreText = componentNamed<Text>(canvas, hud::playerStageScoreText);
    h.rivalStageScoreText = componentNamed<Text>(canvas, hud::rivalStageScoreText);
    h.silverRow = objectNamed(canvas, hud::silverBalls);
    // A marker's name is the prefix followed by its array index, so the three entries look for the
    // suffixes 0, 1 and 2. Renumbering the scene objects from 1 would leave entry 0 empty.
    for (std::size_t i = 0; i < h.activeSilverBalls.size(); ++i)
        h.activeSilverBalls[i] =
            objectNamed(canvas, std::string(hud::silverMarkerPrefix) + std::to_string(i));
    h.processBar = componentNamed<Slider>(canvas, hud::processBar);
    h.luckPanel = objectNamed(canvas, hud::luckPanel);
    return h;
}

MatchHud MatchHud::bindScene() {
    GameObject* canvas = GameObject::find(hud::canvas, true);
    // Without a canvas the caller still gets a MatchHud, one whose references are all empty.
    if (!canvas) {
        Log::warn("the match scene has no \"{}\": the match runs without its screen", hud::canvas);
        return {};
    }
    return bind(*canvas);
}

} // namespace swish
