#include "app/debug_shortcuts.hpp"

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "tutorial/tutorial_controller.hpp"

namespace swish {

void installDebugShortcuts(Engine& engine) {
    engine.addUpdateHook([] {
        if (Input::letterKeyDown('Y'))
            if (TutorialController* guide = TutorialController::instance()) guide->skipAll();
    });
}

} // namespace swish
