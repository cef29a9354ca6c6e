#pragma once
#include "platform/core/transform.hpp"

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
};

class UIRaycast {
public:
    // The topmost active graphic with raycastTarget under the point decides: canvases in sorting
    // order, later siblings over earlier ones, children over parents; inactive objects, disabled
    // graphics and groups that do not block raycasts are skipped. From that graphic the nearest
    // pointer target up the hierarchy (within its canvas) takes the press, if it is interactable.
    // A graphic without such a target still blocks what is beneath it.
    static UIHit hit(Vec2 screenFraction);
};

} // namespace swish
