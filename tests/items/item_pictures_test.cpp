// The catalogue's pictures as the build bakes them: every item has its own, so that a card never
// shows another item's drawing. Items of one name (a hat and a wristband both called "NEON BAND")
// may share one.
#include "content/content_loader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace swish::test {
namespace {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string bakedSprite(const std::string& name) {
    std::ifstream in(std::filesystem::path(SWISH_ASSET_DIR) / "sprites" / (name + ".png"),
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool isGear(const ItemRecord& item) {
    return item.type != ItemRecord::BallType && item.id != "Coins" && item.id != "Gems";
}

// Fails for each picture that two items of different names are drawn with.
void expectOnePicturePerName(const char* what, const std::map<std::string, std::string>& spriteOf) {
    ASSERT_TRUE(ContentLoader::ensureLoaded());
    std::map<std::string, std::string> titleOfPicture; // baked bytes → the first title seen
    for (const ItemRecord& item : ContentLoader::content().items) {
        const auto sprite = spriteOf.find(item.id);
        if (sprite == spriteOf.end()) continue;
        const std::string png = bakedSprite(sprite->second);
        ASSERT_FALSE(png.empty()) << item.id << " has no baked " << what << " " << sprite->second;
        const auto [seen, isNew] = titleOfPicture.emplace(png, item.title);
        EXPECT_TRUE(isNew || seen->second == item.title)
            << item.id << " (" << item.title << ") is drawn with the " << what << " of "
            << seen->second;
    }
}

TEST(ItemPictures, EveryItemCardShowsAPictureOfItsOwn) {
    ASSERT_TRUE(ContentLoader::ensureLoaded());
    std::map<std::string, std::string> icons;
    for (const ItemRecord& item : ContentLoader::content().items)
        if (isGear(item)) icons[item.id] = item.icon;
    ASSERT_GT(icons.size(), 80u);
    expectOnePicturePerName("icon", icons);
}

// What the figure wears is drawn per item too; the starting hat, "no hat", leaves it bare.
TEST(ItemPictures, EveryWornItemDressesTheFigureInItsOwnWay) {
    ASSERT_TRUE(ContentLoader::ensureLoaded());
    std::map<std::string, std::string> layers;
    for (const ItemRecord& item : ContentLoader::content().items) {
        const bool worn = item.type >= 1 && item.type <= 5;
        const bool bare = item.type == 4 && item.startEquiped;
        if (isGear(item) && worn && !bare) layers[item.id] = "Wear_" + item.id;
    }
    ASSERT_GT(layers.size(), 70u);
    expectOnePicturePerName("wear layer", layers);
}

// What a drawing shows, as its source names it in its <title>; empty when it has none.
std::string drawnAs(const std::string& sprite) {
    const std::string text = fileText(std::filesystem::path(SWISH_CONTENT_DIR) / ".." / "assets" /
                                      "sprites" / (sprite + ".svg"));
    const auto open = text.find("<title>"), close = text.find("</title>");
    if (open == std::string::npos || close == std::string::npos || close < open) return "";
    return text.substr(open + 7, close - open - 7);
}

bool titleHasWord(const std::string& title, const std::string& word) {
    std::string padded = " " + title + " ";
    std::replace(padded.begin(), padded.end(), '-', ' ');
    return padded.find(" " + word + " ") != std::string::npos;
}

// An item is drawn as what its name says, on its card and on the figure: a SWEATBAND is never
// drawn as headphones nor a WATCH as a chain (the kind of a picture once went by a hash).
TEST(ItemPictures, EachItemIsDrawnAsWhatItsNameSays) {
    ASSERT_TRUE(ContentLoader::ensureLoaded());
    const struct {
        const char* word;  // in an item's title
        const char* drawn; // in its pictures' title
    } names[] = {{"SWEATBAND", "sweatband"},
                 {"WRISTBAND", "wristband"},
                 {"WATCH", "watch"},
                 {"CHAIN", "chain"},
                 {"CAP", "cap"},
                 {"HEADBAND", "headband"},
                 {"BANDANA", "bandana"},
                 {"BEANIE", "beanie"},
                 {"VISOR", "visor"},
                 {"SNAPBACK", "snapback"},
                 {"BUCKET", "bucket"},
                 {"GLOVE", "glove"},
                 {"SLEEVE", "sleeve"},
                 {"RING", "ring"},
                 {"KNEE", "kneepad"},
                 {"ELBOW", "elbowpad"},
                 {"TAPE", "tape"},
                 {"TEE", "tee"},
                 {"TANK", "tank"},
                 {"JERSEY", "jersey"},
                 {"HIGHS", "high"},
                 {"RUNNERS", "runner"},
                 {"ENERGY", "energy"},
                 {"ICED", "tea"}};
    int checked = 0;
    for (const ItemRecord& item : ContentLoader::content().items)
        for (const auto& name : names) {
            if (!titleHasWord(item.title, name.word)) continue;
            ++checked;
            EXPECT_NE(drawnAs(item.icon).find(name.drawn), std::string::npos)
                << item.id << " (" << item.title << ") has an icon of a " << drawnAs(item.icon);
            if (item.type >= 1 && item.type <= 5) {
                EXPECT_NE(drawnAs("Wear_" + item.id).find(name.drawn), std::string::npos)
                    << item.id << " (" << item.title << ") dresses the figure in a "
                    << drawnAs("Wear_" + item.id);
            }
        }
    EXPECT_GT(checked, 40) << "the names above no longer match the catalogue";
}

} // namespace
} // namespace swish::test
