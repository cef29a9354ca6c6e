#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace swish {

class AllItemsPanel;
class Item;
class ItemsPanel;

// The items page's two screens and the way between them: the page opens on the all-items
// screen; a tap on one of its cards slides in the items of that type, and BACK (or the back
// key) slides back to the all-items screen, drawn again with whatever was changed.
class ItemScreens : public Component {
public:
    static constexpr float kSlideSeconds = 0.2f;

    Ref<AllItemsPanel> allItemsPanel;
    Ref<ItemsPanel> itemsPanel;

    void onEnable() override;
    void showItemsPanel(int itemType, const Item* select);
    void showAllItemsPanel(bool sound);
};

} // namespace swish
