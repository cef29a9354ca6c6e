// The catalogue check on broken copies of the shipped items.json: each problem is named with
// file, row and field, and a broken catalogue is not used.
#include "content/content_loader.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace swish::test {
namespace {

using nlohmann::ordered_json;

ordered_json shippedItems() {
    std::ifstream in(ContentLoader::contentDir() / "items.json");
    return ordered_json::parse(in);
}

int rowOf(const ordered_json& doc, const std::string& id) {
    for (std::size_t i = 0; i < doc["items"].size(); ++i)
        if (doc["items"][i]["id"] == id) return static_cast<int>(i);
    ADD_FAILURE() << "no item " << id;
    return 0;
}

std::string joined(const std::vector<ContentError>& errors) {
    std::string out;
    for (const auto& e : errors) out += e.toString() + "\n";
    return out;
}

constexpr int kLeagues = 12;

TEST(ItemContentTest, TheShippedCatalogueCoversEveryLeagueAndLevel) {
    std::vector<ContentError> errors;
    const ItemCatalogue c = ContentLoader::parseItems(shippedItems().dump(), errors);
    ContentLoader::checkItemCoverage(c, kLeagues, errors);
    EXPECT_TRUE(errors.empty()) << joined(errors);
    for (const char* id : {"Shirt_1", "Shorts_1", "Shorts_2", "Sneakers_2", "Water_3", "Hat_0",
                           "Water_0", "Coins", "Gems"}) {
        bool found = false;
        for (const ItemRecord& item : c.items) found = found || item.id == id;
        EXPECT_TRUE(found) << id;
    }
    for (const ItemRecord& item : c.items)
        if (item.type != ItemRecord::BallType) {
            EXPECT_EQ(item.icon, "Icon_" + item.id);
        }
}

TEST(ItemContentTest, EachProblemNamesFileRowAndField) {
    const struct {
        const char* what;
        std::function<void(ordered_json&)> breakIt;
        std::function<int(const ordered_json&)> row; // -1: the file as a whole
        const char* field;
        const char* expected;
    } cases[] = {
        {"duplicate id",
         [](auto& d) { d["items"][rowOf(d, "Hat_1")]["id"] = "Shirt_1"; },
         [](const auto& d) { return rowOf(d, "Hat_0") + 1; }, "id",
         "expected a unique id, \"Shirt_1\" is used twice"},
        {"card table too short for the highest maximum level",
         [](auto& d) { d["config"]["cardsForUpgrade"].erase(9); },
         [](const auto&) { return -1; }, "config.cardsForUpgrade", "expected 10 entries"},
        {"coin table of one league too short for the highest maximum level",
         [](auto& d) { d["config"]["coinsForUpgrade"][4]["coinsForLevel"].erase(9); },
         [](const auto&) { return -1; }, "config.coinsForUpgrade[4].coinsForLevel",
         "expected 10 entries"},
        {"no coin prices for the highest item league",
         [](auto& d) {
             auto& t = d["config"]["coinsForUpgrade"];
             t.erase(t.size() - 1);
         },
         [](const auto&) { return -1; }, "config.coinsForUpgrade", "expected 13 entries"},
        {"start level above the rarity's maximum",
         [](auto& d) { d["items"][rowOf(d, "Shirt_2")]["startLevel"] = 10; },
         [](const auto& d) { return rowOf(d, "Shirt_2"); }, "startLevel",
         "expected at most the maximum level 9"},
        {"characteristics on an item that cannot grow",
         [](auto& d) { d["items"][rowOf(d, "Shirt_2")]["startLevel"] = 9; },
         [](const auto& d) { return rowOf(d, "Shirt_2"); }, "chs",
         "expected no characteristics on an item that starts at its maximum level 9"},
        {"characteristics on an item that is never levelled",
         [](auto& d) { d["items"][rowOf(d, "Shirt_2")]["neverLevelled"] = true; },
         [](const auto& d) { return rowOf(d, "Shirt_2"); }, "chs",
         "expected no characteristics on an item that starts at its maximum level 1"},
        {"one characteristic listed twice",
         [](auto& d) {
             auto& chs = d["items"][rowOf(d, "Shirt_2")]["chs"];
             chs.push_back(chs[0]);
         },
         [](const auto& d) { return rowOf(d, "Shirt_2"); }, "chs",
         "expected each characteristic once"},
        {"a rarity without a maximum level",
         [](auto& d) { d["config"]["maxLevels"] = {9, 8}; }, [](const auto&) { return -1; },
         "maxLevels", "expected one entry per rarity (3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ordered_json doc = shippedItems();
        c.breakIt(doc);
        std::vector<ContentError> errors;
        const ItemCatalogue catalogue = ContentLoader::parseItems(doc.dump(), errors);
        EXPECT_TRUE(catalogue.items.empty()) << "a broken catalogue is not used";
        ASSERT_EQ(errors.size(), 1u) << joined(errors);
        const ContentError& e = errors[0];
        EXPECT_EQ(e.file.rfind("items.json", 0), 0u) << e.file;
        EXPECT_EQ(e.row, c.row(doc));
        EXPECT_EQ(e.field, c.field);
        EXPECT_EQ(e.message.rfind(c.expected, 0), 0u) << e.message;
    }
}

// Chests draw a card of each rarity; a league whose pool lacks one has nothing to give.
TEST(ItemContentTest, ALeagueWithoutARarityIsNamed) {
    ordered_json doc = shippedItems();
    // League 1's only epic pieces become coming soon: league 1 chests have no epic to give,
    // league 2's still do.
    for (auto& item : doc["items"])
        if (item["league"] == 1 && item["rarity"] == 2) item["comingSoon"] = true;
    std::vector<ContentError> errors;
    const ItemCatalogue c = ContentLoader::parseItems(doc.dump(), errors);
    ASSERT_TRUE(errors.empty()) << joined(errors);
    ContentLoader::checkItemCoverage(c, kLeagues, errors);
    ASSERT_EQ(errors.size(), 1u) << joined(errors);
    EXPECT_EQ(errors[0].toString(),
              "items.json field rarity: expected a Epic item that chests of league 1 can give, "
              "found none");

    errors.clear();
    ordered_json late = shippedItems();
    late["items"][rowOf(late, "Shirt_2")]["league"] = 13; // its tables are there, its room not
    late["config"]["coinsForUpgrade"].push_back(late["config"]["coinsForUpgrade"][12]);
    const ItemCatalogue beyond = ContentLoader::parseItems(late.dump(), errors);
    ContentLoader::checkItemCoverage(beyond, kLeagues, errors);
    ASSERT_FALSE(beyond.items.empty()) << joined(errors);
    ASSERT_FALSE(errors.empty());
    bool named = false;
    for (const auto& e : errors)
        named = named || (e.row == rowOf(late, "Shirt_2") && e.field == "league");
    EXPECT_TRUE(named) << joined(errors);
}

} // namespace
} // namespace swish::test
