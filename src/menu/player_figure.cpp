#include "menu/player_figure.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/sprite_atlas.hpp"
#include "platform/ui/image.hpp"

#include <filesystem>

namespace swish {

int PlayerFigure::slotIndex(int itemType) {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].itemType == itemType) return int(i);
    return -1;
}

Image* PlayerFigure::slotImage(int itemType) const {
    const int index = slotIndex(itemType);
    return index < 0 ? nullptr : layers[std::size_t(index)].get();
}

bool PlayerFigure::bakedSpriteExists(std::string_view sprite) {
    if (sprite.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(
        SpriteAtlas::defaultAssetDir() / "sprites" / (std::string(sprite) + ".png"), error);
}

bool PlayerFigure::wear(int itemType, const std::string& itemId) {
    Image* image = slotImage(itemType);
    if (!image) return false;
    std::string sprite = itemId.empty() ? std::string() : kWearPrefix + itemId;
    const bool shown = !sprite.empty() && spriteAvailable && spriteAvailable(sprite);
    image->sprite = shown ? std::move(sprite) : std::string();
    image->gameObject().setActive(shown);
    return shown;
}

std::string PlayerFigure::worn(int itemType) const {
    const Image* image = slotImage(itemType);
    return image && image->gameObject().activeSelf() ? image->sprite : std::string();
}

namespace {

Image& makeLayer(GameObject& root, const char* name, std::string sprite) {
    GameObject& layer = ui::makeImage(root, name, std::move(sprite), ui::Layout::fill());
    auto& image = *layer.getComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false; // a picture to look at: taps go to what is under it
    return image;
}

} // namespace

GameObject& makePlayerFigure(GameObject& parent, const ui::Layout& layout) {
    BuildScope scope;
    GameObject& root = ui::makeElement(parent, PlayerFigure::kName, layout);
    auto& figure = root.addComponent<PlayerFigure>();
    figure.body = makeLayer(root, PlayerFigure::kBodyName, PlayerFigure::kBodySprite).ref<Image>();
    for (std::size_t i = 0; i < PlayerFigure::slots.size(); ++i) {
        Image& layer = makeLayer(root, PlayerFigure::slots[i].name, "");
        layer.gameObject().setActive(false);
        figure.layers[i] = layer.ref<Image>();
    }
    return root;
}

} // namespace swish
