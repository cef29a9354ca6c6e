#pragma once

// Names of the preloader screen's elements that its builder makes and the profile holder looks
// up, so both sides share this one list.
namespace swish::preloader_screen {

// Rises before the game routes on; without it the game routes at once.
inline constexpr const char* logoImage = "LogoImage";

} // namespace swish::preloader_screen
