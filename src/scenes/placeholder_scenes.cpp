/*
 * Builds three simple screens from one shared canvas with a background and a title. The menu and
 * result screens move on through a button, the search screen through a timed routine. What one
 * screen passes to the next travels in GameData::instance, and each use here checks that pointer
 * first, so the screens can also be built without it.
 */
#include "scenes/placeholder_scenes.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/game_data.hpp"

#include <fmt/format.h>

namespace swish {
namespace {

using ui::Layout;

// Loads nothing when there is no GameData or no room. The empty check has to come before the
// clamp, whose upper bound would otherwise be -1, below its lower bound. With 7 rooms, a selection
// of 9 loads room 6.
void loadRoomCourt() {
    GameData* data = GameData::instance;
    if (!data || data->ScenesList.empty()) return;
    const int room = std::clamp(data->SelectedScene, 0, int(data->ScenesList.size()) - 1);
    Engine::get().loadScene(data->ScenesList[std::size_t(room)].SceneName);
}

// Waits a searching moment, then starts the court of the selected room.
struct SearchStandIn : Component {
    void start() override { startRoutine(search()); }
    Routine search() {
        // The routine is suspended for the wait, then stores the rival's name before asking for
        // the court, so the name is in place when the next scene is built.
        co_await seconds(Random::range(2.0f, 4.0f));
        if (GameData::instance) GameData::instance->RivalName = "Guest (Rival)";
        loadRoomCourt();
    }
};

// Returns the canvas so that each screen can add its own elements to it.
GameObject& standInCanvas(const char* title) {
    GameObject& canvas = ui::makeCanvas("Canvas");
    ui::makePanel(canvas, "Background", Layout::fill(), Color{0.09f, 0.12f, 0.2f, 1});
    ui::makeText(canvas, "Title", title, 96, {.layout = Layout::at({0, 600}, {1000, 160})});
    return canvas;
}

} // namespace

void buildMenuPlaceholder() {
    GameObject& canvas = standInCanvas("SWISH");
    GameData* data = GameData::instance;
    const std::string cash = data ? fmt::format("$ {}", data->UserData.Cash) : "";
    ui::makeText(canvas, "CashText", cash, 64, {.layout = Layout::at({0, 400}, {800, 100})});
    ui::makeButton(canvas, "CareerButton", "PLAY",
                   {.layout = Layout::at({0, -100}, {600, 180}), .onClick = [] {
                        // The instance is looked up again at the click instead of capturing the
                        // pointer read during the build, because the click comes later.
                        if (GameData* d = GameData::instance) {
                            d->GameMode = GameData::GameModes::Career;
                            d->SelectedScene = 0;
                        }
                        Engine::get().loadScene("OpponentsScene");
                    }});
}

void buildOpponentsPlaceholder() {
    GameObject& canvas = standInCanvas("SEARCHING...");
    canvas.addComponent<SearchStandIn>();
}

void buildGameOverPlaceholder() {
    GameData* data = GameData::instance;
    // Only a strictly higher score wins: 10 to 10 shows "YOU LOSE", and so does missing GameData.
    const bool won = data && data->PlayerScore > data->RivalScore;
    GameObject& canvas = standInCanvas(won ? "YOU WIN" : "YOU LOSE");
    const std::string score =
        data ? fmt::format("{} : {}", data->PlayerScore, data->RivalScore) : "";
    ui::makeText(canvas, "ScoreText", score, 80, {.layout = Layout::at({0, 300}, {800, 120})});
    ui::makeButton(canvas, "ContinueButton", "CONTINUE",
                   {.layout = Layout::at({0, -300}, {600, 180}),
                    .onClick = [] { Engine::get().loadScene("MenuScene"); }});
}

} // namespace swish
