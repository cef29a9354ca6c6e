#include "gear.hpp"

#include "content/content_loader.hpp"
#include "items/item_links.hpp"
#include "items/item_list.hpp"
#include "items/items_controller.hpp"

#include <array>

namespace swish::sim {
namespace {

constexpr std::array<ItemType, 6> kWearableTypes = {ItemType::Ball,     ItemType::Shirt,
                                                    ItemType::Shorts,   ItemType::Sneakers,
                                                    ItemType::Hat,      ItemType::Accessory};

int totalAtMaxLevel(const Item& item) {
    int total = 0;
    for (const ItemChValue& ch : item.chs()) total += ch.valueAt(item.maxLevel());
    return total;
}

int gearLeague(const GearSet& set) {
    return set.kind == GearSet::Kind::BestOfAll ? leagueCount() : set.league;
}

// Every worn piece, also one that gives nothing (the empty hat): "none" wears nothing at all.
void takeEverythingOff() {
    for (ItemType type : kWearableTypes)
        for (const Item* item : ItemsController::items().ofType(type))
            if (item->equiped()) item->setEquiped(false);
}

void wearBestUpTo(int league) {
    for (const Item* item : bestGearUpTo(ItemsController::items(), league)) {
        item->setLevel(item->maxLevel());
        ItemsController::equipItem(*item);
    }
}

} // namespace

int leagueCount() {
    return static_cast<int>(ContentLoader::content().leagues.leagues.size());
}

std::string gearProblem(const GearSet& set) {
    if (set.kind != GearSet::Kind::BestUpTo || set.league <= leagueCount()) return "";
    return "--gear " + set.name() + ": the content has leagues 1 to " +
           std::to_string(leagueCount());
}

std::vector<const Item*> bestGearUpTo(const ItemList& items, int league) {
    std::vector<const Item*> out;
    for (ItemType type : kWearableTypes) {
        const Item* best = nullptr;
        for (const Item* item : items.ofType(type))
            if (item->dropsInLeague(league) &&
                (!best || totalAtMaxLevel(*item) > totalAtMaxLevel(*best)))
                best = item;
        if (best) out.push_back(best);
    }
    return out;
}

void wearGear(const GearSet& set) {
    switch (set.kind) {
    case GearSet::Kind::None: takeEverythingOff(); break;
    case GearSet::Kind::Start: break; // a fresh install wears it already
    case GearSet::Kind::BestUpTo:
    case GearSet::Kind::BestOfAll: wearBestUpTo(gearLeague(set)); break;
    }
}

std::string wornGearSummary() {
    const ItemList& items = ItemsController::items();
    std::string text;
    for (ItemType type : kWearableTypes)
        if (const Item* item = items.equipped(type))
            text += item->id() + " L" + std::to_string(item->level()) + ", ";
    if (text.empty()) text = "nothing, ";
    static constexpr const char* kNames[] = {"Precision", "Accuracy", "RangedAcc", "Deviation",
                                             "Speed"};
    text += "totals";
    for (int type = 0; type < kItemCharacteristicTypeCount; ++type)
        text += std::string(" ") + kNames[type] + " " +
                std::to_string(static_cast<int>(itemLinks().characteristicTotal(type)));
    return text;
}

} // namespace swish::sim
