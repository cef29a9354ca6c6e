#include "economy_fixture.hpp"

#include "economy/currency.hpp"
#include "economy/currency_flight.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>

namespace swish::test {
namespace {

// A top bar of two chips, coins left and gems right, as the menu's.
struct CurrencyFlightTest : LaunchedEconomyTest {
    GameObject* coinIcon = nullptr;
    GameObject* gemIcon = nullptr;
    void SetUp() override {
        LaunchedEconomyTest::SetUp();
        GameObject& canvas = ui::makeCanvas("Canvas");
        GameObject& coin =
            ui::makeImage(canvas, "CoinIcon", "coin", ui::Layout::at({-300, 850}, {84, 84}));
        GameObject& gem =
            ui::makeImage(canvas, "GemIcon", "gem", ui::Layout::at({300, 850}, {84, 84}));
        coin.addComponent<BalanceChipTarget>().balance = Balance::Cash;
        gem.addComponent<BalanceChipTarget>().balance = Balance::Gems;
        coinIcon = &coin;
        gemIcon = &gem;
        frame();
    }
    static std::vector<CurrencyFlight*> flights() {
        std::vector<CurrencyFlight*> all;
        if (GameObject* canvas = GameObject::find("CurrencyFlightCanvas"))
            for (std::size_t i = 0; i < canvas->childCount(); ++i)
                if (auto* f = canvas->child(i)->getComponent<CurrencyFlight>()) all.push_back(f);
        return all;
    }
    static Vec2 centre(GameObject& obj) { return RectTransform::of(obj).worldRect().center(); }
};

// Gems credited fly into the gem chip, one particle a gem up to ten, land on it and go.
TEST_F(CurrencyFlightTest, ACreditFliesIntoItsOwnChipAndLandsThere) {
    ASSERT_TRUE(Currencies::addGems(3, "Chest"));
    auto started = flights();
    ASSERT_EQ(started.size(), 1u);
    CurrencyFlight& flight = *started[0];
    EXPECT_EQ(flight.particleCount(), 3);
    EXPECT_EQ(flight.target.get(), gemIcon);
    const Ref<CurrencyFlight> ref = flight.ref<CurrencyFlight>();
    GameObject* particle = flight.gameObject().child(0);
    ASSERT_NE(particle, nullptr);
    const float startDistance = glm::length(centre(*particle) - centre(*gemIcon));
    EXPECT_GT(startDistance, 500) << "the burst starts away from the chip";
    for (int i = 0; i < 300 && ref.get() && !ref->landed(); ++i)
        realFrames(0.01);
    ASSERT_TRUE(ref.get());
    EXPECT_LT(glm::length(centre(*particle) - centre(*gemIcon)), 1.0f) << "landed on the icon";
    realFrames(1.0);
    EXPECT_TRUE(flights().empty()) << "the flight removes itself";

    ASSERT_TRUE(Currencies::addCash(500, "Rewarded"));
    ASSERT_EQ(flights().size(), 1u);
    EXPECT_EQ(flights()[0]->particleCount(), CurrencyFlight::kMaxParticles);
    EXPECT_EQ(flights()[0]->target.get(), coinIcon);
}

// A prize line that already shows the new total counts up to it from the old one while the
// coins come in, and reads the total once they land; a line its owner rewrites meanwhile is
// left as written.
TEST_F(CurrencyFlightTest, ANumberTargetCountsUpAsTheCoinsLand) {
    coinIcon->setActive(false);
    GameObject& canvas = *GameObject::find("Canvas");
    GameObject& line = ui::makeText(canvas, "Awards", "300", 80);
    line.addComponent<BalanceChipTarget>().balance = Balance::Cash;
    Text& shown = *line.getComponent<Text>();
    frame();
    ASSERT_TRUE(Currencies::addCash(200, "Rewarded"));
    ASSERT_EQ(flights().size(), 1u);
    const Ref<CurrencyFlight> flight = flights()[0]->ref<CurrencyFlight>();
    EXPECT_EQ(shown.text, "100") << "the line starts from what was shown before the credit";
    std::vector<int> counted;
    for (int i = 0; i < 300 && flight.get() && !flight->landed(); ++i) {
        realFrames(0.01);
        counted.push_back(std::stoi(shown.text));
    }
    ASSERT_TRUE(flight.get());
    EXPECT_EQ(shown.text, "300");
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
    const auto between = [](int v) { return v > 100 && v < 300; };
    EXPECT_TRUE(std::any_of(counted.begin(), counted.end(), between))
        << "some values between the old and the new total are shown";

    ASSERT_TRUE(Currencies::addCash(50, "Rewarded"));
    shown.text = "NO PRIZE";
    realFrames(1.0);
    EXPECT_EQ(shown.text, "NO PRIZE");
}

// No chip of that balance on screen, a spend or a refused credit: nothing flies.
TEST_F(CurrencyFlightTest, NothingFliesWithoutAShownChipOrACredit) {
    gemIcon->setActive(false);
    ASSERT_TRUE(Currencies::addGems(5, "Chest"));
    ASSERT_TRUE(Currencies::spendCash(1, "EntryFee"));
    EXPECT_FALSE(Currencies::addCash(0, "Chest"));
    frame();
    EXPECT_TRUE(flights().empty());
}

} // namespace
} // namespace swish::test
