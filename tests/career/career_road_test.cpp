#include "career_fixture.hpp"

#include "chests/chest_opening.hpp"
#include "chests/chest_slots.hpp"
#include "rooms/chest_opening_dialog.hpp"
#include "rooms/chest_opening_names.hpp"

namespace swish::test {
namespace {

// The expected figures are absolute, not changes, so they hold only for a fresh profile; another
// starting balance would break both rows.
struct RoadCase {
    const char* name;
    bool giveUp;
    int cashAfter;   // 350 start, 50 fee, prize 100 on a win
    int winings;
    int trophies;    // room 0: +30 on a win; a loss from 0 stays at 0
    int points;      // 5 start, +10 on a win in room 0
};

class CareerRoad : public CareerFixture, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(CareerRoad, MenuRoomSearchMatchResultMenu) {
    const RoadCase& c = GetParam();
    ASSERT_EQ(data().UserData.Cash, 350);
    openRooms();
    ASSERT_TRUE(find("RoomSelector")->activeInHierarchy());
    EXPECT_FALSE(find("MenuCohort")->activeSelf());
    EXPECT_EQ(data().GameMode, GameData::GameModes::Career);

    ASSERT_TRUE(press(card(0).findChild("Fees")));
    // The fee is gone before a frame has run: the press itself charges, not the scene switch that
    // follows.
    EXPECT_EQ(data().UserData.Cash, 300);
    EXPECT_EQ(countEvent("DollarsSpend"), 1);
    // The profile is stored with the fee taken.
    EXPECT_NE(PlayerPrefs::GetString(GameData::UserDataKey).find("\"Cash\":300"),
              std::string::npos);

    step(3); // two frames, then the switch
    ASSERT_EQ(sceneName(), "OpponentsScene");
    const std::string court = data().ScenesList[0].SceneName;
    // If the court never loads, the wait gives up at 10 seconds, which is over the upper bound
    // below and so fails the test.
    const double searched = runUntil([&] { return sceneName() == court; }, 10);
    // 2-4 s of search, 1 s of showing the rival, then the name's pulse (0.72 s).
    EXPECT_GE(searched, 2.0 + 1.0 + 0.7);
    EXPECT_LE(searched, 4.0 + 1.0 + 0.8);
    EXPECT_EQ(countEvent("game_start"), 1);
    EXPECT_EQ(countEvent("level_start_0"), 1);

    ASSERT_NE(GameManager::instance(), nullptr);
    // A marker planted after the court has loaded; the check that it is gone on the result screen
    // shows that ending the match clears the key.
    PlayerPrefs::SetString("GAME_OFFLINE_TIME", "saved");
    // The clock runs once the pre-start count-down is over.
    runUntil([] { return GameManager::instance() && !GameManager::instance()->GameOver; }, 10);
    ASSERT_FALSE(GameManager::instance()->GameOver);
    step(5); // the clock's first tick
    if (c.giveUp) {
        GameManager::instance()->GiveUpClick();
    } else {
        // Only scores and clock are set here; the match then ends through its own time-out while
        // the frames below run.
        data().PlayerScore = 10;
        data().RivalScore = 10; // a draw counts as a win
        GameManager::instance()->timeLeft = 0;
    }
    runUntil([this] { return sceneName() == "GameOverScene"; }, 10);
    ASSERT_EQ(sceneName(), "GameOverScene");
    step(1);

    const auto& profile = data().UserData;
    EXPECT_EQ(profile.Cash, c.cashAfter);
    EXPECT_EQ(profile.Played, 1);
    EXPECT_EQ(profile.Winings, c.winings);
    EXPECT_EQ(profile.Trophies.at(0), c.trophies);
    EXPECT_EQ(profile.Points, c.points);
    EXPECT_FALSE(PlayerPrefs::HasKey("GAME_OFFLINE_TIME"));
    // The same text is expected in both rows: the screen names the room's prize even after a
    // give-up, which pays nothing.
    EXPECT_EQ(textOf("Awards"), "100");
    EXPECT_NE(textOf("RivalName"), "");

