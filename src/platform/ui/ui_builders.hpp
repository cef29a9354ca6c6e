#pragma once
#include "platform/core/transform.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/text.hpp"

#include <functional>
#include <string>

namespace swish {
class GameObject;
class Image;
} // namespace swish

// Plain functions that make UI elements by code. Each opens a BuildScope, so the components
// wake only after their fields are set, and returns the new element's object.
namespace swish::ui {

// Names of children the builders below make, for code that looks them up.
inline constexpr const char* buttonLabel = "Text"; // under makeButton
inline constexpr const char* scrollContent =
    "Viewport/Content";                              // under makeScrollView, makeCarousel
inline constexpr const char* safeArea = "SafeArea_"; // makeSafeArea's own name

// The backdrop of a modal dialog: dark enough that the page below cannot be read through it,
// so a dialog's title never mixes with the page's words.
inline constexpr Color kModalShade{0.01f, 0.015f, 0.04f, 0.86f};

// Where an element goes inside its parent. Designated initialisers read well:
//     ui::makeText(panel, "Title", "ROOMS", 64, {.layout = {.position = {0, 800}}});
struct Layout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0}; // anchored position
    Vec2 size{100, 100}; // size delta: the size when the anchors meet, the margin otherwise

    static Layout fill(); // stretched over the whole parent
    static Layout at(Vec2 position, Vec2 size);
};

struct CanvasOptions {
    int sortingOrder = 0;
    float matchWidthOrHeight = 0.5f;
};

struct TextOptions {
    Layout layout{};
    TextAlign alignment = TextAlign::MiddleCenter;
    Color color = Color::white();
    bool bold = false;
    bool raycastTarget = false; // labels let the pointer through to what they sit on
};

struct ButtonOptions {
    Layout layout{.size = {400, 120}};
    std::string sprite{}; // braces keep designated initialisers free of missing-field warnings
    Color color = Color::white();
    float fontSize = 48;
    Color textColor = Color::black();
    std::function<void()> onClick{}; // added as the first listener when set
};

// A root object with a Canvas and a RectTransform covering it.
GameObject& makeCanvas(std::string name, const CanvasOptions& options = {});
// A bare element with only a RectTransform (a layout node).
GameObject& makeElement(GameObject& parent, std::string name, const Layout& layout = {});
// An element with a Mask: what is put under it shows only inside its rect.
GameObject& makeMask(GameObject& parent, std::string name, const Layout& layout = {});
// An element with an Image, stretched over the parent unless told otherwise.
GameObject& makePanel(GameObject& parent, std::string name, const Layout& layout = Layout::fill(),
                      Color color = Color::white());
GameObject& makeImage(GameObject& parent, std::string name, std::string sprite,
                      const Layout& layout = {}, Color color = Color::white());
// A bold label kept on one line: a text too long for its rect is drawn smaller, not wrapped.
Text& makeFittedLabel(GameObject& parent, std::string name, std::string text, float fontSize,
                      const Layout& layout, Color color = Color::white(),
                      TextAlign alignment = TextAlign::MiddleCenter);
// An image that only shows: a press on it goes to whatever it lies on (a card, a button).
Image& makePicture(GameObject& parent, std::string name, std::string sprite,
                   const Layout& layout = {}, Color color = Color::white());
GameObject& makeText(GameObject& parent, std::string name, std::string text, float fontSize,
                     const TextOptions& options = {});
// A Button with an Image (its target graphic) and a child "Text" holding the label.
GameObject& makeButton(GameObject& parent, std::string name, std::string label,
                       const ButtonOptions& options = {});
// A Toggle with an Image background and a child "Checkmark" image.
GameObject& makeToggle(GameObject& parent, std::string name, bool isOn, const Layout& layout = {});
// How a sliding switch looks: its sprites, the track's colours in either state, the knob's, and
// the words it shows beside the knob.
struct SwitchLook {
    std::string trackSprite{};
    std::string knobSprite{};
    Color onColor = Color::green();
    Color offColor = Color::gray();
    Color knobColor = Color::white();
    Color onTextColor = Color::white();
    Color offTextColor = Color::white();
    std::string onText = "ON";
    std::string offText = "OFF";
    float fontSize = 36;
};
// A sliding switch: a Toggle whose track ("Checkmark" over it, in the on colour, while on)
// shows "ON" beside the knob on the right, or "OFF" beside the knob on the left.
//   <name> (Toggle, track Image)
//     Checkmark, OnText, OffText, Knob
GameObject& makeSwitch(GameObject& parent, std::string name, bool isOn, const Layout& layout,
                       const SwitchLook& look = {});
// A Slider with children "Background", "Fill" and "Handle".
GameObject& makeSlider(GameObject& parent, std::string name, float minValue, float maxValue,
                       float value, const Layout& layout = {});
// A ScrollRect with the children "Viewport/Content". The content stretches over the viewport
// with its pivot top-left; its sizeDelta is how much larger than the viewport it is.
GameObject& makeScrollView(GameObject& parent, std::string name, const Layout& layout,
                           bool horizontal, bool vertical);
// A SnapCarousel with "Viewport/Content"; add pages under the content with makeCarouselPage.
GameObject& makeCarousel(GameObject& parent, std::string name, const Layout& layout);
// A page of `width` appended to the carousel's content, which grows to hold it.
GameObject& makeCarouselPage(GameObject& carousel, std::string name, float width);
GameObject& makeLine(GameObject& parent, std::string name, Vec2 start, Vec2 end, float width,
                     Color color = Color::white());
// A stretched element with a SafeArea, named "SafeArea_" unless told otherwise.
GameObject& makeSafeArea(GameObject& parent, std::string name = safeArea);

} // namespace swish::ui
