#pragma once
#include "items/item_list.hpp"
#include "platform/core/component.hpp"
#include "platform/core/scene_instance.hpp"

#include <array>
#include <string>

namespace swish {

// What a level-up did; anything but Done changed nothing.
enum class LevelUpResult { Done, AtMaxLevel, NotLevelled, TooFewCards, TooFewCoins };

// The inventory: the rules for gaining cards, levelling up, buying water, equipping and the
// "viewed" marks, applied to the items of `items()`. The rules are usable without the component;
// the component is the menu's long-lived holder, which on waking records the gear total for the
// leagues and puts the starting drink back on when the worn one is used up.
class ItemsController : public Component, public SceneInstance<ItemsController> {
public:
    static constexpr std::array<const char*, 4> rarityTitles = {"COMMON", "RARE", "EPIC",
                                                                "LEGENDARY"};
    static constexpr std::array<const char*, 8> typeNames = {
        "BALLS", "SHIRTS", "SHORTS", "SNEAKERS", "HATS", "ACCESSORIES", "WATER", "CHARACTERS"};
    static constexpr int kDrinksPerPurchase = 10;
    static constexpr const char* kMaxEquippedKey = "MAX_CHS_EQUIPPED";

    // The items every rule acts on: the loaded catalogue's.
    static ItemList& items() { return ItemList::shared(); }

    void awake() override;
    void onEnable() override;

    // Credits cards (drinks for water). "Coins" and "Gems" also raise the balance they stand
    // for, reported with "From" = `from`. Sends "ItemAdd". False for a count below 1.
    static bool addCards(const Item& item, int cards, const std::string& from = "Chest");
    // One level for the coin price of the current level and its card need; the cards above the
    // need stay. The coins, cards and level reach the disk in one commit.
    static LevelUpResult levelUpItem(const Item& item);
    // Ten drinks for the gem price of the water's league. The starting drink is never spent, so
    // it is not sold either. False (nothing spent) when refused.
    static bool buyWater(const Item& item);
    // Wears an owned item and takes off the other item of its type. Sends "ItemEquip" and lets
    // the leagues relieve difficulty for a new best gear total.
    static bool equipItem(const Item& item);
    // The player has looked at the item: it no longer counts as new. True when that changed.
    static bool markViewed(const Item& item);
    // The menu's items badge: the new items, or when there are none the items that can level.
    static int badgeCount();
    static int newItemsCount();
    static int upgradableItemsCount();

    // The legacy ball screen's bridge: a ball bought or unlocked there gives its "Ball_<id>"
    // item a card and wears it. False when there is no such ball item.
    static bool grantBall(int legacyBallId);
    // The ball item of a legacy ball is the player's (a ball's coin price plays no part).
    static bool ownsBall(int legacyBallId);

    // "MAX_CHS_EQUIPPED" starts from the gear total the first time the inventory runs.
    static void recordGearTotal();
    // When the worn drink is used up (or none is worn) the starting drink is worn.
    static void ensureWaterEquipped();
};

} // namespace swish