    runSeconds(2.5);
    ASSERT_TRUE(press(find("GoToMenuButton")));
    step(2);
    EXPECT_EQ(sceneName(), "MenuScene");
    // A finished match must not leak into the next one: the 10 points of the drawn row and the
    // rival's name are back at their defaults.
    EXPECT_EQ(data().PlayerScore, 0);
    EXPECT_EQ(data().RivalName, "Guest (Rival)");
}

// Win: 350 - 50 + 100 = 400 cash and 5 + 10 = 15 points. GiveUp: 350 - 50 = 300, with points and
// trophies untouched.
INSTANTIATE_TEST_SUITE_P(Outcomes, CareerRoad,
                         ::testing::Values(RoadCase{"Win", false, 400, 1, 30, 15},
                                           RoadCase{"GiveUp", true, 300, 0, 0, 5}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CareerFixture, FeeEventCarriesBalanceAfterPaying) {
    openRooms();
    ASSERT_TRUE(press(card(0).findChild("Fees")));
    runSeconds(1); // the social network starts a moment after launch
    auto params = socialParams("DollarsSpend");
    ASSERT_TRUE(params);
    EXPECT_EQ(intParam(*params, "All"), 300);
    EXPECT_EQ(intParam(*params, "Spend"), 50);
    EXPECT_EQ(textParam(*params, "From"), "EntryFee");
}

TEST_F(CareerFixture, TheRoomPanelsDialogsCanBeClosed) {
    openRooms();
    ASSERT_TRUE(press(find("FreeCash")));
    GameObject* dialog = find("FreeCashDialog");
    ASSERT_TRUE(dialog->activeSelf());
    // Looked up under the dialog, so a button of the same name on another panel can't be pressed
    // by mistake.
    ASSERT_TRUE(press(dialog->findChild("CloseButton")));
    EXPECT_FALSE(dialog->activeSelf());
}

// The boundary with the next test: cash equal to the fee is enough, one less is not.
TEST_F(CareerFixture, ExactFeePaysDownToZero) {
    data().UserData.Cash = 50;
    openRooms();
    ASSERT_TRUE(press(card(0).findChild("Fees")));
    EXPECT_EQ(data().UserData.Cash, 0);
    step(3);
    EXPECT_EQ(sceneName(), "OpponentsScene");
}

// Short of every open room's fee, the player is told what is missing and offered the free
// practice, on the rooms page, instead of an empty shop.
TEST_F(CareerFixture, NotEnoughCashChargesNothingAndOffersPractice) {
    data().UserData.Cash = 49;
    openRooms();
    ASSERT_TRUE(press(card(0).findChild("Fees")));
    EXPECT_EQ(data().UserData.Cash, 49);
    EXPECT_EQ(countEvent("DollarsSpend"), 0);
    step(2);
    EXPECT_EQ(sceneName(), "MenuScene");
    EXPECT_TRUE(find("RoomSelector")->activeInHierarchy());
    EXPECT_FALSE(find("ShopPanel")->activeInHierarchy());
    EXPECT_EQ(countEvent("bank_open"), 0);
    GameObject* dialog = find("ShortfallDialog");
    ASSERT_TRUE(dialog && dialog->activeInHierarchy());
    EXPECT_EQ(dialog->findChild("Body/Message")->getComponent<Text>()->text,
              "You need 1 more coin");
    GameObject* offer = dialog->findChild("Body/Offer0");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->findChild("Text")->getComponent<Text>()->text, "PRACTICE FOR FREE");
    // A new player's first bag waits ready in its slot, and pays coins on the spot.
    GameObject* bag = dialog->findChild("Body/Offer1");
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->findChild("Text")->getComponent<Text>()->text, "OPEN YOUR BAG");
    EXPECT_EQ(dialog->findChild("Body/Offer2"), nullptr);
    ASSERT_TRUE(press(offer));
    step(3);
    EXPECT_EQ(data().GameMode, GameData::GameModes::Offline);
    EXPECT_EQ(sceneName(), data().ScenesList.front().SceneName);
}

TEST_F(CareerFixture, AShortfallsBagOfferOpensTheReadyBagOverTheRooms) {
    provideChestOpening();
    const auto ready = [] {
        int n = 0;
        for (const ChestSlotView& v : ChestSlots::views())
            n += v.state == SlotState::Opened;
        return n;
    };
    ASSERT_EQ(ready(), 1);
    data().UserData.Cash = 49;
    openRooms();
    ASSERT_TRUE(press(card(0).findChild("Fees")));
    step(2);
    GameObject* bag = find("ShortfallDialog")->findChild("Body/Offer1");
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(press(bag));
    runSeconds(1);
    EXPECT_EQ(ready(), 0);
    EXPECT_TRUE(ChestOpenings::pendingOpening().has_value());
    GameObject* opening = GameObject::find(chest_opening::dialogPath, true);
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(opening->activeInHierarchy());
    EXPECT_TRUE(find("RoomSelector")->activeInHierarchy()) << "the rooms wait under the opening";
    GameObject* dialog = find("ShortfallDialog");
    EXPECT_TRUE(!dialog || !dialog->activeInHierarchy());
}

TEST_F(CareerFixture, LockedRoomDoesNothing) {
    openRooms();
    GameObject& locked = card(1); // opens at 100 trophies; a new profile has none
    EXPECT_TRUE(locked.findChild("Lock")->activeSelf());
    EXPECT_FALSE(locked.findChild("Fees")->activeSelf());
    EXPECT_EQ(locked.findChild("Lock/ToUnlock/TrophyToOpen")->getComponent<Text>()->text,
              std::to_string(data().ScenesList[1].trophyOpen));
    // Called directly because the fee button is hidden here and a press on it would do nothing
    // anyway; the room's own lock check has to refuse.
    locked.getComponent<RoomItemController>()->RoomClick();
    step(3);
    EXPECT_EQ(sceneName(), "MenuScene");
    EXPECT_EQ(countEvent("DollarsSpend"), 0);
}

} // namespace
} // namespace swish::test
