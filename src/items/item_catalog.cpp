/*
 * Serves the authored item records and combines them with the player's saved state for each item.
 * The records are copied from the loaded content, while cards, level and equipped flag are read
 * from the preference store on every call, so no player state is cached here. An item without a
 * stored key shows its authored starting value.
 */
#include "items/item_catalog.hpp"
#include "items/item_links.hpp"

#include "content/content_loader.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/save_controller.hpp"

namespace swish {

// Copies the records again when the content generation has changed. That replaces the item list,
// so record pointers from find or balls must not be kept across a content reload.
ItemCatalog& ItemCatalog::shared() {
    static ItemCatalog catalog;
    static unsigned loadedGeneration = 0;
    ContentLoader::ensureLoaded();
    if (loadedGeneration != ContentLoader::generation()) {
        catalog.items_ = ContentLoader::content().items;
        loadedGeneration = ContentLoader::generation();
    }
    return catalog;
}

const ItemRecord* ItemCatalog::find(const std::string& id) const {
    for (const auto& item : items_)
        if (item.id == id) return &item;
    return nullptr;
}

std::vector<const ItemRecord*> ItemCatalog::balls() const {
    std::vector<const ItemRecord*> out;
    for (const auto& item : items_)
        if (item.type == BallType) out.push_back(&item);
    return out;
}

// The authored starting count applies until the first write. With startCards 3 and no key,
// addCardToBall reads 3 and stores 4.
int ItemCatalog::cardsCount(const ItemRecord& item) const {
    return PlayerPrefs::GetInt(cardsKey(item.id), item.startCards);
}

void ItemCatalog::setCardsCount(const ItemRecord& item, int cards) const {
    SaveController::save(cardsKey(item.id), cards);
}

int ItemCatalog::level(const ItemRecord& item) const {
    return PlayerPrefs::GetInt(levelKey(item.id), item.startLevel);
}

bool ItemCatalog::equiped(const ItemRecord& item) const {
    return PlayerPrefs::GetInt(equipedKey(item.id), item.startEquiped ? 1 : 0) != 0;
}

// Searches the balls alone, so the id of an item of another type returns false and stores nothing.
bool ItemCatalog::addCardToBall(const std::string& itemId) {
    for (const ItemRecord* ball : balls()) {
        if (ball->id != itemId) continue;
        setCardsCount(*ball, cardsCount(*ball) + 1);
        return true;
    }
    return false;
}

ItemLinks& itemLinks() {
    static ItemLinks links;
    return links;
}

} // namespace swish
