#pragma once
// One item of the catalogue with the player's state of it. The state lives in the preference
// store under "ITEM_<id>_LEVEL", "_CARDS", "_EQUIPED" and "_VIEWED" and is read on every access,
// so two views of one item never disagree.
#include "records/item_record.hpp"

#include <string>
#include <vector>

namespace swish {

class Item;

// One characteristic of one item at the item's current level.
struct ItemChValue {
    ItemChRecord range;
    const Item* item = nullptr;

    ItemCharacteristicType type() const { return static_cast<ItemCharacteristicType>(range.type); }
    // The gain per level; 0 when the item cannot grow (start level = maximum level).
    float step() const;
    // minValue at level 0; otherwise the straight line from minValue at the start level to
    // maxValue at the maximum, rounded half to even.
    int value() const;
    int valueAt(int level) const;
    // What the next level adds.
    int addingValue() const;
    // The point on the straight line at `level` before rounding (minValue at level 0).
    float exactValueAt(int level) const;
    // The decimals the screens show the value with so that every level visibly changes it: none
    // when a level adds at least one (the whole numbers are the values the match reads), else
    // one, or two for a gain below a tenth.
    int shownDecimals() const;
    // The value at `level` as the screens show it: the whole value, or the exact one when it is
    // shown with decimals.
    float shownValueAt(int level) const;
};

class Item {
public:
    // A price or card need that the tables do not give: nothing can be paid for it.
    static constexpr int kUnavailable = 1 << 30;

    Item(const ItemRecord& record, const ItemsConfig& config) : record_(&record), config_(&config) {}

    static std::string levelKey(const std::string& id) { return "ITEM_" + id + "_LEVEL"; }
    static std::string cardsKey(const std::string& id) { return "ITEM_" + id + "_CARDS"; }
    static std::string equipedKey(const std::string& id) { return "ITEM_" + id + "_EQUIPED"; }
    static std::string viewedKey(const std::string& id) { return "ITEM_" + id + "_VIEWED"; }

    const ItemRecord& record() const { return *record_; }
    const std::string& id() const { return record_->id; }
    ItemType type() const { return static_cast<ItemType>(record_->type); }
    ItemRarity rarity() const { return static_cast<ItemRarity>(record_->rarity); }
    int league() const { return record_->league; }
    int startLevel() const { return record_->startLevel; }
    bool startEquiped() const { return record_->startEquiped; }
    bool comingSoon() const { return record_->comingSoon; }
    const std::string& title() const { return record_->title; }

    // The player's state. A stored level outside 0..maxLevel (a hostile or restored save) reads
    // as the nearest bound; a negative card count reads as 0.
    int level() const;
    int cardsCount() const;
    bool equiped() const;
    bool viewed() const;
    void setLevel(int level) const;
    void setCardsCount(int cards) const;
    void setEquiped(bool on) const;
    void setViewed(bool on) const;

    int maxLevel() const;
    // Cards needed for the next level.
    int maxCards() const;
    // Water: gems for ten drinks. Others: coins for the next level.
    int upgradePrice() const;
    // The daily deal's gem price of one card.
    int price() const;

    // The player has come by the item: it is worn from the start, holds cards, or has been
    // raised above its start level (an item unlocked from level 0 with its only card has no
    // cards left but is found).
    bool found() const;
    bool notFound() const { return !found(); }
    bool locked() const { return notFound(); }
    // Found and past its unlock: it can be worn.
    bool owned() const;
    bool isNew() const;
    bool atMaxLevel() const { return level() >= maxLevel(); }
    // Its level can move at all: false for the empty choice of a slot.
    bool canGrow() const { return maxLevel() > startLevel(); }
    bool upgradeAvailable() const;
    bool changeAvailable() const;
    // The player holds what the next step costs: gems for water; cards and coins for the rest.
    bool upgradeAvailableWithPrice() const;
    // Chests of `league` can give cards of it.
    bool dropsInLeague(int league) const;

    std::vector<ItemChValue> chs() const;

private:
    const ItemRecord* record_;
    const ItemsConfig* config_;
};

// The rule behind the daily deal's price, by rarity number: 2, 10, 500, else 8.
int cardPriceOfRarity(int rarity);

} // namespace swish
