#include "items/items_controller.hpp"

#include "economy/currency.hpp"
#include "items/item_links.hpp"
#include "items/water_drinks.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/save_controller.hpp"
#include "records/cohort_rules.hpp"
#include "services/fb_manager.hpp"

#include <climits>

namespace swish {

ItemLinks& itemLinks() {
    static ItemLinks links;
    return links;
}

namespace {

int saturatedSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

// Puts the item on and takes every other item of its type off, as one commit.
void wear(const Item& item) {
    PrefsBatch batch;
    for (const Item* other : ItemsController::items().ofType(item.type()))
        if (other != &item && other->equiped()) other->setEquiped(false);
    item.setEquiped(true);
    batch.commit();
}

} // namespace

void ItemsController::awake() {
    ItemsController* older = instance();
    if (older && older != this) GameObject::destroy(older->gameObject());
    claimInstance();
    Engine::get().dontDestroyOnLoad(gameObject());
    items().setShirtCohort(alternativeShirt(PlayerPrefs::GetInt(cohort_keys::characterShirt, 0)));
    recordGearTotal();
}

void ItemsController::onEnable() { ensureWaterEquipped(); }

bool ItemsController::addCards(const Item& item, int cards, const std::string& from) {
    if (cards < 1) return false;
    Log::info("addCards: {}", item.title());
    Balance balance;
    if (item.type() == ItemType::Currency && balanceOfItemId(item.id(), balance))
        Currencies::add(balance, cards, from);
    FBManager::SendEvent("ItemAdd", {{"Id", item.id()}, {"Count", cards}});
    item.setCardsCount(saturatedSum(item.cardsCount(), cards));
    itemLinks().badgeChanged();
    return true;
}

LevelUpResult ItemsController::levelUpItem(const Item& item) {
    if (item.type() == ItemType::Water || item.type() == ItemType::Currency)
        return LevelUpResult::NotLevelled;
    const int level = item.level();
    if (level >= item.maxLevel()) return LevelUpResult::AtMaxLevel;
    const int need = item.maxCards();
    const int cards = item.cardsCount();
    if (cards < need) return LevelUpResult::TooFewCards;
    const int price = item.upgradePrice();
    if (Currencies::amount(Balance::Cash) < price) return LevelUpResult::TooFewCoins;
    {
        // A kill part-way must neither take the coins without the level nor the reverse.
        PrefsBatch batch;
        if (price > 0) Currencies::spendCash(price, "ItemLevelUp");
        item.setCardsCount(cards - need);
        item.setLevel(level + 1);
        batch.commit();
    }
    FBManager::SendEvent("ItemLevelUp", {{"Id", item.id()}, {"Level", level + 1}});
    itemLinks().badgeChanged();
    itemLinks().gearChanged();
    return LevelUpResult::Done;
}

bool ItemsController::buyWater(const Item& item) {
    if (item.type() != ItemType::Water || item.startEquiped()) return false;
    const int price = item.upgradePrice();
    if (price <= 0 || price == Item::kUnavailable) return false;
    {
        PrefsBatch batch;
        if (!Currencies::spendGems(price, "BuyWater")) return false;
        item.setCardsCount(saturatedSum(item.cardsCount(), kDrinksPerPurchase));
        batch.commit();
    }
    FBManager::SendEvent("ItemAdd", {{"Id", item.id()}, {"Count", kDrinksPerPurchase}});
    return true;
}

bool ItemsController::equipItem(const Item& item) {
    if (item.type() == ItemType::Currency || !item.owned()) return false;
    wear(item);
    FBManager::SendEvent("ItemEquip", {{"Id", item.id()}});
    itemLinks().gearChanged();
    return true;
}

bool ItemsController::markViewed(const Item& item) {
    if (item.viewed()) return false;
    item.setViewed(true);
    itemLinks().badgeChanged();
    return true;
}

int ItemsController::newItemsCount() {
    int n = 0;
    for (const Item& item : items().items()) n += item.isNew() ? 1 : 0;
    return n;
}

int ItemsController::upgradableItemsCount() {
    int n = 0;
    for (const Item& item : items().items()) n += item.upgradeAvailable() ? 1 : 0;
    return n;
}

int ItemsController::badgeCount() {
    const int fresh = newItemsCount();
    return fresh > 0 ? fresh : upgradableItemsCount();
}

bool ItemsController::grantBall(int legacyBallId) {
    const Item* ball = items().find("Ball_" + std::to_string(legacyBallId));
    if (!ball || ball->type() != ItemType::Ball) return false;
    addCards(*ball, 1, "Ball");
    return equipItem(*ball);
}

bool ItemsController::ownsBall(int legacyBallId) {
    const Item* ball = items().find("Ball_" + std::to_string(legacyBallId));
    return ball && ball->type() == ItemType::Ball && ball->owned();
}

void ItemsController::recordGearTotal() {
    if (PlayerPrefs::GetInt(kMaxEquippedKey, -1) != -1) return;
    SaveController::save(kMaxEquippedKey, items().getTotalValue());
}

void ItemsController::ensureWaterEquipped() { WaterDrinks(items()).ensureEquipped(); }

} // namespace swish
