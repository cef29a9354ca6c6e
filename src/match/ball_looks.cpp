#include "match/ball_looks.hpp"

#include "items/items_controller.hpp"

#include <cstddef>

namespace swish {

std::string equippedBallTexture() {
    const Item* ball = ItemsController::items().equipped(ItemType::Ball);
    return ball ? ball->record().texture : std::string();
}

std::string ballTextureAt(int index) {
    const auto balls = ItemsController::items().balls();
    if (index < 0 || index >= static_cast<int>(balls.size())) return std::string();
    return balls[static_cast<std::size_t>(index)]->record().texture;
}

} // namespace swish
