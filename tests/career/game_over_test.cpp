#include "career_fixture.hpp"

#include "leagues/leagues_controller.hpp"
#include "platform/ui/image.hpp"

namespace swish::test {
namespace {

// `shown` is compared as a whole, leading space included, and holds the change really applied, not
// the room's nominal one.
struct TrophyCase {
    const char* name;
    int room;
    int before;
    bool win;
    int after;
    const char* shown;
};

class ResultTrophies : public CareerFixture, public ::testing::WithParamInterface<TrophyCase> {};

// From 90 in room 0 a win adds 30, the ceiling cuts the result to 100, and the text says +10. A
// count already above the ceiling, 120, is kept and not pulled down. At the floor 5 - 16 gives 0
// and shows -5. The two zero changes differ: a win at the ceiling still shows +0, a loss from zero
// shows no text.
TEST_P(ResultTrophies, MoveWithinCeilingAndFloor) {
    const TrophyCase& c = GetParam();
    data().UserData.Trophies.assign(12, 0);
    data().UserData.Trophies[std::size_t(c.room)] = c.before;
    data().UserData.TrophiesMax = 10000; // every room open
    showResult(c.room, c.win ? 5 : 0, c.win ? 0 : 5);
    EXPECT_EQ(data().UserData.Trophies[std::size_t(c.room)], c.after);
    EXPECT_EQ(textOf("TrophyAdd"), c.shown);
    // The last count must be the one from before the match, although the profile already holds the
    // new one.
    EXPECT_EQ(textOf("TrophyLast"), std::to_string(c.before));
}

// Room 0: win 30, lose 15, ceiling 100. Room 1: win 32, lose 16, ceiling 250.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultTrophies,
    ::testing::Values(TrophyCase{"PlainWin", 0, 10, true, 40, " +30"},
                      TrophyCase{"WinCappedAtCeiling", 0, 90, true, 100, " +10"},
                      TrophyCase{"WinAtCeiling", 0, 100, true, 100, " +0"},
                      TrophyCase{"WinAboveCeilingStays", 0, 120, true, 120, " +0"},
                      TrophyCase{"PlainLoss", 1, 40, false, 24, " -16"},
                      TrophyCase{"LossFloorsAtZero", 1, 5, false, 0, " -5"},
                      TrophyCase{"LossFromZeroShowsNothing", 0, 0, false, 0, ""}),
    [](const auto& row) { return std::string(row.param.name); });

// The best total follows the capped gain: 90 + 30 stops at 100, so the best becomes 100 and not
// 120.
TEST_F(CareerFixture, WinRaisesBestTrophyTotal) {
    data().UserData.Trophies.assign(12, 0);
    data().UserData.Trophies[0] = 90;
    data().UserData.TrophiesMax = 90;
    showResult(0, 3, 2);
    EXPECT_EQ(data().UserData.TrophiesMax, 100);
}

TEST_F(CareerFixture, X2OfferedOnlyInRoomsZeroToFour) {
    data().UserData.TrophiesMax = 10000;
    for (int room = 0; room < 12; ++room) {
        showResult(room, 3, 1);
        // Every pass loads the scene anew, so the button has to be found again; a pointer from the
        // last pass would be stale.
        GameObject* x2 = find("x2DollarButton");
        ASSERT_NE(x2, nullptr);
        EXPECT_EQ(x2->activeSelf(), room <= 4) << "room " << room;
    }
}

TEST_F(CareerFixture, X2VideoDoublesThePrizeOnlyWhenGranted) {
    const int fee = data().ScenesList[2].entryFee;
    data().UserData.TrophiesMax = 10000;
    // showResult skips the room's entry, so no fee is taken and this balance is the plain base:
    // the win adds 2 fees, the video 2 more.
    const int cash = data().UserData.Cash;
    showResult(2, 3, 1);
    EXPECT_EQ(data().UserData.Cash, cash + 2 * fee);
    GameObject* x2 = find("x2DollarButton");
    EXPECT_EQ(x2->findChild("Text")->getComponent<Text>()->text,
              "+$" + std::to_string(2 * fee));
    // The button follows the gateway's readiness as frames run, hence the steps after each change
    // of the flag.
    ads.ready = false;
    step(2);
    EXPECT_FALSE(press(x2)); // no video ready: not clickable
    ads.ready = true;
    step(2);
    ASSERT_TRUE(press(x2));
    ASSERT_EQ(ads.placements.back(), "x2dollars_win_rewarded");
    EXPECT_EQ(data().UserData.Cash, cash + 2 * fee); // closed without reward so far
    ads.grant();
    EXPECT_EQ(data().UserData.Cash, cash + 4 * fee);
    EXPECT_FALSE(x2->activeSelf());
    // The award text grows to the win and the bonus together, to match what was paid.
    EXPECT_EQ(textOf("Awards"), std::to_string(4 * fee));
}

// With the fee of 50 the win pays 100 and the video another 100.
TEST_F(CareerFixture, FreeCashVideoAddsAnotherPrizeAndSaves) {
    const int fee = data().ScenesList[0].entryFee;
    const int cash = data().UserData.Cash;
    showResult(0, 3, 1);
    ASSERT_TRUE(press(find("FreeCashButton")));
    EXPECT_EQ(ads.placements.back(), "daily_bonus_boost_rewarded");
    ads.grant();
    EXPECT_EQ(data().UserData.Cash, cash + 4 * fee);
    // Read from the stored text, not from memory: the bonus must be saved when it is granted,
    // since the player may quit right here.
    EXPECT_NE(PlayerPrefs::GetString(GameData::UserDataKey)
                  .find("\"Cash\":" + std::to_string(cash + 4 * fee)),
              std::string::npos);
}

TEST_F(CareerFixture, LossHidesFreeCashAndPaysNothing) {
    const int cash = data().UserData.Cash;
    showResult(0, 1, 2);
    EXPECT_EQ(data().UserData.Cash, cash);
    EXPECT_FALSE(find("FreeCashButton")->activeSelf());
    EXPECT_FALSE(find("x2DollarButton")->activeSelf());
    EXPECT_EQ(data().UserData.Played, 1);
    EXPECT_EQ(countEvent("game_fail"), 1);
}

struct ModeCase {
    const char* name;
    GameData::GameModes mode;
    bool win;
    int played;
    int winings;
    int cashGain; // in room 0, fee 50
};

class ResultModes : public CareerFixture, public ::testing::WithParamInterface<ModeCase> {};

// Cash is compared as a gain over the balance before the result, so these rows don't depend on the
// starting cash.
TEST_P(ResultModes, CountAndPayByMode) {
    const ModeCase& c = GetParam();
    const int cash = data().UserData.Cash;
    showResult(0, c.win ? 4 : 1, c.win ? 1 : 4, c.mode);
    EXPECT_EQ(data().UserData.Played, c.played);
    EXPECT_EQ(data().UserData.Winings, c.winings);
    EXPECT_EQ(data().UserData.Cash - cash, c.cashGain);
}

// Race counts a match as played only when it is won, while Career counts losses too. Practice gets
// a winning score on purpose: even then nothing is counted or paid.
INSTANTIATE_TEST_SUITE_P(
    Modes, ResultModes,
    ::testing::Values(ModeCase{"CareerWin", GameData::GameModes::Career, true, 1, 1, 100},
                      ModeCase{"CareerLoss", GameData::GameModes::Career, false, 1, 0, 0},
                      ModeCase{"RaceWin", GameData::GameModes::Race, true, 1, 1, 100},
                      ModeCase{"RaceLoss", GameData::GameModes::Race, false, 0, 0, 0},
                      ModeCase{"Practice", GameData::GameModes::Offline, true, 0, 0, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CareerFixture, ThirdWinAsksForRatingOnce) {
    data().RateWindowCohort = "FirstCohort";
    data().ShowRatePanel = false;
    std::vector<bool> flags;
    for (int match = 0; match < 4; ++match) {
        showResult(0, 2, 1);
        flags.push_back(data().ShowRatePanel);
        // Cleared by hand after each match, so the false of the fourth pass proves that the
        // request isn't raised again, not just that it was left unset.
        data().ShowRatePanel = false;
    }
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true, false}));
}

