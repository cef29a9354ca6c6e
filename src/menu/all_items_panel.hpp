#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

#include <functional>
#include <vector>

namespace swish {

class ItemCharacteristicUI;
class ItemUI;
class Item;
class PlayerFigure;
class Text;

// The all-items screen: the worn item of every type (a tap opens that type's items), the
// dressed figure and the summed characteristics of the gear on their gauges. Drawn afresh each
// time it shows, so a level taken or an item put on elsewhere is there when the player is back.
class AllItemsPanel : public Component {
public:
    std::vector<Ref<ItemCharacteristicUI>> chsContent; // by characteristic type
    std::vector<Ref<ItemUI>> itemsContent;             // by item type
    Ref<Text> allValuesText;
    Ref<PlayerFigure> figure;
    // A card of the screen was tapped: open the items of its type, that item selected.
    std::function<void(int itemType, const Item* worn)> openType;

    void onEnable() override;
    void updateView();
    // Puts the worn items on the figure.
    void dressFigure();
};

} // namespace swish
