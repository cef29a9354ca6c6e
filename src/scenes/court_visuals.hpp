#pragma once

namespace swish {

// Dresses the court of the active scene for the screen: a wooden floor with painted lines, the
// backboard with its square on a post, an orange rim, a white net, and the room around them
// (sky, light, ground and scenery, from the court look named like the scene), found by their
// object names ("Floor", "Board", "Rim", "Net", "Main Camera", "Directional Light"). Balls come
// and go during a match, so a small watcher gives every ball that appears its look.
// Objects that are missing are skipped; calling it twice changes nothing.
void addCourtVisuals();

} // namespace swish
