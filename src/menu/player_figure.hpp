#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/ui_builders.hpp"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace swish {

class GameObject;
class Image;

// The dressed player of the menu: a body and one layer per worn item type, every layer a picture
// of the same canvas, stacked in the fixed order of `slots` (later ones drawn over earlier ones).
// It shows what it is told to wear and knows nothing of the inventory or of what is equipped.
class PlayerFigure : public Component {
public:
    static constexpr const char* kName = "PlayerFigure";
    static constexpr const char* kBodyName = "Body";
    static constexpr const char* kBodySprite = "Figure_Body";
    static constexpr const char* kWearPrefix = "Wear_"; // a slot shows Wear_<item id>
    // The layers' canvas, in canvas units: twice as tall as wide.
    static constexpr float kWidth = 500, kHeight = 1000;

    struct Slot {
        int itemType; // the catalogue's item type
        const char* name;
    };
    // Draw order, bottom to top, after the body: the shirt hangs over the shorts, the hat goes on
    // last so a cap covers headphones' band and the hair.
    static constexpr std::array<Slot, 5> slots{{{2, "Shorts"},
                                                {1, "Shirt"},
                                                {3, "Sneakers"},
                                                {5, "Accessory"},
                                                {4, "Hat"}}};

    // Whether a sprite of that name can be drawn; by default, whether it was baked. A slot is
    // never pointed at a missing picture, which would draw as a plain coloured quad.
    std::function<bool(std::string_view sprite)> spriteAvailable = bakedSpriteExists;

    // Dresses the slot of `itemType` in Wear_<itemId>. An empty id or one without a wear picture
    // hides the slot (a "no hat" item has none). Returns whether the slot shows something; a
    // type without a slot (a ball, water) changes nothing and returns false.
    bool wear(int itemType, const std::string& itemId);
    // The sprite the slot of `itemType` shows, empty while it is hidden or there is no slot.
    std::string worn(int itemType) const;
    // The slot's image, whether shown or hidden; null for a type without a slot.
    Image* slotImage(int itemType) const;

    static bool bakedSpriteExists(std::string_view sprite);

    Ref<Image> body;
    std::array<Ref<Image>, slots.size()> layers; // in the order of `slots`

private:
    static int slotIndex(int itemType);
};

// The figure made by code under `parent`, every slot hidden until told what to wear:
//   PlayerFigure (PlayerFigure)
//     Body, Shorts, Shirt, Sneakers, Accessory, Hat   (Images stretched over the root)
// The default size is the layers' own canvas; give any size of the same aspect.
GameObject& makePlayerFigure(GameObject& parent,
                             const ui::Layout& layout = ui::Layout::at(
                                 {0, 0}, {PlayerFigure::kWidth, PlayerFigure::kHeight}));

} // namespace swish
