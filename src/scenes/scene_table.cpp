/*
 * Connects each scene name and build index to the function that builds the scene, leaving the
 * courts to their own registration function.
 */
#include "scenes/scene_table.hpp"

#include "platform/core/engine.hpp"
#include "scenes/court_scene.hpp"
#include "scenes/game_over_scene.hpp"
#include "scenes/menu_scene.hpp"
#include "scenes/opponents_scene.hpp"
#include "scenes/preloader_scene.hpp"

namespace swish {

void registerGameScenes(Engine& engine) {
    // These names are the strings that loadScene calls use, so renaming an entry means changing
    // those calls as well.
    engine.registerScene("PreloaderScene", 0, buildPreloaderScene);
    engine.registerScene("MenuScene", 1, buildMenuScene);
    engine.registerScene("OpponentsScene", 2, buildOpponentsScene);
    engine.registerScene("GameOverScene", 3, buildGameOverScene);
    registerCourtScenes(engine); // league courts from 4 up, the tutorial court at 10
}

} // namespace swish
