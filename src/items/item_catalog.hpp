#pragma once
#include "profile/ball_item_lookup.hpp"
#include "records/item_record.hpp"

#include <string>
#include <vector>

namespace swish {

// The authored item records with the player's per-item state read from and written to the
// preference store. A stand-in for the inventory until it exists; the key names are the
// inventory's.
class ItemCatalog : public BallItemLookup {
public:
    ItemCatalog() = default;
    explicit ItemCatalog(std::vector<ItemRecord> items) : items_(std::move(items)) {}

    // The catalogue of the loaded content.
    static ItemCatalog& shared();

    static constexpr int BallType = ItemRecord::BallType;
    static constexpr int WaterType = ItemRecord::WaterType;

    static std::string levelKey(const std::string& id) { return "ITEM_" + id + "_LEVEL"; }
    static std::string cardsKey(const std::string& id) { return "ITEM_" + id + "_CARDS"; }
    static std::string equipedKey(const std::string& id) { return "ITEM_" + id + "_EQUIPED"; }
    static std::string viewedKey(const std::string& id) { return "ITEM_" + id + "_VIEWED"; }

    const std::vector<ItemRecord>& items() const { return items_; }
    void setItems(std::vector<ItemRecord> items) { items_ = std::move(items); }
    const ItemRecord* find(const std::string& id) const;
    std::vector<const ItemRecord*> balls() const;

    int cardsCount(const ItemRecord& item) const;
    void setCardsCount(const ItemRecord& item, int cards) const;
    int level(const ItemRecord& item) const;
    bool equiped(const ItemRecord& item) const;

    bool available() const override { return !balls().empty(); }
    bool addCardToBall(const std::string& itemId) override;

private:
    std::vector<ItemRecord> items_;
};

} // namespace swish
