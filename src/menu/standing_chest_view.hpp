#pragma once
// The view of one standing chest on the main menu: its picture (closed while it waits, the lid
// lifting when it is ready, open while its rewards are being revealed), its live countdown or
// count of balls, and OPEN, which opens it and shows the opening.
#include "chests/free_chests.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace swish {

class Button;
class GameObject;
class Image;
class Slider;
class Text;

class StandingChestView : public Component {
public:
    enum class Kind { Free, Goal };
    Kind kind = Kind::Free;

    void awake() override;
    void onEnable() override { redraw(); }
    void update() override { redraw(); }

    // The press on a ready chest: opens it and hands over to the opening dialog.
    void open();
    // A press while it cannot be opened: what opens it, in a message.
    void sayWhatOpensIt();
    // The words of that message for a chest in that state.
    static std::string whatOpensIt(Kind kind, const StandingChestState& state);
    // What the view shows now.
    const StandingChestState& shown() const { return shown_; }

private:
    void redraw();
    void drawPicture();

    Ref<Button> button_;
    Ref<Image> picture_;
    Ref<GameObject> timer_, ribbon_, lockedCover_;
    Ref<Text> timerText_;
    Ref<Slider> slider_;
    StandingChestState shown_;
    bool openedHere_ = false; // its opening is the one stored, until the reveal ends
};

} // namespace swish
