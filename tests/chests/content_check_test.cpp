// The chest table's checks: each broken table is named with file, row and field.
#include "content/content_loader.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace swish {
namespace {

using nlohmann::json;

json boxRow(int id, int league, const char* rarity, const char* type) {
    return {{"id", id},         {"League", league}, {"Rarity", rarity},     {"Type", type},
            {"Time", 60},       {"Gold", 10},       {"GoldDelta", 2},       {"Cards", 6},
            {"GemsChance", 10}, {"Gems", 2},        {"GemsDelta", 1},       {"Rare", 1},
            {"Epic", 0},        {"RareChance", 10}, {"EpicChance", 5},      {"Price", 20}};
}

// A table for one league that has every row the game asks for.
json completeTable() {
    json rows = json::array({boxRow(0, 1, "Common", "Tutorial"), boxRow(1, 1, "Common", "Tutorial"),
                             boxRow(2, 1, "Common", "Tutorial"), boxRow(3, 1, "Rare", "Tutorial")});
    int id = 10;
    for (const char* r : {"Common", "Rare", "Epic", "Giant", "Legendary"})
        rows.push_back(boxRow(id++, 1, r, "Leagues"));
    for (const char* r : {"Free", "Goal"}) rows.push_back(boxRow(id++, 1, r, "Menu"));
    for (const char* r : {"Super", "Mega", "AllStars"}) rows.push_back(boxRow(id++, 1, r, "Bank"));
    return {{"lootboxes", rows}};
}

ItemCatalogue catalogueWith(std::vector<int> rarities) {
    ItemCatalogue c;
    c.config.maxLevels = {9, 8, 7};
    for (int r : rarities) {
        ItemRecord item;
        item.id = "Shirt_" + std::to_string(c.items.size());
        item.type = 1;
        item.rarity = r;
        c.items.push_back(item);
    }
    return c;
}

std::vector<ContentError> check(const json& doc, const ItemCatalogue& items) {
    std::vector<ContentError> errors;
    const LootboxTable table = ContentLoader::parseLootboxes(doc.dump(), errors);
    if (errors.empty()) ContentLoader::checkLootboxes(table, items, 1, errors);
    return errors;
}

TEST(LootboxContent, ACompleteTableWithItemsOfEveryRarityPasses) {
    EXPECT_TRUE(check(completeTable(), catalogueWith({0, 1, 2})).empty());
}

TEST(LootboxContent, EachBrokenTableIsNamedWithRowAndField) {
    const struct {
        const char* what;
        std::function<void(json&)> breakIt;
        std::vector<int> itemRarities;
        int row;
        const char* field;
        const char* says;
    } cases[] = {
        {"a league without its elite row",
         [](json& d) { d["lootboxes"].erase(7); }, {0, 1, 2}, -1, "lootboxes", "Giant"},
        {"a league without its goal row",
         [](json& d) { d["lootboxes"].erase(10); }, {0, 1, 2}, -1, "lootboxes", "Goal"},
        {"fewer cards than the guaranteed ones",
         [](json& d) { d["lootboxes"][5]["Cards"] = 1; d["lootboxes"][5]["Epic"] = 1; },
         {0, 1, 2}, 5, "Cards", "Rare + Epic"},
        {"a coin spread above its base",
         [](json& d) { d["lootboxes"][6]["GoldDelta"] = 11; }, {0, 1, 2}, 6, "GoldDelta",
         "at most Gold"},
        {"a gem spread above its base",
         [](json& d) { d["lootboxes"][6]["GemsDelta"] = 3; }, {0, 1, 2}, 6, "GemsDelta",
         "at most Gems"},
        {"an unknown rarity name",
         [](json& d) { d["lootboxes"][4]["Rarity"] = "Huge"; }, {0, 1, 2}, 4, "Rarity", "Huge"},
        {"a chance above 100",
         [](json& d) { d["lootboxes"][4]["EpicChance"] = 120; }, {0, 1, 2}, 4, "EpicChance", ""},
        {"ids out of order",
         [](json& d) { d["lootboxes"][5]["id"] = 1; }, {0, 1, 2}, 5, "id", "rising"},
        {"the first won rare chest is not rare",
         [](json& d) { d["lootboxes"][3]["Rarity"] = "Common"; }, {0, 1, 2}, 3, "Rarity", "Rare"},
        {"no epic item for the epic cards", [](json&) {}, {0, 1}, 0, "EpicChance", "Epic item"},
        {"no rare item for the guaranteed rares", [](json&) {}, {0, 2}, 0, "Rare", "Rare item"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = completeTable();
        c.breakIt(doc);
        const auto errors = check(doc, catalogueWith(c.itemRarities));
        ASSERT_FALSE(errors.empty());
        const ContentError& e = errors[0];
        EXPECT_EQ(e.file, "lootboxes.json");
        EXPECT_EQ(e.row, c.row);
        EXPECT_EQ(e.field, c.field);
        EXPECT_NE(e.message.find(c.says), std::string::npos) << e.toString();
    }
}

TEST(LootboxContent, TheShippedTableHasEveryRowForTwelveLeagues) {
    std::vector<ContentError> errors;
    const GameContent content = ContentLoader::loadFrom(ContentLoader::contentDir(), errors);
    for (const auto& e : errors) ADD_FAILURE() << e.toString();
    EXPECT_EQ(content.lootboxes.rows.size(), 4u + 12u * 10u);
}

} // namespace
} // namespace swish
