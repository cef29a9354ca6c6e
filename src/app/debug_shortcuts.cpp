#include "app/debug_shortcuts.hpp"

#include "battlepass/battle_pass.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "profile/game_data.hpp"
#include "tutorial/tutorial_controller.hpp"

namespace swish {

void installDebugShortcuts(Engine& engine) {
    engine.addUpdateHook([] {
        if (Input::letterKeyDown('Y'))
            if (TutorialController* guide = TutorialController::instance()) guide->skipAll();
        if (Input::letterKeyDown('B')) {
            BattlePass::stepMission(BattlePass::kDebugPoints);
            if (GameData* data = GameData::instance()) data->UpdateGui = true;
        }
    });
}

} // namespace swish
