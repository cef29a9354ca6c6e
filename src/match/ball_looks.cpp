/*
 * Looks up ball textures in the shared item catalogue, by equipped state or by list position.
 */
#include "match/ball_looks.hpp"

#include "items/item_catalog.hpp"

#include <cstddef>

namespace swish {

std::string equippedBallTexture() {
    const ItemCatalog& items = ItemCatalog::shared();
    // If several balls are equipped, the first in list order wins.
    for (const ItemRecord* ball : items.balls())
        if (items.equiped(*ball)) return ball->texture;
    return std::string();
}

std::string ballTextureAt(int index) {
    const auto balls = ItemCatalog::shared().balls();
    if (index < 0 || index >= static_cast<int>(balls.size())) return std::string();
    return balls[static_cast<std::size_t>(index)]->texture;
}

} // namespace swish
