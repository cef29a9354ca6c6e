#include "economy_fixture.hpp"

#include "economy/currency.hpp"
#include "currency_indicator.hpp"
#include "top_bar.hpp"
#include "platform/ui/slider.hpp"

#include <climits>

namespace swish::test {
namespace {

struct CurrencyTest : LaunchedEconomyTest {
    static GameData::UserDataModel stored() {
        auto read = GameData::fromStoredText(PlayerPrefs::GetString(GameData::UserDataKey));
        return read.value_or(GameData::UserDataModel{});
    }
};

TEST_F(CurrencyTest, EveryChangeReportsTheBalanceAfterItAndIsSaved) {
    // The cases share one running balance, so their order matters: Cash goes 350 + 150 = 500, then
    // 300, then 0, while Gems go 40 + 60 = 100, then 60. A case put in between shifts each later
    // `after` of the same balance.
    const struct {
        Balance balance;
        bool add;
        int amount;
        const char* from;
        const char* event;
        const char* amountKey;
        int after;
    } cases[] = {
        {Balance::Cash, true, 150, "Chest", "DollarsAdd", "Add", 500},
        {Balance::Cash, false, 200, "EntryFee", "DollarsSpend", "Spend", 300},
        {Balance::Gems, true, 60, "IAP", "CoinsAdd", "Add", 100},
        {Balance::Gems, false, 40, "OpenNowChest", "CoinsSpend", "Spend", 60},
        {Balance::Cash, false, 300, "BuyBall", "DollarsSpend", "Spend", 0}, // the whole balance
    };
    for (const auto& c : cases) {
        seen.clear();
        // Lowered before each change, so that a raised flag can only come from this one.
        data->UpdateGui = false;
        const bool done = c.add ? Currencies::add(c.balance, c.amount, c.from)
                                : Currencies::spend(c.balance, c.amount, c.from);
        ASSERT_TRUE(done) << c.event;
        EXPECT_EQ(Currencies::amount(c.balance), c.after) << c.event;
        EXPECT_TRUE(data->UpdateGui) << c.event;
        auto sent = social(c.event);
        // Exactly one event for each change; its "All" carries the balance after the change, not
        // before it.
        ASSERT_EQ(sent.size(), 1u) << c.event;
        EXPECT_EQ(intParam(*sent[0], "All"), c.after) << c.event;
        EXPECT_EQ(intParam(*sent[0], c.amountKey), c.amount) << c.event;
        EXPECT_EQ(textParam(*sent[0], "From"), c.from) << c.event;
        const auto saved = stored();
        // Gems are kept in the profile field named Coins, so the saved field has to be chosen by
        // balance.
        EXPECT_EQ(c.balance == Balance::Cash ? saved.Cash : saved.Coins, c.after) << c.event;
    }
}

TEST_F(CurrencyTest, RefusedChangesLeaveEverythingAlone) {
    // 351 and 41 are one more than the starting 350 and 40. The others are zero or negative
    // amounts, refused both ways; a spend of -10 that went through would raise the balance.
    const struct {
        Balance balance;
        bool add;
        int amount;
    } cases[] = {{Balance::Cash, false, 351}, {Balance::Gems, false, 41},
                 {Balance::Cash, true, 0},    {Balance::Gems, true, -5},
                 {Balance::Cash, false, -10}, {Balance::Gems, false, 0}};
    for (const auto& c : cases) {
        data->UpdateGui = false;
        const bool done = c.add ? Currencies::add(c.balance, c.amount, "Test")
                                : Currencies::spend(c.balance, c.amount, "Test");
        EXPECT_FALSE(done) << c.amount;
        EXPECT_FALSE(data->UpdateGui) << c.amount;
    }
    // Checked once after the loop: since no case may change anything, all six run against the same
    // starting amounts.
    EXPECT_EQ(data->UserData.Cash, 350);
    EXPECT_EQ(data->UserData.Coins, 40);
    for (const char* event : {"DollarsAdd", "DollarsSpend", "CoinsAdd", "CoinsSpend"})
        EXPECT_TRUE(social(event).empty()) << event;
}

// INT_MAX - 10 plus 100 would pass the int limit by 90. The balance stops at INT_MAX, the surplus
// is lost, and the call still counts as done.
TEST_F(CurrencyTest, ABalanceNeverOverflows) {
    data->UserData.Cash = INT_MAX - 10;
    ASSERT_TRUE(Currencies::addCash(100, "IAP"));
    EXPECT_EQ(data->UserData.Cash, INT_MAX);
}

TEST_F(CurrencyTest, ItemIdsCreditTheCrossedFields) {
    // Starts as Cash, so the first lookup has to change it and the second has to change it back.
    // The names cross: the id "Gems" leads to the balance stored in Coins, the id "Coins" to the
    // one stored in Cash.
    Balance b = Balance::Cash;
    ASSERT_TRUE(balanceOfItemId("Gems", b));
    EXPECT_EQ(b, Balance::Gems);
    ASSERT_TRUE(balanceOfItemId("Coins", b));
    EXPECT_EQ(b, Balance::Cash);
    EXPECT_FALSE(balanceOfItemId("Ball_3", b));
    EXPECT_STREQ(balanceNames(Balance::Gems).field, "Coins");
    EXPECT_STREQ(balanceNames(Balance::Cash).field, "Cash");
}

TEST_F(CurrencyTest, TopBarRewritesItsTextsWhenTheFlagIsSet) {
    GameObject& canvas = ui::makeCanvas("Canvas");
    GameObject& bar = makeTopBar(canvas);
    // After this frame the bar shows the starting 350, the text that must still stand below while
    // the flag is down.
    frame();
    Text* cash = bar.findChild("Cash/CashText")->getComponent<Text>();
    Text* gems = bar.findChild("Coins/CoinsText")->getComponent<Text>();
    Text* trophies = bar.findChild("Trophy/TrophyText")->getComponent<Text>();
    ASSERT_TRUE(cash && gems && trophies);
    ASSERT_NE(bar.findChild("Cash/CashIcon"), nullptr);
    ASSERT_NE(bar.findChild("Coins/CoinsIcon"), nullptr);

    data->UserData.Cash = 1234567;
    data->UserData.Coins = 0;
    // The bar shows the two trophy numbers as one sum: 1200 + 30 = 1,230.
    data->UserData.Trophies = {1200, 30};
    data->UpdateGui = false;
    runSeconds(0.1);
    EXPECT_EQ(cash->text, "350") << "no flag, no refresh";

    data->UpdateGui = true;
    runSeconds(0.1);
    EXPECT_EQ(cash->text, "1,234,567");
    EXPECT_EQ(gems->text, "0");
    EXPECT_EQ(trophies->text, "1,230");
    // The refresh lowers the flag itself, so the next rewrite needs a new change to raise it.
    EXPECT_FALSE(data->UpdateGui);

    // Here the flag is not set by hand; the spend raises it, which proves the whole path from the
    // change to the text.
    ASSERT_TRUE(Currencies::spendCash(1000, "EntryFee"));
    runSeconds(0.1);
    EXPECT_EQ(cash->text, "1,233,567");
}

struct IndicatorTest : CurrencyTest {
    CurrencyIndicator* indicator = nullptr;
    Slider* slider = nullptr;
    int bursts = 0;
    void SetUp() override {
        CurrencyTest::SetUp();
        // Stored before the gauge is built, because the gauge takes its first value from this key.
        PlayerPrefs::SetInt("PIGGY_BANK_GEMS", 30);
        GameObject& canvas = ui::makeCanvas("Canvas");
        GameObject& gauge = ui::makeSlider(canvas, "PiggyGauge", 0, 1000, 0);
        GameObject& icon =
            ui::makeImage(canvas, "GemIcon", "gem", ui::Layout::at({300, 0}, {80, 80}));
        slider = gauge.getComponent<Slider>();
        BuildScope scope;
        indicator = &gauge.addComponent<CurrencyIndicator>();
        indicator->slider = slider->ref<Slider>();
        indicator->icon = icon.ref();
        // Counts the calls and still builds a real burst, so the count-up runs as it would with
        // its effect.
        indicator->psCurrency = [this](GameObject* parent) -> GameObject& {
            ++bursts;
            return makeCurrencyBurst(parent, 5);
        };
    }
};

TEST_F(IndicatorTest, ShownGaugeStartsAtTheStoredAmount) {
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 30.0f);
}

TEST_F(IndicatorTest, CountsUpInSevenWholeStepsAfterTheBurst) {
    frame();
    // The end is from + 7 * ((to - from) / 7) in whole numbers. 100 to 120 has steps of 20 / 7 = 2
    // and stops at 114, not 120; 100 to 103 has steps of 0 and stays at 100, yet still bursts. A
    // fall from 120 to 99 ends on the target without a burst.
    const struct {
        int from, to, end;
        int bursts;
    } cases[] = {{100, 120, 114, 1}, {100, 107, 107, 1}, {100, 103, 100, 1}, {120, 99, 99, 0}};
    for (const auto& c : cases) {
        bursts = 0;
        indicator->updateView(int(CurrencyType::Gem), c.from, c.to);
        // Long enough for burst and count-up to finish, as the check on animating() demands.
        realFrames(1.5);
        EXPECT_FALSE(indicator->animating());
        EXPECT_FLOAT_EQ(slider->value(), float(c.end)) << c.from << "->" << c.to;
        EXPECT_EQ(CurrencyIndicator::countUpEnd(c.from, c.to), c.end);
        EXPECT_EQ(bursts, c.bursts) << c.from << "->" << c.to;
    }
}

TEST_F(IndicatorTest, IgnoresOtherTypesEqualAmountsAndHiddenGauges) {
    frame();
    indicator->updateView(int(CurrencyType::Coins), 100, 200);
    indicator->updateView(int(CurrencyType::Gem), 100, 100);
    realFrames(1.0);
    EXPECT_FLOAT_EQ(slider->value(), 30.0f);
    EXPECT_FALSE(indicator->animating());

    // Hides the gauge through its parent; the gauge's own active flag is not touched, so the
    // indicator has to look at the whole chain above it.
    indicator->gameObject().parent()->setActive(false);
    indicator->updateView(int(CurrencyType::Gem), 100, 200);
    EXPECT_FALSE(indicator->animating());
    // The counter is never reset in this test, so this also covers the two ignored calls above.
    EXPECT_EQ(bursts, 0);
}

} // namespace
} // namespace swish::test
