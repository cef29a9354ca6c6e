#include "items/item.hpp"

#include "economy/currency.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/save_controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace swish {

namespace {

int entryAt(const std::vector<int>& list, int index, int fallback) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return fallback;
    return list[static_cast<std::size_t>(index)];
}

// Rounds to the nearest integer with halves to even (the default rounding of the FPU).
int roundToInt(float x) { return static_cast<int>(std::nearbyint(x)); }

} // namespace

int cardPriceOfRarity(int rarity) {
    switch (rarity) {
    case 0: return 2;
    case 1: return 10;
    case 2: return 500;
    default: return 8;
    }
}

// ---- characteristic values --------------------------------------------------------------------

float ItemChValue::step() const {
    if (!item) return 0.0f;
    const int span = item->maxLevel() - item->startLevel();
    if (span <= 0) return 0.0f; // the catalogue check refuses characteristics on such an item
    return static_cast<float>(range.maxValue - range.minValue) / static_cast<float>(span);
}

int ItemChValue::valueAt(int level) const {
    if (!item || level == 0) return range.minValue;
    return roundToInt(step() * static_cast<float>(level - item->startLevel()) +
                      static_cast<float>(range.minValue));
}

int ItemChValue::value() const { return valueAt(item ? item->level() : 0); }

int ItemChValue::addingValue() const {
    if (!item) return 0;
    const float next = step() * static_cast<float>(item->level() - item->startLevel() + 1) +
                       static_cast<float>(range.minValue);
    return roundToInt(next) - value();
}

float ItemChValue::exactValueAt(int level) const {
    if (!item || level == 0) return static_cast<float>(range.minValue);
    return step() * static_cast<float>(level - item->startLevel()) +
           static_cast<float>(range.minValue);
}

int ItemChValue::shownDecimals() const {
    const float gain = step();
    if (gain <= 0.0f || gain >= 1.0f) return 0;
    return gain >= 0.1f ? 1 : 2;
}

float ItemChValue::shownValueAt(int level) const {
    return shownDecimals() == 0 ? static_cast<float>(valueAt(level)) : exactValueAt(level);
}

// ---- the player's state -----------------------------------------------------------------------

int Item::level() const {
    const int stored = PlayerPrefs::GetInt(levelKey(id()), record_->startLevel);
    return std::clamp(stored, 0, std::max(0, maxLevel()));
}

int Item::cardsCount() const {
    return std::max(0, PlayerPrefs::GetInt(cardsKey(id()), record_->startCards));
}

bool Item::equiped() const {
    return PlayerPrefs::GetInt(equipedKey(id()), record_->startEquiped ? 1 : 0) != 0;
}

bool Item::viewed() const { return PlayerPrefs::GetInt(viewedKey(id()), 0) != 0; }

void Item::setLevel(int level) const { SaveController::save(levelKey(id()), level); }
void Item::setCardsCount(int cards) const { SaveController::save(cardsKey(id()), cards); }
void Item::setEquiped(bool on) const { SaveController::save(equipedKey(id()), on ? 1 : 0); }
void Item::setViewed(bool on) const { SaveController::save(viewedKey(id()), on ? 1 : 0); }

// ---- derived values ---------------------------------------------------------------------------

int Item::maxLevel() const {
    return maxLevelOf(*record_, *config_);
}

int Item::maxCards() const { return entryAt(config_->cardsForUpgrade, level(), kUnavailable); }

int Item::upgradePrice() const {
    if (type() == ItemType::Water) return entryAt(config_->gemsForBuy, league(), kUnavailable);
    const auto& byLeague = config_->coinsForUpgrade;
    if (league() < 0 || static_cast<std::size_t>(league()) >= byLeague.size()) return kUnavailable;
    return entryAt(byLeague[static_cast<std::size_t>(league())].coinsForLevel, level(),
                   kUnavailable);
}

int Item::price() const { return cardPriceOfRarity(record_->rarity); }

bool Item::found() const {
    return record_->startEquiped || cardsCount() > 0 || level() > record_->startLevel;
}

bool Item::owned() const { return found() && (level() > 0 || type() == ItemType::Water); }

bool Item::isNew() const {
    return cardsCount() > 0 && !viewed() && !record_->startEquiped && found() &&
           type() != ItemType::Character && type() != ItemType::Currency;
}

bool Item::upgradeAvailable() const {
    return cardsCount() >= maxCards() && level() != maxLevel() && type() != ItemType::Currency &&
           type() != ItemType::Water;
}

bool Item::changeAvailable() const {
    return type() == ItemType::Water || cardsCount() >= maxCards();
}

bool Item::upgradeAvailableWithPrice() const {
    if (type() == ItemType::Water) return Currencies::amount(Balance::Gems) >= upgradePrice();
    return cardsCount() >= maxCards() && Currencies::amount(Balance::Cash) >= upgradePrice();
}

bool Item::dropsInLeague(int chestLeague) const {
    return swish::dropsInLeague(*record_, *config_, chestLeague);
}

std::vector<ItemChValue> Item::chs() const {
    std::vector<ItemChValue> out;
    out.reserve(record_->chs.size());
    for (const ItemChRecord& ch : record_->chs) out.push_back({ch, this});
    return out;
}

} // namespace swish
