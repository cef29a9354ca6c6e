#pragma once
#include <vector>
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/rect.hpp"

namespace swish {

// The root of a UI tree. Canvas units are laid out for a portrait reference resolution of
// 1080 × 1920 and scaled with the screen: the scale factor blends the width ratio and the height
// ratio logarithmically by matchWidthOrHeight (0 = fit width, 1 = fit height, 0.5 = both
// equally), so a wider or taller screen shows a little more of the canvas on one axis.
// Canvases draw in sortingOrder (higher on top; equal orders in hierarchy order). A Canvas
// inside another canvas's tree is treated as an ordinary element of that tree, unless it
// overrides the sorting: then its subtree is lifted out of the outer tree and drawn and hit as a
// canvas of its own at its sortingOrder (it keeps its place and size, but not the outer tree's
// fades and clipping), so one element can stand above an overlay that covers the rest.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    bool overrideSorting = false; // only for a canvas inside another canvas's tree

    float scaleFactor() const; // screen pixels per canvas unit
    Vec2 size() const;         // the canvas in canvas units
    Rect rect() const { return {0, 0, size().x, size().y}; }
    // Screen fractions run 0..1 from the bottom-left corner; canvas units start there too.
    Vec2 screenToCanvas(Vec2 screenFraction) const;
    Vec2 canvasToScreen(Vec2 canvasPoint) const;

    // The drawing surface in pixels, set by the window or the device layer.
    static void setScreenSize(Vec2 pixels);
    static Vec2 screenSize();
    static void resetScreenSize(); // back to the portrait size a process starts with
};

class GameObject;
// The canvas that starts a tree of its own at `obj`: an active canvas there when the object is
// outside any canvas, or one that overrides the sorting inside another canvas's tree.
Canvas* liftedOrRootCanvas(GameObject& obj, bool insideCanvas);
// Every tree-starting canvas of the loaded scenes, bottom first: higher sorting orders later,
// equal orders in hierarchy order, as they are drawn (and so the reverse of who takes a press).
std::vector<Canvas*> canvasesInDrawingOrder();

} // namespace swish
