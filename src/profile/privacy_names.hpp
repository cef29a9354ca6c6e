#pragma once

// Names of the consent dialog's elements that its builder makes and `PrivacyController` looks
// up (paths from the controller's object), so both sides share this one list.
namespace swish::privacy_dialog {

inline constexpr const char* controller = "PrivacyController"; // the object holding the component
inline constexpr const char* content = "PrivacyDialog";        // the dialog, shown until answered
inline constexpr const char* idfaToggle = "PrivacyDialog/Body/Tracking/IdfaToggle";
inline constexpr const char* okButton = "PrivacyDialog/Body/OkButton";

} // namespace swish::privacy_dialog
