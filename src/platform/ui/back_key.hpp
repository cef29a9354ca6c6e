#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

#include <functional>

namespace swish {

class Button;
class Engine;

// Marks an open page or dialog that answers the device back key (Escape on a desktop). One
// press goes to one place only: the topmost active target in drawing order (canvases by their
// sorting order, later siblings over earlier ones, children over their parents), which acts as
// its own back or close button would. So a dialog over a page closes before the page leaves,
// and nothing underneath sees the same press.
class BackKeyTarget : public Component {
public:
    // Pressed as a tap presses it: nothing happens while it is hidden or not interactable.
    Ref<Button> button;
    // Used when there is no button (a back that slides the page out first, a step of its own).
    std::function<void()> action;
    // With neither, the target takes the press and does nothing: a dialog that must be
    // answered on screen, which nothing beneath it may answer in its place.

    void act();
};

class BackKey {
public:
    // Hands each press of the back key to the topmost target, after the components' updates.
    static void install(Engine& engine);
    // The target that a press would reach now, if any.
    static BackKeyTarget* topmost();
    // Gives one press to the topmost target; whether one took it.
    static bool dispatch();
};

// Adds a target to `obj` that presses `button`; returns it for further setting.
BackKeyTarget& backPresses(GameObject& obj, GameObject* button);
// Adds a target to `obj` that runs `action`.
BackKeyTarget& backRuns(GameObject& obj, std::function<void()> action);

} // namespace swish
