#pragma once
#include "platform/core/transform.hpp"
#include "platform/ui/rect.hpp"

#include <optional>
#include <vector>

namespace swish {

class Canvas;
class Component;
class GameObject;
class Graphic;
class PointerTarget;

// What lies under a pointer. Valid for the current frame only: do not keep it.
struct UIHit {
    Graphic* graphic = nullptr;      // topmost graphic that catches the pointer
    Canvas* canvas = nullptr;        // its canvas
    Vec2 canvasPoint{0, 0};          // the pointer in that canvas's units
    PointerTarget* target = nullptr; // interactable element that takes press and click
    Component* targetComponent = nullptr;
    PointerTarget* dragTarget = nullptr; // nearest element that takes drags (may be a scroll view
                                         // around the target)

    explicit operator bool() const { return target != nullptr; }
    bool blocked() const { return graphic != nullptr; } // something caught the pointer
    // The element whose target takes the press, else the one whose graphic caught the pointer.
    GameObject* reached() const;
};

// A control a player can press (button, switch, text field) as it stands on the screen.
struct UIControl {
    GameObject* object = nullptr;
    Rect drawn; // the part of it that is drawn, in screen fractions
    // Something drawn after it covers the whole view and catches the pointer (a dialog's shade,
    // a page over the menu): it stands on a layer below the topmost one and is not meant to
    // be reached.
    bool underCover = false;
};

class UIRaycast {
public:
    // The topmost active graphic with raycastTarget under the point decides: canvases in sorting
    // order, later siblings over earlier ones, children over parents; inactive objects, disabled
    // graphics and groups that do not block raycasts are skipped. From that graphic the nearest
    // pointer target up the hierarchy (within its canvas) takes the press, if it is interactable.
    // A graphic without such a target still blocks what is beneath it.
    // Masks and scroll viewports clip the pointer as they clip the drawing: content scrolled out
    // of its viewport catches nothing.
    static UIHit hit(Vec2 screenFraction);

    // The part of the element's rect that is drawn, in screen fractions (the coordinates a
    // pointer is given in): cut by the masks and viewports above it and by the view. Empty when
    // nothing of it is drawn (inactive, faded out by its groups, clipped away).
    static std::optional<Rect> drawnRect(const GameObject& element);

    // Every active, interactable control with something of it drawn, in drawing order.
    static std::vector<UIControl> controls();
};

} // namespace swish
