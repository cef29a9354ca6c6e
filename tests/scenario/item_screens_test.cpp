// The item screens on the real binary: a player's taps on the items page reach the inventory's
// rules and the stored item keys, and what the player cannot pay for opens the shop instead.
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kPage = "Canvas/SafeArea_/Pages/AllItemsPanel";
const std::string kGrid = kPage + "/ItemsPanel";
const std::string kLevelUp = kGrid + "/Details/LevelUpButton";
const std::string kDialog = kGrid + "/ItemLevelUpDialog";
const std::string kShop = "Canvas/SafeArea_/Pages/ShopPanel";

std::string gridCard(int k) { return kGrid + "/Items/Viewport/Content/Card" + std::to_string(k); }

class ItemScreens : public ::testing::Test {
protected:
    ItemScreens() : dir_(freshDataDir(folderName())), game_(dir_) {}
    ~ItemScreens() override {
        if (!game_.hung()) {
            EXPECT_EQ(game_.quit(), 0);
        }
        if (!HasFailure()) std::filesystem::remove_all(dir_);
    }

    static std::string folderName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    json send(const json& command) {
        json r = game_.send(command.dump());
        EXPECT_TRUE(r.is_object() && r.value("ok", false)) << command << " → " << r;
        return r.is_object() ? r : json::object();
    }
    void step(double seconds) { send({{"cmd", "step"}, {"seconds", seconds}}); }
    void tap(const std::string& path) { send({{"cmd", "tap"}, {"path", path}}); }
    bool active(const std::string& path) {
        return send({{"cmd", "find"}, {"path", path}}).value("active", false);
    }
    std::string text(const std::string& path) {
        return send({{"cmd", "find"}, {"path", path}}).value("text", "");
    }
    void setInt(const std::string& key, int value) {
        send({{"cmd", "prefs.set"}, {"key", key}, {"type", "int"}, {"value", value}});
    }
    int getInt(const std::string& key) {
        return send({{"cmd", "prefs.get"}, {"key", key}}).value("value", -1);
    }
    // Coins are the profile's "Cash", gems its "Coins".
    json profile() { return send({{"cmd", "profile"}})["profile"]; }

    // A returning player with `coins` and `gems` and the given item keys, on the menu.
    void player(int coins, int gems, const std::vector<std::pair<std::string, int>>& keys) {
        step(2.0 / 60);
        json p = {{"Tutorial", 1}, {"Cash", coins}, {"Coins", gems}};
        send({{"cmd", "prefs.set"}, {"key", "userDataLocal"}, {"type", "string"}, {"value", p.dump()}});
        setInt("PRIVACY_CONFIRMED", 1);
        setInt("TUTORIAL_STEP", 29);
        for (const auto& [key, value] : keys) setInt(key, value);
        send({{"cmd", "load"}, {"scene", "PreloaderScene"}});
        for (int i = 0; i < 100 && send({{"cmd", "scene"}}).value("name", "") != "MenuScene"; ++i)
            step(0.1);
        ASSERT_EQ(send({{"cmd", "scene"}}).value("name", ""), "MenuScene");
        step(1.5);
    }

    // From the items tab through the worn item of `type` to the k-th card of that type.
    void openCard(const char* typeCard, int k) {
        tap("Canvas/SafeArea_/BottomPanel/ItemsTab");
        step(0.5);
        tap(kPage + "/AllItems/Items/" + typeCard);
        step(0.5);
        ASSERT_TRUE(active(kGrid));
        tap(gridCard(k));
        step(0.3);
    }

    std::filesystem::path dir_;
    LiveGame game_;
};

