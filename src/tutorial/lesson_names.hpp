#pragma once

// Names of the first-throws lesson's elements under the tutorial court's "Canvas". The court's
// builder creates them and the lesson finds them by these names.
namespace swish::lesson {

inline constexpr const char* root = "Tutorial";           // the guidance root
inline constexpr const char* textPanel = "TutorialPanel"; // child of the root
inline constexpr const char* text = "TutorialText";       // child of the panel
inline constexpr const char* handRoot = "HandRoot";       // child of the root; hidden in flight
inline constexpr const char* hand = "Hand";               // child of the hand root
inline constexpr const char* hintPanel = "HintPanel";     // child of the root; after a miss
inline constexpr const char* hint = "HintText";           // child of the hint panel

} // namespace swish::lesson