// The same three wins as above; only the cohort differs, so it alone holds the request back.
TEST_F(CareerFixture, ThirdWinInOtherRateCohortDoesNotAsk) {
    data().RateWindowCohort = "SecondCohort";
    for (int match = 0; match < 3; ++match) showResult(0, 2, 1);
    EXPECT_FALSE(data().ShowRatePanel);
}

TEST_F(CareerFixture, SettlementFeedsTheLeaguesAndPlacesTheWonChest) {
    data().UserData.TrophiesMax = 10000;
    data().UserData.gifts = {{0, 1, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    PlayerPrefs::SetInt("TutorialChestID", 4);
    PlayerPrefs::SetInt("ChestNumber", 2); // a rare chest
    PlayerPrefs::SetString(LeaguesController::kLastMatchesKey, "0;0;0");
    showResult(3, 2, 1);
    showResult(3, 0, 1);
    // The leagues' window of last results took the win, then the loss.
    EXPECT_EQ(PlayerPrefs::GetString(LeaguesController::kLastMatchesKey), "0;0;0;1;0");
    // The win put a closed rare chest of the room's league into the first empty slot; the loss
    // placed nothing.
    const std::vector<GiftData> expected = {{0, 1, 3}, {1, 4, 1}, {0, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(GameData::instance()->UserData.gifts, expected);
    EXPECT_EQ(PlayerPrefs::GetInt("ChestNumber"), 3);
    EXPECT_EQ(countEvent("chest_gain"), 2) << "the loss's result asks for its chest too";
}

TEST_F(CareerFixture, AWinWithEverySlotTakenPlacesNothingAndSaysSo) {
    data().UserData.gifts = {{0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}};
    PlayerPrefs::SetInt("TutorialChestID", 4);
    PlayerPrefs::SetInt("ChestNumber", 5);
    showResult(0, 2, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ChestNumber"), 5);
    EXPECT_TRUE(find("giftImage")->child(0)->activeSelf()) << "the slots-full overlay";
    EXPECT_EQ(countEvent("chest_gain"), 1);
}

// The offer needs both a loss and a ball below the recommended one. Pressing it leaves for the
// menu with the shop scrolled to the chests, not to the coins.
TEST_F(CareerFixture, RecommendedBallAfterLossLeadsToChestShop) {
    data().UserData.UserBall = 0; // below room 0's recommended ball 1
    showResult(0, 0, 1);
    GameObject* offer = find("ballRecommended");
    ASSERT_TRUE(offer->activeSelf());
    ASSERT_TRUE(press(offer));
    step(2);
    EXPECT_EQ(sceneName(), "MenuScene");
    step(30);
    GameObject* shop = find("ShopPanel");
    ASSERT_TRUE(shop->activeInHierarchy());
    GameObject* content = shop->findChild("Scroll View/Viewport/Content");
    EXPECT_FLOAT_EQ(content->transform().localPosition.y,
                    std::abs(content->findChild("BagsHeader")->transform().localPosition.y) - 30);
}

// Each half removes one condition of the offer: first the loss, then the weaker ball. Owning
// exactly the recommended ball, 1, is enough to hide it.
TEST_F(CareerFixture, NoRecommendedBallAfterWinOrWithGoodBall) {
    showResult(0, 2, 1);
    EXPECT_FALSE(find("ballRecommended")->activeSelf());
    data().UserData.UserBall = 1;
    showResult(0, 0, 1);
    EXPECT_FALSE(find("ballRecommended")->activeSelf());
}

// For room 8 the recommendation is the last ball in the list: owning it hides the offer, and
// owning ball 0 brings the offer up with the last ball's picture.
TEST_F(CareerFixture, TheTopRoomsRecommendTheBestBallThereIs) {
    const int best = int(data().Balls.size()) - 1;
    data().UserData.UserBall = best; // nothing better to buy
    showResult(8, 0, 1);
    EXPECT_FALSE(find("ballRecommended")->activeSelf());
    data().UserData.UserBall = 0;
    showResult(8, 0, 1);
    GameObject* offer = find("ballRecommended");
    ASSERT_TRUE(offer->activeSelf());
    GameObject* picture = offer->findChild("BallImage");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getComponent<Image>()->sprite, data().Balls[std::size_t(best)].Image);
    // Two empty names would also compare equal above, so this makes sure that a real picture was
    // matched.
    EXPECT_FALSE(data().Balls[std::size_t(best)].Image.empty());
}

} // namespace
} // namespace swish::test
