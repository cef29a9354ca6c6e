#pragma once
#include "items/item.hpp"
#include "profile/ball_item_lookup.hpp"
#include "records/item_record.hpp"

#include <memory>
#include <string>
#include <vector>

namespace swish {

// Every item of the catalogue in the inventory's order: balls, shirts, shorts, sneakers, hats,
// accessories, water, characters (each in its authored order), then "Coins", then "Gems". The
// chest roll walks this order and the screens show one type in it.
class ItemList : public BallItemLookup {
public:
    ItemList();
    explicit ItemList(ItemCatalogue catalogue);
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    // The list of the loaded content, renewed when the content is loaded again.
    static ItemList& shared();

    const std::vector<Item>& items() const { return items_; }
    const ItemsConfig& config() const { return data_->config; }
    const std::vector<ItemCharacteristicRecord>& characteristics() const {
        return data_->characteristics;
    }
    const ItemCharacteristicRecord* characteristic(ItemCharacteristicType type) const;

    const Item* find(const std::string& id) const;
    std::vector<const Item*> ofType(ItemType type) const;
    std::vector<const Item*> balls() const { return ofType(ItemType::Ball); }
    std::vector<const Item*> waters() const { return ofType(ItemType::Water); }
    // The first equipped item of the type, or nothing.
    const Item* equipped(ItemType type) const;

    // The sum of every characteristic value of every equipped item.
    int getTotalValue() const;
    // Over the equipped items, the value of each one's first characteristic of `type`.
    int getTotalValue(ItemCharacteristicType type) const;

    // The alternative-shirt cohort starts in the outfit others see under the second id of each
    // pair: Shirt_0/Shirt_1, Shorts_0/Shorts_2 and Sneakers_0/Sneakers_2 trade their pictures,
    // textures and titles (ids, stats and the player's state stay with the ids). Setting the
    // state it is already in changes nothing.
    void setShirtCohort(bool alternative);

    // The legacy migration's view.
    bool available() const override { return !balls().empty(); }
    bool addCardToBall(const std::string& itemId) override;

private:
    void build();

    std::unique_ptr<ItemCatalogue> data_; // held apart so the items' links stay put
    std::vector<Item> items_;
    bool alternativeShirt_ = false;
};

// The totals of the equipped gear that the match and the leagues read.
struct ItemCharacteristic {
    static int getTotalValue() { return ItemList::shared().getTotalValue(); }
    static int getTotalValue(ItemCharacteristicType type) {
        return ItemList::shared().getTotalValue(type);
    }
};

} // namespace swish
