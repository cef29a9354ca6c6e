#pragma once
#include "platform/core/transform.hpp"

#include <vector>

namespace swish {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};      // pixels, origin at the bottom left of the game view
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

// Pointer and touch state as the game reads it during a frame. The window (mouse as the finger,
// real touches) and the drive protocol feed it; each fed event becomes visible at the next frame,
// one phase change per frame, so a down and an up are never seen in the same frame.
class Input {
public:
    static int touchCount();
    static Touch getTouch(int index);
    static bool getMouseButton(int button);     // held this frame (button 0 = the finger)
    static bool getMouseButtonDown(int button); // went down this frame
    static bool getMouseButtonUp(int button);   // went up this frame
    static Vec2 mousePosition();                // pixels, bottom-left origin
    static bool backKeyDown();                  // the device back key (Escape) this frame
    // A letter key (A to Z, either case) pressed this frame while no text field had the
    // keyboard: the developer shortcuts read these.
    static bool letterKeyDown(char letter);
    // The mouse wheel this frame: notches turned (positive away from the player, to see what
    // is above), and where the pointer stood.
    static float wheelDelta();
    static Vec2 wheelPosition();
    static Vec2 screenSize();
    static Vec2 toFraction(Vec2 pixels);
    static Vec2 toPixels(Vec2 fraction);

    // Feed side.
    static void setScreenSize(Vec2 pixels);
    static void pointerDown(Vec2 pixels);
    static void pointerMove(Vec2 pixels);
    static void pointerUp(Vec2 pixels);
    static void pressBack();
    static void turnWheel(Vec2 pixels, float notches);
    static void pressLetter(char letter); // letters outside A to Z are ignored
    static void beginFrame(); // applies queued events; called once before each engine frame
    static void reset();
};

} // namespace swish
