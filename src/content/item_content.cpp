// items.json: the item rows, the level and price tables and the characteristic records, with
// every index the item rules read checked against the tables.
#include "content/content_loader.hpp"
#include "content/row_reader.hpp"

#include <algorithm>
#include <set>

namespace swish {

namespace {

constexpr const char* kRarityNames[kItemRarityCount] = {"Common", "Rare", "Epic"};

ItemChRecord readCharacteristicRange(RowReader& c) {
    ItemChRecord ch;
    c.integer("type", ch.type, 0, kItemCharacteristicTypeCount - 1);
    c.integer("minValue", ch.minValue, 0);
    c.integer("maxValue", ch.maxValue, 0);
    if (c.fieldOk("minValue") && c.fieldOk("maxValue") && ch.maxValue < ch.minValue)
        c.fail("maxValue", "expected at least minValue " + std::to_string(ch.minValue));
    return ch;
}

ItemRecord readItem(RowReader& r) {
    ItemRecord item;
    r.text("id", item.id, Need::NonEmpty);
    r.integer("type", item.type, 0, kItemTypeCount - 1);
    r.integer("rarity", item.rarity, 0, kItemRarityCount - 1);
    r.text("icon", item.icon, Need::Optional);
    r.text("material", item.material, Need::Optional);
    r.text("texture", item.texture, Need::Optional);
    r.text("title", item.title, Need::NonEmpty);
    r.text("desc", item.desc, Need::Optional);
    r.integer("startLevel", item.startLevel, 0, {}, Need::Optional);
    r.integer("league", item.league, 1, {}, Need::Optional);
    r.integer("startCards", item.startCards, 0, {}, Need::Optional);
    r.boolean("startEquiped", item.startEquiped, Need::Optional);
    r.boolean("comingSoon", item.comingSoon, Need::Optional);
    r.boolean("neverLevelled", item.neverLevelled, Need::Optional);
    r.records("chs", item.chs, readCharacteristicRange);
    std::set<int> types;
    for (const ItemChRecord& ch : item.chs)
        if (!types.insert(ch.type).second)
            r.fail("chs", "expected each characteristic once, type " + std::to_string(ch.type) +
                              " is listed twice (the match reads only the first)");
    return item;
}

ItemCharacteristicRecord readCharacteristic(RowReader& r) {
    ItemCharacteristicRecord ch;
    r.integer("type", ch.type, 0, kItemCharacteristicTypeCount - 1);
    r.text("icon", ch.icon, Need::Optional);
    r.text("title", ch.title, Need::NonEmpty);
    r.integer("minValue", ch.minValue, 0);
    r.integer("maxValue", ch.maxValue, 0);
    if (r.fieldOk("minValue") && r.fieldOk("maxValue") && ch.maxValue <= ch.minValue)
        r.fail("maxValue", "expected more than minValue " + std::to_string(ch.minValue));
    return ch;
}

ItemsConfig readConfig(RowReader& r) {
    ItemsConfig config;
    r.intList("maxLevels", config.maxLevels, 1);
    r.intList("cardsForUpgrade", config.cardsForUpgrade, 1);
    r.records("coinsForUpgrade", config.coinsForUpgrade, [](RowReader& c) {
        CoinsForUpgrade prices;
        c.intList("coinsForLevel", prices.coinsForLevel, 0);
        return prices;
    });
    r.intList("gemsForBuy", config.gemsForBuy, 1);
    r.colorList("rarityColors", config.rarityColors, Need::Optional);
    if (r.fieldOk("rarityColors") && !config.rarityColors.empty() &&
        config.rarityColors.size() < kItemRarityCount)
        r.fail("rarityColors", "expected one colour per rarity (" +
                                   std::to_string(kItemRarityCount) + "), found " +
                                   std::to_string(config.rarityColors.size()));
    if (r.fieldOk("maxLevels") && config.maxLevels.size() < kItemRarityCount)
        r.fail("maxLevels", "expected one entry per rarity (" + std::to_string(kItemRarityCount) +
                                "), found " + std::to_string(config.maxLevels.size()));
    return config;
}

std::string count(std::size_t n) { return std::to_string(n); }

// The card needs and the coin prices are read at every level up to and including the highest
// maximum (the screens show the price at the top too); the prices and water's gem prices at
// every item league.
void checkTablesCoverItems(const ItemCatalogue& c, const std::string& file,
                           std::vector<ContentError>& errors) {
    const ItemsConfig& config = c.config;
    int topLevel = 0;
    int topLeague = 0;
    int topWaterLeague = 0;
    for (const ItemRecord& item : c.items) {
        topLevel = std::max(topLevel, maxLevelOf(item, config));
        topLeague = std::max(topLeague, item.league);
        if (item.type == ItemRecord::WaterType) topWaterLeague = std::max(topWaterLeague, item.league);
    }
    const std::size_t levels = static_cast<std::size_t>(topLevel) + 1;
    const std::string levelNote = " (one per level 0 to the highest maximum level " +
                                  std::to_string(topLevel) + ")";
    if (config.cardsForUpgrade.size() < levels)
        errors.push_back({file, -1, "config.cardsForUpgrade",
                          "expected " + count(levels) + " entries" + levelNote + ", found " +
                              count(config.cardsForUpgrade.size())});
    const std::size_t leagues = static_cast<std::size_t>(topLeague) + 1;
    if (config.coinsForUpgrade.size() < leagues)
        errors.push_back({file, -1, "config.coinsForUpgrade",
                          "expected " + count(leagues) + " entries (leagues 0 to " +
                              std::to_string(topLeague) + "), found " +
                              count(config.coinsForUpgrade.size())});
    for (std::size_t i = 0; i < config.coinsForUpgrade.size(); ++i) {
        const auto& prices = config.coinsForUpgrade[i].coinsForLevel;
        if (prices.size() < levels)
            errors.push_back({file, -1,
                              "config.coinsForUpgrade[" + count(i) + "].coinsForLevel",
                              "expected " + count(levels) + " entries" + levelNote + ", found " +
                                  count(prices.size())});
    }
    if (config.gemsForBuy.size() < static_cast<std::size_t>(topWaterLeague) + 1)
        errors.push_back({file, -1, "config.gemsForBuy",
                          "expected " + count(static_cast<std::size_t>(topWaterLeague) + 1) +
                              " entries (water leagues 0 to " + std::to_string(topWaterLeague) +
                              "), found " + count(config.gemsForBuy.size())});
}

void checkItemRows(const ItemCatalogue& c, const std::string& file,
                   std::vector<ContentError>& errors) {
    std::set<std::string> ids;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        const ItemRecord& item = c.items[i];
        const int row = static_cast<int>(i);
        if (!ids.insert(item.id).second)
            errors.push_back(
                {file, row, "id", "expected a unique id, \"" + item.id + "\" is used twice"});
        const int top = maxLevelOf(item, c.config);
        if (item.startLevel > top)
            errors.push_back({file, row, "startLevel",
                              "expected at most the maximum level " + std::to_string(top) +
                                  " of its rarity, found " + std::to_string(item.startLevel)});
        else if (item.startLevel == top && !item.chs.empty())
            errors.push_back({file, row, "chs",
                              "expected no characteristics on an item that starts at its "
                              "maximum level " + std::to_string(top) + " (they cannot grow)"});
    }
    for (const char* currency : {"Coins", "Gems"})
        if (!ids.count(currency))
            errors.push_back({file, -1, "id",
                              std::string("expected the currency item \"") + currency + "\""});
}

void checkCharacteristics(const ItemCatalogue& c, const std::string& file,
                          std::vector<ContentError>& errors) {
    std::set<int> types;
    for (std::size_t i = 0; i < c.characteristics.size(); ++i)
        if (!types.insert(c.characteristics[i].type).second)
            errors.push_back({file + " characteristics", static_cast<int>(i), "type",
                              "expected one record per type, " +
                                  std::to_string(c.characteristics[i].type) + " is used twice"});
    for (int type = 0; type < kItemCharacteristicTypeCount; ++type)
        if (!types.count(type))
            errors.push_back({file, -1, "characteristics",
                              "expected a record for characteristic type " +
                                  std::to_string(type)});
}

} // namespace