// Shirt_1 (league 1, common) at level 3 with 25 cards: the next level needs 20 cards and 200
// coins.
TEST_F(ItemScreens, LevelUpTakesExactlyOneLevelItsCardsAndItsCoins) {
    ASSERT_NO_FATAL_FAILURE(
        player(1000, 0, {{"ITEM_Shirt_1_LEVEL", 3}, {"ITEM_Shirt_1_CARDS", 25}}));
    ASSERT_NO_FATAL_FAILURE(openCard("SHIRTS", 1));
    EXPECT_EQ(text(kLevelUp + "/TitleText"), "LEVEL UP");
    EXPECT_EQ(text(kLevelUp + "/Price/PriceText"), "200");
    EXPECT_EQ(getInt("ITEM_Shirt_1_VIEWED"), 1) << "a card looked at is no longer new";
    tap(kLevelUp);
    step(0.1);
    EXPECT_TRUE(active(kDialog));
    tap(kDialog); // a tap before the end plays it to the end, the level taken
    EXPECT_EQ(getInt("ITEM_Shirt_1_LEVEL"), 4);
    EXPECT_TRUE(active(kDialog + "/ContinueButton"));
    tap(kDialog + "/ContinueButton");
    step(0.5);
    EXPECT_FALSE(active(kDialog));
    EXPECT_EQ(getInt("ITEM_Shirt_1_LEVEL"), 4);
    EXPECT_EQ(getInt("ITEM_Shirt_1_CARDS"), 5);
    EXPECT_EQ(profile().value("Cash", -1), 800);
    EXPECT_EQ(text(kGrid + "/Details/Card/LevelText"), "LVL 4");
    // Five cards of the fifty the next level needs: the button says what is missing.
    EXPECT_EQ(text(kLevelUp + "/DescText"), "Need 45 more cards");
}

// The count of items waiting to be seen or upgraded sits on the corner of the tab that leads to
// them, and a press on the count is a press on that tab.
TEST_F(ItemScreens, TheWaitingItemsCountSitsOnTheItemsTabAndPressesIt) {
    ASSERT_NO_FATAL_FAILURE(
        player(1000, 0, {{"ITEM_Shirt_1_LEVEL", 3}, {"ITEM_Shirt_1_CARDS", 25}}));
    const std::string tab = "Canvas/SafeArea_/BottomPanel/ItemsTab";
    const json badge = send({{"cmd", "find"}, {"path", tab + "/AviableBallsIndicator"}});
    ASSERT_TRUE(badge.value("active", false)) << badge;
    EXPECT_NE(text(tab + "/AviableBallsIndicator/Text"), "");
    const auto box = badge["rect"];
    const auto tabBox = send({{"cmd", "find"}, {"path", tab}})["rect"];
    ASSERT_EQ(box.size(), 4u);
    ASSERT_EQ(tabBox.size(), 4u);
    const double x = (box[0].get<double>() + box[2].get<double>()) / 2;
    const double y = (box[1].get<double>() + box[3].get<double>()) / 2;
    EXPECT_TRUE(x > tabBox[0].get<double>() && x < tabBox[2].get<double>() &&
                y > tabBox[1].get<double>() && y < tabBox[3].get<double>())
        << badge << " on " << tabBox;
    send({{"cmd", "touch"}, {"phase", "down"}, {"x", x}, {"y", y}});
    step(1.0 / 60);
    send({{"cmd", "touch"}, {"phase", "up"}, {"x", x}, {"y", y}});
    step(0.5);
    EXPECT_TRUE(active(kPage + "/AllItems"));
}

TEST_F(ItemScreens, TheLevelUpDialogClosesWithTheBackKeyTheLevelTaken) {
    ASSERT_NO_FATAL_FAILURE(
        player(1000, 0, {{"ITEM_Shirt_1_LEVEL", 3}, {"ITEM_Shirt_1_CARDS", 25}}));
    ASSERT_NO_FATAL_FAILURE(openCard("SHIRTS", 1));
    tap(kLevelUp);
    step(0.1);
    send({{"cmd", "back"}});
    EXPECT_FALSE(active(kDialog));
    EXPECT_TRUE(active(kGrid)) << "one back closes the dialog, not the screen under it";
    EXPECT_EQ(getInt("ITEM_Shirt_1_LEVEL"), 4);
    EXPECT_EQ(profile().value("Cash", -1), 800);
    send({{"cmd", "back"}});
    EXPECT_FALSE(active(kGrid));
    EXPECT_TRUE(active(kPage + "/AllItems"));
    EXPECT_TRUE(active("Canvas/SafeArea_/BottomPanel")) << "the bottom bar is back";
}

