#pragma once
// The balls' looks in a match, from the item catalogue: the equipped ball for the player, the
// ball list by index for the rival. Depends on the item catalogue.
#include <string>

namespace swish {

// The texture of the equipped ball item; empty when none is equipped.
std::string equippedBallTexture();
// The texture of the catalogue's ball at `index`; empty outside the list.
std::string ballTextureAt(int index);

} // namespace swish
