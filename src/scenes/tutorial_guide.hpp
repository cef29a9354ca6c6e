#pragma once

namespace swish {

// The guided steps' controller with its own canvas over every screen: the dimming overlay of
// click steps, the popup of popup steps and the hand it points with. Built first in the scenes
// that start the guidance (the menu, the tutorial court), so the menu's hooks find it.
void buildTutorialGuide();
// The drawing order of that canvas.
inline constexpr int tutorialGuideOrder = 70;

} // namespace swish
