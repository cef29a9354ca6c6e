#pragma once
#include <string>
#include <vector>

namespace swish {

// One characteristic range of an item: `type` 0 precision, 1 accuracy, 2 ranged accuracy,
// 3 deviation, 4 speed; the value runs from minValue at the start level to maxValue at the top.
struct ItemChRecord {
    int type = 0;
    int minValue = 0;
    int maxValue = 0;
};

// The authored record of one item. `type`: 0 ball, 1 shirt, 2 shorts, 3 sneakers, 4 hat,
// 5 accessory, 6 water, 7 character, 8 currency. `rarity`: 0 common, 1 rare, 2 epic.
struct ItemRecord {
    std::string id;
    int type = 0;
    int rarity = 0;
    std::string icon;     // sprite name
    std::string material; // material name
    std::string texture;  // texture name
    std::string title;
    std::string desc;
    int startLevel = 1;
    int league = 1;
    int startCards = 0;
    bool startEquiped = false;
    bool comingSoon = false;
    std::vector<ItemChRecord> chs;
};

// What the profile's legacy migration needs from the inventory.
class BallItemLookup {
public:
    virtual ~BallItemLookup() = default;
    // False while the ball items are not known (content missing): the migration then waits.
    virtual bool available() const = 0;
    // Gives the ball item `itemId` one more card; false (and nothing changes) when there is no
    // ball item of that id.
    virtual bool addCardToBall(const std::string& itemId) = 0;
};

// The authored item records with the player's per-item state read from and written to the
// preference store. A stand-in for the inventory until it exists; the key names are the
// inventory's.
class ItemCatalog : public BallItemLookup {
public:
    ItemCatalog() = default;
    explicit ItemCatalog(std::vector<ItemRecord> items) : items_(std::move(items)) {}

    // The catalogue of the loaded content.
    static ItemCatalog& shared();

    static constexpr int BallType = 0;
    static constexpr int WaterType = 6;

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
