#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

#include <string>

namespace swish {

class GameObject;
class Text;

// The profile dialog: the player's name, statistics and social login state, a way on to the
// settings page. Its button and the back key close it, and with it the shade that keeps the
// menu behind it from taking taps. The name is shown, not edited: the platform has no text
// field yet.
class ProfileController : public Component {
public:
    Ref<Text> UserName, ProfileStats, SocialState;
    Ref<GameObject> background; // the menu's dialog shade

    static constexpr float kSlideSeconds = 0.3f;

    // The win share as the statistics show it: "33.33%", "50%", "0%" (also when nothing was
    // played).
    static std::string winShare(int wins, int played);
    // One value a line, a blank line between, in the order of the labels beside them.
    static std::string statisticsText(int points, int cash, int wins, int played, int raceRecord);

    void onEnable() override; // the dialog was opened
    void update() override;   // the back key

    void UpdateProfileDataUI();
    // Closes at once (the dialog's own button).
    void hideProfile();
    // Slides out to the right, then closes (the back key).
    void slideOut();
    void showSettings();

private:
    bool leaving_ = false;
};

} // namespace swish