struct Refusal {
    const char* name;
    const char* typeCard;
    int card;
    int coins, gems;
    std::vector<std::pair<std::string, int>> keys;
    std::string checkedKey;
    std::string needed; // what the shortfall dialog says is missing
};

class PlayerCannotPay : public ItemScreens, public ::testing::WithParamInterface<Refusal> {};

// Nothing changes; a dialog says what is missing and offers the rooms, which pay coins and win
// bags (with gems and cards), instead of a shop page with nothing in it.
TEST_P(PlayerCannotPay, SaysWhatIsMissingOffersTheRoomsAndChangesNothing) {
    const Refusal& c = GetParam();
    const std::string dialog = "Canvas/SafeArea_/ShortfallDialog";
    ASSERT_NO_FATAL_FAILURE(player(c.coins, c.gems, c.keys));
    ASSERT_NO_FATAL_FAILURE(openCard(c.typeCard, c.card));
    const int before = getInt(c.checkedKey);
    tap(kLevelUp);
    step(0.5);
    EXPECT_FALSE(active(kDialog));
    EXPECT_FALSE(active(kShop));
    EXPECT_TRUE(active(dialog));
    EXPECT_EQ(text(dialog + "/Body/Message"), c.needed);
    EXPECT_EQ(text(dialog + "/Body/Offer0/Text"), "PLAY A ROOM");
    EXPECT_EQ(getInt(c.checkedKey), before);
    for (const auto& [key, value] : c.keys) EXPECT_EQ(getInt(key), value) << key;
    EXPECT_EQ(profile().value("Cash", -1), c.coins);
    EXPECT_EQ(profile().value("Coins", -1), c.gems);
    tap(dialog + "/Body/Offer0");
    step(1);
    EXPECT_FALSE(active(dialog));
    EXPECT_TRUE(active("Canvas/SafeArea_/Pages/MainMenuPanel/RoomSelector"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerCannotPay,
    ::testing::Values(
        Refusal{"CoinsShort", "SHIRTS", 1, 199, 0,
                {{"ITEM_Shirt_1_LEVEL", 3}, {"ITEM_Shirt_1_CARDS", 25}}, "ITEM_Shirt_1_LEVEL",
                "You need 1 more coin"},
        Refusal{"GemsShortForDrinks", "WATER", 1, 1000, 9, {{"ITEM_Water_1_CARDS", 4}},
                "ITEM_Water_1_CARDS", "You need 1 more gem"}),
    [](const auto& row) { return std::string(row.param.name); });

// Water_1 is of league 1: ten drinks for 10 gems, whatever it holds.
TEST_F(ItemScreens, BuyingTenDrinksTakesTheGemsOfTheWatersLeague) {
    ASSERT_NO_FATAL_FAILURE(player(0, 25, {{"ITEM_Water_1_CARDS", 4}}));
    ASSERT_NO_FATAL_FAILURE(openCard("WATER", 1));
    EXPECT_EQ(text(kLevelUp + "/TitleText"), "BUY x10");
    // What a drink does is said beside it.
    EXPECT_EQ(text(kGrid + "/Details/Characteristics/WaterInfo"),
              "One drink between a match's stages refills 70% of your stamina.");
    EXPECT_EQ(text(gridCard(1) + "/WaterInfo"), "+70% STAMINA");
    // The gems go only once the question is answered: CANCEL (or the back key) keeps them.
    const std::string ask = kGrid + "/BuyDrinksDialog";
    tap(kLevelUp);
    step(0.2);
    ASSERT_TRUE(active(ask));
    EXPECT_EQ(text(ask + "/Card/Price/PriceText"), "10");
    EXPECT_EQ(text(ask + "/Card/Text"), "10 x SPORTS DRINK");
    tap(ask + "/Card/Cancel");
    step(0.2);
    EXPECT_FALSE(active(ask));
    tap(kLevelUp);
    step(0.2);
    send({{"cmd", "back"}});
    EXPECT_FALSE(active(ask));
    EXPECT_TRUE(active(kGrid)) << "the back key closes the question, not the screen";
    EXPECT_EQ(getInt("ITEM_Water_1_CARDS"), 4);
    EXPECT_EQ(profile().value("Coins", -1), 25);
    tap(kLevelUp);
    step(0.2);
    tap(ask + "/Card/Buy");
    step(0.2);
    EXPECT_FALSE(active(ask));
    EXPECT_EQ(getInt("ITEM_Water_1_CARDS"), 14);
    EXPECT_EQ(profile().value("Coins", -1), 15);
    EXPECT_EQ(text(kGrid + "/Details/Card/WaterCount"), "x14");
    EXPECT_FALSE(active(kDialog)) << "drinks are bought at once";
    // The starting drink is never sold: no button, the top mark instead.
    tap(gridCard(0));
    step(0.2);
    EXPECT_FALSE(active(kLevelUp));
    EXPECT_TRUE(active(kGrid + "/Details/LevelMax"));
}

// An item not found yet offers no level: no "LVL 1", no LEVEL UP, only where it is found. The
// empty hat is worn as it is: no level, no cards, no characteristic.
TEST_F(ItemScreens, NothingToLevelOnAnItemNotFoundOrOnTheEmptyHat) {
    ASSERT_NO_FATAL_FAILURE(player(100000, 0, {}));
    ASSERT_NO_FATAL_FAILURE(openCard("SHIRTS", 2)); // Shirt_2: no cards yet
    EXPECT_FALSE(active(kLevelUp));
    EXPECT_EQ(text(kGrid + "/Details/Card/LevelText"), "NOT FOUND");
    EXPECT_TRUE(active(kGrid + "/Details/LevelMax"));
    EXPECT_EQ(text(kGrid + "/Details/LevelMax/Text").rfind("IN LEAGUE ", 0), 0u);
    EXPECT_FALSE(active(kGrid + "/Details/Card/Progress"));

    tap(kGrid + "/Back");
    step(0.5);
    tap(kPage + "/AllItems/Items/HATS");
    step(0.5);
    ASSERT_EQ(text(gridCard(0) + "/Title"), "NO HAT");
    for (const char* part : {"/Level", "/Progress", "/Chs/0"})
        EXPECT_FALSE(active(gridCard(0) + part)) << part;
    EXPECT_FALSE(active(kPage + "/AllItems/Items/HATS/Level"));
    EXPECT_FALSE(active(kLevelUp));
    EXPECT_EQ(text(kGrid + "/Details/LevelMax/Text"), "NOTHING TO LEVEL UP");
    EXPECT_FALSE(active(kGrid + "/Details/Characteristics/Precision"));
}

// A gain of half a point a level (Sweatband, Precision 2 to 6 over eight levels) shows as one:
// 2.0 with +0.5 before, 2.5 after.
TEST_F(ItemScreens, ALevelUpOfLessThanAPointShowsItsGain) {
    ASSERT_NO_FATAL_FAILURE(player(1000, 0, {{"ITEM_Accessory_1_CARDS", 6}}));
    ASSERT_NO_FATAL_FAILURE(openCard("ACCESSORIES", 1));
    const std::string rows = kGrid + "/Details/Characteristics/";
    EXPECT_EQ(text(rows + "Precision/Value"), "2.0");
    EXPECT_EQ(text(rows + "Precision/AddingValue"), "+0.5");
    EXPECT_EQ(text(rows + "Accuracy/Value"), "1.0");
    EXPECT_EQ(text(rows + "Accuracy/AddingValue"), "+0.4");
    tap(kLevelUp);
    step(0.1);
    tap(kDialog);
    EXPECT_EQ(getInt("ITEM_Accessory_1_LEVEL"), 2);
    EXPECT_EQ(text(kDialog + "/Characteristics/Precision/Value"), "2.5");
    EXPECT_EQ(text(kDialog + "/Characteristics/Precision/AddingValue"), "+0.5");
    EXPECT_EQ(text(kDialog + "/Characteristics/Accuracy/Value"), "1.4");
    EXPECT_TRUE(active(kDialog + "/Characteristics/Accuracy/AddingValue"));
}

// The selected card's EQUIP puts it on and the figure of the all-items page wears it.
TEST_F(ItemScreens, EquippingFromTheGridDressesTheFigure) {
    ASSERT_NO_FATAL_FAILURE(player(0, 0, {{"ITEM_Shirt_1_CARDS", 1}}));
    ASSERT_NO_FATAL_FAILURE(openCard("SHIRTS", 1));
    tap(gridCard(1) + "/EquipButton");
    step(0.2);
    EXPECT_EQ(getInt("ITEM_Shirt_1_EQUIPED"), 1);
    EXPECT_EQ(getInt("ITEM_Shirt_0_EQUIPED"), 0);
    tap(kGrid + "/Back");
    step(0.5);
    EXPECT_EQ(text(kPage + "/AllItems/Items/SHIRTS/Title"), "STREET TEE");
}

} // namespace

namespace {

// Killed at any moment of a level-up, the game comes back with the item, its cards and the
// coins either all before or all after it: nothing lost, nothing granted.
TEST(ItemLevelUpKilled, LosesNothingAndGrantsNothingWhereverItStops) {
    const std::string setup[] = {
        R"({"cmd":"prefs.set","key":"userDataLocal","type":"string","value":"{\"Tutorial\":1,\"Cash\":1000}"})",
        R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})",
        R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})",
        R"({"cmd":"prefs.set","key":"ITEM_Shirt_1_LEVEL","type":"int","value":3})",
        R"({"cmd":"prefs.set","key":"ITEM_Shirt_1_CARDS","type":"int","value":25})",
        R"({"cmd":"step","seconds":3})",
        R"({"cmd":"tap","path":"Canvas/SafeArea_/BottomPanel/ItemsTab"})",
        R"({"cmd":"step","seconds":0.5})",
        R"({"cmd":"tap","path":")" + kPage + R"(/AllItems/Items/SHIRTS"})",
        R"({"cmd":"step","seconds":0.5})",
        R"({"cmd":"tap","path":")" + gridCard(1) + R"("})",
        R"({"cmd":"step","seconds":0.3})",
        R"({"cmd":"tap","path":")" + kLevelUp + R"("})"};
    int before = 0, after = 0;
    for (int run = 0; run < 16; ++run) {
        const auto dir = freshDataDir("levelup-kill-" + std::to_string(run));
        {
            LiveGame game(dir);
            for (const std::string& c : setup) ASSERT_TRUE(game.send(c).value("ok", false)) << c;
            // The dialog plays the level-up within its first seconds; the kill lands anywhere
            // from before it starts to after it has written.
            game.sendThenKill(R"({"cmd":"step","seconds":4})",
                              std::chrono::microseconds(run * 2500));
        }
        Session s = play(dir, {R"({"cmd":"step","frames":2})",
                               R"({"cmd":"prefs.get","key":"ITEM_Shirt_1_LEVEL"})",
                               R"({"cmd":"prefs.get","key":"ITEM_Shirt_1_CARDS"})",
                               R"({"cmd":"profile"})"});
        ASSERT_EQ(s.replies.size(), 4u) << s.log;
        const int level = s.replies[1]["value"], cards = s.replies[2]["value"];
        const int coins = s.replies[3]["profile"]["Cash"];
        const bool untouched = level == 3 && cards == 25 && coins == 1000;
        const bool levelled = level == 4 && cards == 5 && coins == 800;
        EXPECT_TRUE(untouched || levelled) << "run " << run << ": level " << level << ", cards "
                                           << cards << ", coins " << coins;
        before += untouched;
        after += levelled;
        std::filesystem::remove_all(dir);
    }
    // The kills must have fallen on both sides of the write, or the test proved nothing.
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 0);
}

} // namespace