ItemCatalogue ContentLoader::parseItems(const std::string& text, std::vector<ContentError>& errors,
                                        const std::string& file) {
    ItemCatalogue c;
    const std::size_t before = errors.size();
    c.items = readTable<ItemRecord>(text, file, "items", errors, readItem);
    c.characteristics = readTable<ItemCharacteristicRecord>(text, file + " characteristics",
                                                            "characteristics", errors,
                                                            readCharacteristic);
    if (auto doc = parseJsonDocument(text, file, errors)) {
        auto config = doc->find("config");
        if (config == doc->end() || !config->is_object()) {
            errors.push_back({file, -1, "config", "expected the level and price tables"});
        } else {
            RowReader r(*config, file + " config", -1, errors);
            c.config = readConfig(r);
        }
    }
    if (errors.size() == before) {
        checkItemRows(c, file, errors);
        checkTablesCoverItems(c, file, errors);
        checkCharacteristics(c, file, errors);
    }
    if (errors.size() != before) c = ItemCatalogue{};
    return c;
}

void ContentLoader::checkItemCoverage(const ItemCatalogue& c, int leagueCount,
                                      std::vector<ContentError>& errors, const std::string& file) {
    for (std::size_t i = 0; i < c.items.size(); ++i)
        if (c.items[i].league > leagueCount)
            errors.push_back({file, static_cast<int>(i), "league",
                              "expected a league of 1 to " + std::to_string(leagueCount) +
                                  " (one per room), found " + std::to_string(c.items[i].league)});
    const std::size_t tables = static_cast<std::size_t>(leagueCount) + 1;
    if (c.config.coinsForUpgrade.size() < tables)
        errors.push_back({file, -1, "config.coinsForUpgrade",
                          "expected an entry for every league 0 to " + std::to_string(leagueCount) +
                              ", found " + count(c.config.coinsForUpgrade.size())});
    if (c.config.gemsForBuy.size() < tables)
        errors.push_back({file, -1, "config.gemsForBuy",
                          "expected an entry for every league 0 to " + std::to_string(leagueCount) +
                              ", found " + count(c.config.gemsForBuy.size())});
    for (int league = 1; league <= leagueCount; ++league)
        for (int rarity = 0; rarity < kItemRarityCount; ++rarity) {
            bool any = false;
            for (const ItemRecord& item : c.items)
                any = any || (item.rarity == rarity && dropsInLeague(item, c.config, league));
            if (!any)
                errors.push_back({file, -1, "rarity",
                                  "expected a " + std::string(kRarityNames[rarity]) +
                                      " item that chests of league " + std::to_string(league) +
                                      " can give, found none"});
        }
}

} // namespace swish
