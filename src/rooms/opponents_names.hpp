#pragma once

// Names of the opponent search screen's elements that its builder makes and the opponent
// manager looks up under the mask it holds, so both sides share this one list.
namespace swish::opponents_screen {

inline constexpr const char* searchStrip = "Image"; // the strip of faces sliding through the mask
inline constexpr const char* facePrefix = "Face";   // Face0, Face1 ... on the strip
// The rival's name while the faces still run.
inline constexpr const char* searching = "SEARCHING\u2026";

} // namespace swish::opponents_screen
