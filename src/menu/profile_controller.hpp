#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace swish {

class GameObject;
class InputField;
class Text;

// The profile dialog: the player's name (which the player may edit), statistics and social
// login state, a way on to the settings page. Its button and the back key close it, and with it
// the shade that keeps the menu behind it from taking taps.
class ProfileController : public Component {
public:
    Ref<Text> UserName, ProfileStats, SocialState;
    Ref<InputField> UserNameIF; // edits the name shown by UserName
    static constexpr std::size_t kNameLetters = 11;
    static constexpr const char* kGuestName = "Guest (You)";
    Ref<GameObject> background; // the menu's dialog shade

    static constexpr float kSlideSeconds = 0.3f;

    // The win share as the statistics show it: "33.33%", "50%", "0%" (also when nothing was
    // played).
    static std::string winShare(int wins, int played);
    // One value a line, a blank line between, in the order of the labels beside them.
    static std::string statisticsText(int points, int cash, int wins, int played, int raceRecord);

    void onEnable() override; // the dialog was opened
    void backKey();           // slides the dialog out first

    void UpdateProfileDataUI();
    // The end of editing the name: stores the name as editedName makes it and saves the profile.
    void editName(const std::string& typed);
    // What a typed name is stored as: the guest name when nothing is left of it, else its first
    // letter raised and at most kNameLetters letters (code points; control characters and
    // broken bytes never get in).
    static std::string editedName(std::string_view typed);
    // Closes at once (the dialog's own button).
    void hideProfile();
    // Slides out to the right, then closes (the back key).
    void slideOut();
    void showSettings();

private:
    bool leaving_ = false;
};

} // namespace swish
