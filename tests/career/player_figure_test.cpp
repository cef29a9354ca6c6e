#include "app/process_state.hpp"
#include "menu/player_figure.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_builders.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace swish::test {
namespace {

constexpr int kShirt = 1, kShorts = 2, kSneakers = 3, kHat = 4, kAccessory = 5;

// A canvas holding one figure, drawn from the pictures the build baked.
struct PlayerFigureTest : ::testing::Test {
    std::optional<Engine> engine;
    PlayerFigure* figure = nullptr;
    GameObject* root = nullptr;

    void SetUp() override {
        resetProcessState(5);
        engine.emplace();
        root = &makePlayerFigure(ui::makeCanvas("Canvas"));
        figure = root->getComponent<PlayerFigure>();
        ASSERT_NE(figure, nullptr);
    }

    void TearDown() override {
        engine.reset();
        resetProcessState(5);
    }
};

TEST_F(PlayerFigureTest, LayersAreStackedInDrawOrderWithOnlyTheBodyShown) {
    const std::vector<std::string> order = {"Body", "Shorts", "Shirt", "Sneakers", "Accessory",
                                            "Hat"};
    ASSERT_EQ(root->children().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        GameObject& layer = *root->child(i);
        EXPECT_EQ(layer.name(), order[i]);
        ASSERT_NE(layer.getComponent<Image>(), nullptr) << order[i];
        EXPECT_EQ(layer.activeSelf(), i == 0) << order[i];
    }
    EXPECT_EQ(root->child(0)->getComponent<Image>()->sprite, PlayerFigure::kBodySprite);
    EXPECT_TRUE(PlayerFigure::bakedSpriteExists(PlayerFigure::kBodySprite));
}

TEST_F(PlayerFigureTest, EachItemTypeDressesItsOwnSlotOrHidesItWithoutAPicture) {
    struct Case {
        int type;
        std::string id;
        const char* slot;
        std::string sprite; // empty: the slot is hidden
    };
    const std::vector<Case> cases = {
        {kShirt, "Shirt_3", "Shirt", "Wear_Shirt_3"},
        {kShorts, "Shorts_0", "Shorts", "Wear_Shorts_0"},
        {kSneakers, "Sneakers_40", "Sneakers", "Wear_Sneakers_40"},
        {kAccessory, "Accessory_7", "Accessory", "Wear_Accessory_7"},
        {kHat, "Hat_1", "Hat", "Wear_Hat_1"},
        {kHat, "Hat_0", "Hat", ""},            // "no hat" has no layer
        {kShirt, "Shirt_9999", "Shirt", ""},   // beyond the art
        {kShirt, "", "Shirt", ""},             // nothing equipped
        {kSneakers, "Icon_Sneakers_1", "Sneakers", ""}, // a picture, but not a wear layer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + " as type " + std::to_string(c.type));
        EXPECT_EQ(figure->wear(c.type, c.id), !c.sprite.empty());
        EXPECT_EQ(figure->worn(c.type), c.sprite);
        GameObject* slot = root->findChild(c.slot);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->activeSelf(), !c.sprite.empty());
        EXPECT_EQ(slot->getComponent<Image>()->sprite, c.sprite);
    }
}

TEST_F(PlayerFigureTest, AnUnknownIdAfterAKnownOneHidesTheSlotAndLeavesTheOthersDressed) {
    ASSERT_TRUE(figure->wear(kShirt, "Shirt_1"));
    ASSERT_TRUE(figure->wear(kShorts, "Shorts_1"));
    EXPECT_FALSE(figure->wear(kShirt, "Shirt_unknown"));
    EXPECT_EQ(figure->worn(kShirt), "");
    EXPECT_FALSE(root->findChild("Shirt")->activeSelf());
    EXPECT_EQ(figure->worn(kShorts), "Wear_Shorts_1");
    // Dressed again, the slot shows once more.
    EXPECT_TRUE(figure->wear(kShirt, "Shirt_2"));
    EXPECT_EQ(figure->worn(kShirt), "Wear_Shirt_2");
    EXPECT_TRUE(root->findChild("Shirt")->activeSelf());
}

TEST_F(PlayerFigureTest, TypesWithoutASlotChangeNothing) {
    ASSERT_TRUE(figure->wear(kShirt, "Shirt_1"));
    for (int type : {0, 6, 7, 8, -1, 42}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(figure->wear(type, "Shirt_1"));
        EXPECT_EQ(figure->worn(type), "");
        EXPECT_EQ(figure->slotImage(type), nullptr);
    }
    EXPECT_EQ(figure->worn(kShirt), "Wear_Shirt_1");
    for (std::size_t i = 1; i < root->children().size(); ++i)
        EXPECT_EQ(root->child(i)->activeSelf(), root->child(i)->name() == "Shirt");
}

TEST_F(PlayerFigureTest, TheAvailabilityCheckCanBeReplaced) {
    std::vector<std::string> asked;
    figure->spriteAvailable = [&](std::string_view sprite) {
        asked.emplace_back(sprite);
        return sprite == "Wear_Shirt_draft";
    };
    EXPECT_TRUE(figure->wear(kShirt, "Shirt_draft"));
    EXPECT_FALSE(figure->wear(kShirt, "Shirt_3")); // baked, but this check says no
    EXPECT_EQ(asked, (std::vector<std::string>{"Wear_Shirt_draft", "Wear_Shirt_3"}));
    figure->spriteAvailable = nullptr;
    EXPECT_FALSE(figure->wear(kShirt, "Shirt_draft"));
}

} // namespace
} // namespace swish::test
