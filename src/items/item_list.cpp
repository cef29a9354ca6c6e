#include "items/item_list.hpp"

#include "content/content_loader.hpp"

#include <algorithm>
#include <utility>

namespace swish {

namespace {

// Where an item stands in the list: by type, and "Coins" before "Gems" among the currencies.
int orderOf(const ItemRecord& item) {
    const int currencyRank = item.id == "Coins" ? 0 : item.id == "Gems" ? 1 : 2;
    return item.type * 3 + (item.type == static_cast<int>(ItemType::Currency) ? currencyRank : 0);
}

} // namespace

ItemList::ItemList() : data_(std::make_unique<ItemCatalogue>()) {}

ItemList::ItemList(ItemCatalogue catalogue)
    : data_(std::make_unique<ItemCatalogue>(std::move(catalogue))) {
    build();
}

void ItemList::build() {
    std::stable_sort(data_->items.begin(), data_->items.end(),
                     [](const ItemRecord& a, const ItemRecord& b) { return orderOf(a) < orderOf(b); });
    items_.clear();
    items_.reserve(data_->items.size());
    for (const ItemRecord& record : data_->items) items_.emplace_back(record, data_->config);
}

void ItemList::setShirtCohort(bool alternative) {
    if (alternative == alternativeShirt_) return;
    alternativeShirt_ = alternative;
    auto record = [this](const char* id) -> ItemRecord* {
        for (ItemRecord& r : data_->items)
            if (r.id == id) return &r;
        return nullptr;
    };
    const std::pair<const char*, const char*> pairs[] = {
        {"Shirt_0", "Shirt_1"}, {"Shorts_0", "Shorts_2"}, {"Sneakers_0", "Sneakers_2"}};
    for (const auto& [first, second] : pairs) {
        ItemRecord* a = record(first);
        ItemRecord* b = record(second);
        if (!a || !b) continue;
        std::swap(a->icon, b->icon);
        std::swap(a->texture, b->texture);
        std::swap(a->title, b->title);
    }
}

ItemList& ItemList::shared() {
    static ItemList list;
    static unsigned loadedGeneration = 0;
    ContentLoader::ensureLoaded();
    if (loadedGeneration != ContentLoader::generation()) {
        const GameContent& c = ContentLoader::content();
        *list.data_ = ItemCatalogue{c.items, c.itemsConfig, c.itemCharacteristics};
        list.build();
        loadedGeneration = ContentLoader::generation();
    }
    return list;
}

const ItemCharacteristicRecord* ItemList::characteristic(ItemCharacteristicType type) const {
    for (const auto& ch : data_->characteristics)
        if (ch.type == static_cast<int>(type)) return &ch;
    return nullptr;
}

const Item* ItemList::find(const std::string& id) const {
    for (const Item& item : items_)
        if (item.id() == id) return &item;
    return nullptr;
}

std::vector<const Item*> ItemList::ofType(ItemType type) const {
    std::vector<const Item*> out;
    for (const Item& item : items_)
        if (item.type() == type) out.push_back(&item);
    return out;
}

const Item* ItemList::equipped(ItemType type) const {
    for (const Item& item : items_)
        if (item.type() == type && item.equiped()) return &item;
    return nullptr;
}

int ItemList::getTotalValue() const {
    int total = 0;
    for (const Item& item : items_) {
        if (!item.equiped()) continue;
        for (const ItemChValue& ch : item.chs()) total += ch.value();
    }
    return total;
}

int ItemList::getTotalValue(ItemCharacteristicType type) const {
    int total = 0;
    for (const Item& item : items_) {
        if (!item.equiped()) continue;
        for (const ItemChValue& ch : item.chs())
            if (ch.type() == type) {
                total += ch.value();
                break;
            }
    }
    return total;
}

bool ItemList::addCardToBall(const std::string& itemId) {
    const Item* item = find(itemId);
    if (!item || item->type() != ItemType::Ball) return false;
    item->setCardsCount(item->cardsCount() + 1);
    return true;
}

} // namespace swish
