// The catalogue's pictures as the build bakes them: every item has its own, so that a card never
// shows another item's drawing. Items of one name (a hat and a wristband both called "NEON BAND")
// may share one.
#include "content/content_loader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace swish::test {
namespace {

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

} // namespace
} // namespace swish::test
