#include "menu/all_items_panel.hpp"

#include "items/items_controller.hpp"
#include "menu/item_characteristic_ui.hpp"
#include "menu/item_screen_names.hpp"
#include "menu/item_ui.hpp"
#include "menu/player_figure.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace swish {

void AllItemsPanel::onEnable() { updateView(); }

void AllItemsPanel::updateView() {
    const ItemList& items = ItemsController::items();
    for (std::size_t t = 0; t < itemsContent.size(); ++t) {
        ItemUI* card = itemsContent[t].get();
        if (!card) continue;
        card->place = ItemUI::Place::AllItems;
        card->type = static_cast<ItemType>(t);
        const Item* worn = items.equipped(card->type);
        card->show(worn ? worn->id() : std::string());
        card->onClick = [this, self = ref<AllItemsPanel>(), t] {
            if (!self.get() || !openType) return;
            openType(int(t), ItemsController::items().equipped(static_cast<ItemType>(t)));
        };
    }
    for (const Ref<ItemCharacteristicUI>& row : chsContent)
        if (ItemCharacteristicUI* r = row.get()) r->showTotal();
    if (Text* total = allValuesText.get())
        total->text = item_screen::totalPrefix + std::to_string(items.getTotalValue());
    dressFigure();
}

void AllItemsPanel::dressFigure() {
    PlayerFigure* shown = figure.get();
    if (!shown) return;
    for (const PlayerFigure::Slot& slot : PlayerFigure::slots) {
        const Item* worn = ItemsController::items().equipped(static_cast<ItemType>(slot.itemType));
        shown->wear(slot.itemType, worn ? worn->id() : std::string());
    }
}

} // namespace swish
