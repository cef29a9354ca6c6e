// The inventory's rules on the shipped catalogue with a live profile: crediting cards, levelling
// up, buying water, equipping, the badge, the legacy balls and the leagues' relief.
#include "economy/economy_fixture.hpp"

#include "economy/currency.hpp"
#include "items/item_links.hpp"
#include "items/items_controller.hpp"
#include "leagues/league.hpp"
#include "leagues/leagues_controller.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace swish::test {
namespace {

struct InventoryTest : LaunchedEconomyTest {
    static const Item& item(const char* id) {
        const Item* found = ItemsController::items().find(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    static void setState(const char* id, int level, int cards) {
        PlayerPrefs::SetInt(Item::levelKey(id), level);
        PlayerPrefs::SetInt(Item::cardsKey(id), cards);
    }
    int sent(const std::string& name) const { return static_cast<int>(social(name).size()); }
};

// "Shirt_2" is a common of league 2: its prices are the league's, its card needs the defaults.
TEST_F(InventoryTest, LevelUpTakesTheNeedAndThePriceOfTheCurrentLevelOneLevelPerCall) {
    const Item& shirt = item("Shirt_2");
    setState("Shirt_2", 3, 25);
    const int price = shirt.upgradePrice();
    ASSERT_EQ(shirt.maxCards(), 20);
    data->UserData.Cash = price * 2 + 1;

    EXPECT_EQ(ItemsController::levelUpItem(shirt), LevelUpResult::Done);
    EXPECT_EQ(shirt.level(), 4);
    EXPECT_EQ(shirt.cardsCount(), 5);
    EXPECT_EQ(Currencies::amount(Balance::Cash), price + 1);
    ASSERT_EQ(sent("ItemLevelUp"), 1);
    EXPECT_EQ(intParam(*social("ItemLevelUp")[0], "Level"), 4);
    EXPECT_EQ(textParam(*social("ItemLevelUp")[0], "Id"), "Shirt_2");
    ASSERT_EQ(sent("DollarsSpend"), 1);
    EXPECT_EQ(intParam(*social("DollarsSpend")[0], "Spend"), price);

    // The 5 cards left do not cover level 4's need of 50: a second call changes nothing.
    EXPECT_EQ(ItemsController::levelUpItem(shirt), LevelUpResult::TooFewCards);
    EXPECT_EQ(shirt.level(), 4);
    EXPECT_EQ(shirt.cardsCount(), 5);
}

TEST_F(InventoryTest, ARefusedLevelUpChangesNothing) {
    const struct {
        const char* what;
        int level, cards, cash;
        LevelUpResult result;
    } cases[] = {
        {"too few coins", 3, 25, 10, LevelUpResult::TooFewCoins},
        {"too few cards", 3, 19, 1000000, LevelUpResult::TooFewCards},
        {"at the maximum level", 9, 5000, 1000000, LevelUpResult::AtMaxLevel},
        {"restored above the maximum", 14, 5000, 1000000, LevelUpResult::AtMaxLevel},
    };
    const Item& shirt = item("Shirt_2");
    ASSERT_EQ(shirt.maxLevel(), 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        setState("Shirt_2", c.level, c.cards);
        data->UserData.Cash = c.cash;
        const int levelBefore = shirt.level();
        EXPECT_EQ(ItemsController::levelUpItem(shirt), c.result);
        EXPECT_EQ(shirt.level(), levelBefore);
        EXPECT_EQ(PlayerPrefs::GetInt(Item::levelKey("Shirt_2")), c.level);
        EXPECT_EQ(shirt.cardsCount(), c.cards);
        EXPECT_EQ(Currencies::amount(Balance::Cash), c.cash);
        EXPECT_EQ(sent("ItemLevelUp") + sent("DollarsSpend"), 0);
    }
    EXPECT_EQ(ItemsController::levelUpItem(item("Water_1")), LevelUpResult::NotLevelled);
    EXPECT_EQ(ItemsController::levelUpItem(item("Coins")), LevelUpResult::NotLevelled);
}

// An analytics service that stops the process the moment it hears of the coins being taken,
// between the coins' save and the cards' and level's writes.
class KillOnSpend : public SocialNetworkService {
public:
    void initialize() override {}
    bool isInitialized() override { return true; }
    void activateApp() override {}
    void logAppEvent(const std::string& name, std::optional<double>, const EventParams&) override {
        if (name != "DollarsSpend") return;
        std::fprintf(stderr, "stopped at DollarsSpend\n");
        std::abort();
    }
};

TEST_F(InventoryTest, AKillDuringALevelUpLosesAndGrantsNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fixed name: the death test's child runs this test again from its start.
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                       "swish_items_level_up_kill.db";
    std::filesystem::remove(file);
    ASSERT_TRUE(PlayerPrefs::Open(file).ok);
    setState("Shirt_2", 3, 25);
    data->UserData.Cash = 100000;
    data->SaveUserData();
    PlayerPrefs::Close();

    EXPECT_EXIT(
        {
            PlayerPrefs::Open(file);
            AnalyticsServices::setSocialNetwork(std::make_shared<KillOnSpend>());
            ItemsController::levelUpItem(item("Shirt_2"));
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGABRT), "stopped at DollarsSpend");

    ASSERT_TRUE(PlayerPrefs::Open(file).ok);
    EXPECT_EQ(PlayerPrefs::GetInt(Item::levelKey("Shirt_2")), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(Item::cardsKey("Shirt_2")), 25);
    const auto profile = GameData::fromStoredText(PlayerPrefs::GetString(GameData::UserDataKey));
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->Cash, 100000);
    PlayerPrefs::Close();
    std::filesystem::remove(file);
    PlayerPrefs::OpenInMemory();
}

TEST_F(InventoryTest, CreditingTheCurrencyItemsRaisesTheirBalanceAndReportsIt) {
    const struct {
        const char* id;
        Balance balance;
        const char* event;
    } cases[] = {{"Coins", Balance::Cash, "DollarsAdd"}, {"Gems", Balance::Gems, "CoinsAdd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        seen.clear();
        const int before = Currencies::amount(c.balance);
        EXPECT_TRUE(ItemsController::addCards(item(c.id), 50, "Chest"));
        EXPECT_EQ(Currencies::amount(c.balance), before + 50);
        ASSERT_EQ(sent(c.event), 1);
        EXPECT_EQ(intParam(*social(c.event)[0], "Add"), 50);
        EXPECT_EQ(textParam(*social(c.event)[0], "From"), "Chest");
        ASSERT_EQ(sent("ItemAdd"), 1);
        EXPECT_EQ(intParam(*social("ItemAdd")[0], "Count"), 50);
    }
    EXPECT_FALSE(ItemsController::addCards(item("Shirt_2"), 0));
}

TEST_F(InventoryTest, BuyingWaterAddsTenDrinksForTheGemPriceOfItsLeague) {
    const Item& water = item("Water_1");
    setState("Water_1", 1, 3);
    const int price = ItemsController::items().config().gemsForBuy[water.league()];
    data->UserData.Coins = price;
    EXPECT_TRUE(ItemsController::buyWater(water));
    EXPECT_EQ(water.cardsCount(), 13);
    EXPECT_EQ(Currencies::amount(Balance::Gems), 0);
    ASSERT_EQ(sent("ItemAdd"), 1);
    EXPECT_EQ(intParam(*social("ItemAdd")[0], "Count"), 10);

    EXPECT_FALSE(ItemsController::buyWater(water)) << "no gems left";
    EXPECT_EQ(water.cardsCount(), 13);
    data->UserData.Coins = 1000;
    EXPECT_FALSE(ItemsController::buyWater(item("Water_0"))) << "the endless drink is not sold";
    EXPECT_EQ(Currencies::amount(Balance::Gems), 1000);
}

TEST_F(InventoryTest, EquippingWearsOneItemPerTypeAndNeedsTheItemOwned) {
    EXPECT_FALSE(ItemsController::equipItem(item("Shirt_1"))) << "never found";
    EXPECT_TRUE(item("Shirt_0").equiped());

    // Unlocked from level 0 with its only card, the item is the player's to wear.
    PlayerPrefs::SetInt(Item::levelKey("Shirt_1"), 2);
    PlayerPrefs::SetInt(Item::cardsKey("Shirt_1"), 0);
    EXPECT_TRUE(ItemsController::equipItem(item("Shirt_1")));
    EXPECT_TRUE(item("Shirt_1").equiped());
    EXPECT_FALSE(item("Shirt_0").equiped());
    for (const char* other : {"Shorts_0", "Sneakers_0", "Hat_0", "Ball_0"})
        EXPECT_TRUE(item(other).equiped()) << other;
    ASSERT_EQ(sent("ItemEquip"), 1);
    EXPECT_EQ(textParam(*social("ItemEquip")[0], "Id"), "Shirt_1");
    EXPECT_FALSE(ItemsController::equipItem(item("Coins")));
}

TEST_F(InventoryTest, TheBadgeCountsNewItemsElseTheOnesThatCanLevel) {
    EXPECT_EQ(ItemsController::badgeCount(), 0);
    setState("Shirt_0", 1, 4); // a starting item: never new, but it can level
    EXPECT_EQ(ItemsController::badgeCount(), 1);
    ItemsController::addCards(item("Shirt_2"), 1);
    ItemsController::addCards(item("Hat_2"), 4);
    EXPECT_EQ(ItemsController::badgeCount(), 2) << "two new items";
    EXPECT_TRUE(ItemsController::markViewed(item("Shirt_2")));
    EXPECT_FALSE(ItemsController::markViewed(item("Shirt_2")));
    EXPECT_EQ(ItemsController::badgeCount(), 1);
    ItemsController::markViewed(item("Hat_2"));
    EXPECT_EQ(ItemsController::badgeCount(), 2) << "no new item: Shirt_0 and Hat_2 can level";
}

// Balls 2 and 7 of the legacy table cost nothing but are unlocked by videos: a price of 0 does
// not make a ball the player's.
TEST_F(InventoryTest, ALegacyBallIsOwnedThroughItsItemAndGrantingOneWearsIt) {
    EXPECT_TRUE(ItemsController::ownsBall(0));
    EXPECT_FALSE(ItemsController::ownsBall(2));
    EXPECT_FALSE(ItemsController::ownsBall(7));
    EXPECT_TRUE(ItemsController::grantBall(2));
    EXPECT_TRUE(ItemsController::ownsBall(2));
    EXPECT_EQ(item("Ball_2").cardsCount(), 1);
    EXPECT_TRUE(item("Ball_2").equiped());
    EXPECT_FALSE(item("Ball_0").equiped());
    EXPECT_EQ(ItemsController::items().equipped(ItemType::Ball), &item("Ball_2"));
    EXPECT_FALSE(ItemsController::grantBall(42));
}

struct ReliefTest : InventoryTest {
    std::vector<float> difficulties() const {
        std::vector<float> out;
        for (const League& l : League::table()) out.push_back(l.currentDifficulty());
        return out;
    }
};

TEST_F(ReliefTest, TheInventoryRecordsTheStartingGearAsTheFirstBest) {
    ASSERT_EQ(PlayerPrefs::GetInt(ItemsController::kMaxEquippedKey, -1), -1);
    GameObject::create("ItemsController").addComponent<ItemsController>();
    frame();
    EXPECT_EQ(PlayerPrefs::GetInt(ItemsController::kMaxEquippedKey, -1),
              ItemsController::items().getTotalValue());
    EXPECT_GT(ItemsController::items().getTotalValue(), 0);
}

// With no best recorded the first relief once counted the whole gear total plus one as a gain.
TEST_F(ReliefTest, WithoutARecordedBestTheFirstReliefOnlyRecordsTheTotal) {
    const std::vector<float> before = difficulties();
    LeaguesController().reduceCurrentDifficultyForItemCharacteristics();
    EXPECT_EQ(difficulties(), before);
    EXPECT_EQ(PlayerPrefs::GetInt(LeaguesController::kMaxEquippedKey, -1),
              ItemsController::items().getTotalValue());
}

TEST_F(ReliefTest, BetterGearPutOnEasesEveryLeagueByItsGain) {
    ItemsController::recordGearTotal();
    const int best = PlayerPrefs::GetInt(ItemsController::kMaxEquippedKey, -1);
    const std::vector<float> before = difficulties();
    setState("Hat_2", 1, 1); // precision 4 at its start level, against Hat_0's 2
    ASSERT_TRUE(ItemsController::equipItem(item("Hat_2")));
    const int total = ItemsController::items().getTotalValue();
    ASSERT_GT(total, best);
    EXPECT_EQ(PlayerPrefs::GetInt(ItemsController::kMaxEquippedKey, -1), total);
    const std::vector<float> after = difficulties();
    const float relief = static_cast<float>(5 * (total - best)) / 600.0f;
    const auto& table = League::table();
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_NEAR(after[i], std::max(table[i].minDifficulty, before[i] - relief), 1e-5f) << i;
}

TEST_F(InventoryTest, TheMatchReadsTheEquippedTotalsThroughTheItemLink) {
    for (int type = 0; type < kItemCharacteristicTypeCount; ++type)
        EXPECT_EQ(itemLinks().characteristicTotal(type),
                  static_cast<float>(ItemsController::items().getTotalValue(
                      static_cast<ItemCharacteristicType>(type))))
            << type;
    EXPECT_GT(itemLinks().characteristicTotal(0), 0.0f) << "the starting ball has precision";
}

} // namespace
} // namespace swish::test

namespace swish::test {
namespace {

// The alternative-shirt cohort starts in the pictures of the second item of each pair, while
// the ids keep their state; the swap happens once however often the inventory wakes, and the
// other cohort wears the pictures as authored.
TEST_F(InventoryTest, TheShirtCohortTradesThePairsLooksOnceAndKeepsTheirIds) {
    const std::string shirt0 = item("Shirt_0").record().icon, shirt1 = item("Shirt_1").record().icon;
    const std::string shorts2 = item("Shorts_2").title();
    PlayerPrefs::SetInt("USER_GROUP_CHARACTER_SHIRT", 1);
    for (int wake = 0; wake < 2; ++wake) {
        GameObject::create("ItemsController").addComponent<ItemsController>();
        frame();
    }
    EXPECT_EQ(item("Shirt_0").record().icon, shirt1);
    EXPECT_EQ(item("Shirt_1").record().icon, shirt0);
    EXPECT_EQ(item("Shorts_0").title(), shorts2);
    EXPECT_TRUE(item("Shirt_0").equiped()) << "the starting shirt is still the one worn";

    PlayerPrefs::SetInt("USER_GROUP_CHARACTER_SHIRT", 0);
    GameObject::create("ItemsController").addComponent<ItemsController>();
    frame();
    EXPECT_EQ(item("Shirt_0").record().icon, shirt0);
}

} // namespace
} // namespace swish::test
