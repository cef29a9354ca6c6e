#include "career_fixture.hpp"

namespace swish::test {
namespace {

// A credit the player has seen must survive quitting at once: relaunching reads it back.
struct SeenCredit {
    const char* name;
    const char* button; // the result screen's video button
    const char* placement;
};

class SeenCreditSurvivesARelaunch : public CareerFixture,
                                    public ::testing::WithParamInterface<SeenCredit> {};

TEST_P(SeenCreditSurvivesARelaunch, AfterTheResultScreenVideo) {
    const SeenCredit& c = GetParam();
    const int prize = 2 * data().ScenesList[0].entryFee;
    const int cash = data().UserData.Cash;
    showResult(0, 3, 1);
    step(2);
    ASSERT_TRUE(press(find(c.button)));
    ASSERT_EQ(ads.placements.back(), c.placement);
    ads.grant();
    ASSERT_EQ(data().UserData.Cash, cash + 2 * prize); // what the screen now shows

    relaunch(); // quit straight from the result screen
    EXPECT_EQ(data().UserData.Cash, cash + 2 * prize);
}

INSTANTIATE_TEST_SUITE_P(
    Videos, SeenCreditSurvivesARelaunch,
    ::testing::Values(SeenCredit{"DoubledPrize", "x2DollarButton", "x2dollars_win_rewarded"},
                      SeenCredit{"FreeCash", "FreeCashButton", "daily_bonus_boost_rewarded"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CareerFixture, DoubledPrizeIsReportedWithTheBalanceAfterIt) {
    const int prize = 2 * data().ScenesList[1].entryFee;
    data().UserData.TrophiesMax = 10000;
    const int cash = data().UserData.Cash;
    showResult(1, 3, 1);
    step(2);
    ASSERT_TRUE(press(find("x2DollarButton")));
    ads.grant();
    const auto params = socialParams("DollarsAdd");
    ASSERT_TRUE(params);
    EXPECT_EQ(intParam(*params, "All"), cash + 2 * prize);
    EXPECT_EQ(intParam(*params, "Add"), prize);
    EXPECT_EQ(textParam(*params, "From"), "Rewarded");
    EXPECT_TRUE(data().UpdateGui);
}

// The welcome gift is the player's from the press, not from the end of the dialog's animation.
TEST_F(CareerFixture, WelcomeGiftSurvivesQuittingWhileItsDialogCloses) {
    const int cash = data().UserData.Cash;
    data().FBFirstLogin = true;
    engine_->loadSceneNow("MenuScene");
    runSeconds(1.5); // the menu slides in and the gift's button grows
    GameObject* collect = find("CollectButton");
    ASSERT_NE(collect, nullptr);
    ASSERT_TRUE(press(collect));
    EXPECT_FALSE(collect->activeSelf()); // one press only
    step(1);

    relaunch();
    EXPECT_EQ(data().UserData.Cash, cash + 10000);
}

} // namespace
} // namespace swish::test
