#include "scenes/scene_table.hpp"

#include "platform/core/engine.hpp"
#include "scenes/court_scene.hpp"
#include "scenes/placeholder_scenes.hpp"
#include "scenes/preloader_scene.hpp"

namespace swish {

void registerGameScenes(Engine& engine) {
    engine.registerScene("PreloaderScene", 0, buildPreloaderScene);
    engine.registerScene("MenuScene", 1, buildMenuPlaceholder);
    engine.registerScene("OpponentsScene", 2, buildOpponentsPlaceholder);
    engine.registerScene("GameOverScene", 3, buildGameOverPlaceholder);
    registerCourtScenes(engine); // league courts from 4 up, the tutorial court at 10
}

} // namespace swish
