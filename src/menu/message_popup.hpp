#pragma once
#include "platform/core/component.hpp"

#include <string>

namespace swish {

class GameObject;

// What the screens tell a player who presses something that cannot be done just now.
namespace messages {
inline constexpr const char* noVideo = "No video available right now";
inline constexpr const char* comingSoon = "COMING SOON";
inline constexpr const char* notEnoughCash = "Not enough cash for this room";
inline constexpr const char* matchLeft =
    "Your last match was left before its end and counted as a loss";
inline constexpr const char* progressNotSaved =
    "The data folder is read-only: play on, but progress cannot be saved";
inline constexpr const char* progressNotWritten =
    "The data folder cannot be written (is the disk full?): play on, but progress is not saved";
} // namespace messages

// A short message over the screen: a panel with a title and a line of text that slides in from
// below (a Popup), and goes again when tapped anywhere or, after a few seconds, by itself.
class MessagePopup : public Component {
public:
    static constexpr float kShowSeconds = 2.5f;

    void show(const std::string& title, const std::string& message);
    void hide();
    void update() override;

    const std::string& message() const { return message_; }

private:
    std::string message_;
    double hideAt_ = 0;
};

// The scene's message popup, made under the scene's canvas (its safe area when it has one) on
// first use and put over everything else each time it is shown. Null when the scene has no
// "Canvas".
MessagePopup* showMessage(const std::string& title, const std::string& message);

} // namespace swish
