#pragma once
#include "platform/core/component.hpp"
#include "platform/ui/color.hpp"

#include <functional>
#include <string>

namespace swish {

class Button;
class GameObject;
class Image;
class Text;

// A button that cannot be used now looks it: its plate and label are dimmed, and a press on it
// says why (a message popup) instead of doing nothing. Sits on the button's object and follows
// the button's interactable flag, or, when `available` is set, sets that flag from it.
class UnavailableLook : public Component {
public:
    static constexpr float kDimPlate = 0.5f;  // the plate's colour is multiplied by this
    static constexpr float kDimLabel = 0.45f; // the label's opacity is multiplied by this

    std::string title;  // the message's title; empty: the button's words as they are then
    std::string reason; // the message
    std::function<bool()> available;

    void start() override;
    void lateUpdate() override;

    bool showsUnavailable() const { return dimmed_; }
    Image* plate() const;
    Text* label() const; // the button's "Text" child

private:
    void apply(bool usable);
    Color plateColor_{};
    Color labelColor_{};
    bool dimmed_ = false;
    bool started_ = false;
};

// Adds an UnavailableLook (with its "Unavailable" cover, the last child of the button) to the
// button's object.
UnavailableLook& addUnavailableLook(GameObject& button, std::string title, std::string reason,
                                    std::function<bool()> available = {});

} // namespace swish
