#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

#include <string>

namespace swish {

class GameObject;

// A popup whose panel slides in from below. Sits on the popup object; `tween` is the panel that
// moves (empty: the popup just appears and disappears). The slide runs in real time so a popup
// still works while the game is paused.
class Popup : public Component {
public:
    static constexpr float kHiddenY = -2080.0f;
    static constexpr float kSlideSeconds = 0.2f;

    Ref<GameObject> tween;

    // Shows the popup object and slides the panel up from below; "PopupShow" with "Name".
    void showPopup();
    // Slides the panel down and hides the popup object at the end (at once without a panel);
    // "PopupHide" with "Name".
    void hidePopup();
};

struct PopupOptions {
    std::string title;
    Vec2 panelSize{900, 1100};
    bool closeButton = true; // a "CloseBtn" in the panel that hides the popup
};

// The names of a made popup's elements, for code that fills or finds them.
namespace popup_names {
inline constexpr const char* shade = "Shade";
inline constexpr const char* body = "Body";
inline constexpr const char* title = "Title";
inline constexpr const char* closeButton = "CloseBtn";
} // namespace popup_names

// A popup made by code, starting hidden:
//   <name>            (Popup; inactive)
//     Shade           dim full-screen backdrop
//     Body            the moving panel (the Popup's tween)
//       Title         title text
//       CloseBtn      hides the popup (when asked for)
// Content goes under "Body".
GameObject& makePopup(GameObject& parent, std::string name, const PopupOptions& options = {});

} // namespace swish
