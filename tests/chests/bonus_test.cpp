// The bonuses on a chest's rewards: the division's share in whole numbers, the bonus card's one
// and a half times, who is offered the bonus card, the guided steps' replaced first reward, and
// a seeded run rolling the same chest again.
#include "chest_fixture.hpp"

#include "chests/chest_bonus.hpp"
#include "chests/chest_links.hpp"
#include "chests/reward_roll.hpp"
#include "platform/core/random.hpp"
#include "tutorial/tutorial_chest_rewards.hpp"

#include <climits>
#include <deque>

namespace swish::test {
namespace {

int cards(const std::string& id) { return PlayerPrefs::GetInt(Item::cardsKey(id), 0); }

TEST(DivisionBonus, IsAddedInWholeNumbersWithoutLosingACardToRounding) {
    struct Case {
        int amount, percent, credited;
    };
    const Case cases[] = {
        {100, 5, 105},  // single precision gives 104.99... and cuts it to 104
        {20, 25, 25},   {10, 10, 11}, {7, 0, 7},   {1, 50, 1}, // a half card is not a card
        {3, -5, 3},     // a damaged share gives nothing rather than taking cards
        {INT_MAX, 10, INT_MAX}, {0, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withDivisionBonus(c.amount, c.percent), c.credited) << c.amount << " + " << c.percent << "%";
}

TEST(BonusCard, IsOneAndAHalfTimesWithHalvesToEven) {
    const std::pair<int, int> cases[] = {{7, 10}, {5, 8}, {3, 4}, {1, 2}, {2, 3}, {20, 30}, {0, 0},
                                         {INT_MAX, INT_MAX}};
    for (const auto& [amount, bonus] : cases) EXPECT_EQ(bonusCardAmount(amount), bonus) << amount;
}

// Answers the draws it is given, in order, and records their ranges.
struct ScriptedRandom : RollRandom {
    std::deque<int> draws;
    std::vector<std::pair<int, int>> asked;
    int range(int lo, int hi) override {
        asked.emplace_back(lo, hi);
        const int v = draws.empty() ? lo : draws.front();
        if (!draws.empty()) draws.pop_front();
        return v;
    }
    float range(float lo, float) override { return lo; }
};

TEST(BonusCard, IsOfferedByTheCohortForARewardThatIsNotGems) {
    const std::vector<StoredReward> mixed = {{"Gems", 5}, {"Shirt_1", 7}, {"Coins", 40}};
    struct Case {
        const char* name;
        std::vector<StoredReward> rewards;
        int group;
        std::deque<int> draws;
        std::optional<int> index;
    };
    const Case cases[] = {
        {"cohort 2 always, the second of the two that are not gems", mixed, 2, {1}, 2},
        {"cohort 1 at a draw of 30", mixed, 1, {30, 0}, 1},
        {"cohort 1 not at a draw of 31", mixed, 1, {31}, std::nullopt},
        {"another group never", mixed, 3, {0, 0}, std::nullopt},
        {"a chest of gems only never", {{"Gems", 5}, {"Gems", 2}}, 2, {0}, std::nullopt},
    };
    for (const Case& c : cases) {
        ScriptedRandom random;
        random.draws = c.draws;
        EXPECT_EQ(bonusCardIndex(c.rewards, c.group, random), c.index) << c.name;
        if (c.group == 1) {
            ASSERT_FALSE(random.asked.empty()) << c.name;
            EXPECT_EQ(random.asked[0], std::make_pair(0, 101)) << c.name << ": 101 chances";
        }
    }
}

TEST_F(ChestTest, TheDivisionBonusIsKeptWithTheRollAndRaisesEveryCreditNotTheCard) {
    pastTheTutorialChests();
    chestLinks().divisionBonus.provide([] { return DivisionBonus{25, "SILVER"}; });
    gifts() = {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const auto opening = ChestSlots::openReady(0);
    ASSERT_TRUE(opening.has_value());
    EXPECT_EQ(opening->bonusPercent, 25);
    // A division changed meanwhile (or a restart) does not change what this chest credits.
    chestLinks().divisionBonus.provide([] { return DivisionBonus{}; });
    restart();
    data = &launch();
    for (const StoredReward& r : opening->rewards) {
        const int cash = data->UserData.Cash, gems = data->UserData.Coins, before = cards(r.id);
        const auto shown = ChestOpenings::revealNext();
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->amount, r.amount) << "the card shows the rolled amount";
        const int credited = withDivisionBonus(r.amount, 25);
        EXPECT_EQ(shown->credited, credited);
        if (r.id == "Coins") EXPECT_EQ(data->UserData.Cash, cash + credited);
        else if (r.id == "Gems") EXPECT_EQ(data->UserData.Coins, gems + credited);
        else EXPECT_EQ(cards(r.id), before + credited) << r.id;
    }
}

TEST_F(ChestTest, TheBonusCardCreditsOneAndAHalfTimesWithoutTheDivisionBonus) {
    chestLinks().divisionBonus.provide([] { return DivisionBonus{10, "GOLD"}; });
    const int before = cards("Shirt_1"), cash = data->UserData.Cash;
    EXPECT_EQ(ChestOpenings::creditBonusCard({"Shirt_1", 7}), 10);
    EXPECT_EQ(cards("Shirt_1"), before + 10);
    EXPECT_EQ(ChestOpenings::creditBonusCard({"Coins", 20}), 30);
    EXPECT_EQ(data->UserData.Cash, cash + 30);
    EXPECT_EQ(ChestOpenings::creditBonusCard({"NoSuchItem", 4}), 0);
}

TEST_F(ChestTest, AGuidedStepThatTeachesWithCardsReplacesTheFirstRewardInTheStoredRoll) {
    for (const char* step : {"EquipmentClick", "EquipmentClick2", "CareerClick"}) {
        chestLinks().tutorialFirstReward.provide([step] { return tutorialChestReward(step); });
        gifts() = {{0, 1, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        const auto opening = ChestSlots::openReady(0);
        ASSERT_TRUE(opening && !opening->rewards.empty()) << step;
        const auto stored = ChestOpenings::pendingOpening();
        ASSERT_TRUE(stored.has_value()) << step;
        const auto taught = tutorialChestReward(step);
        if (taught) {
            EXPECT_EQ(stored->rewards.front(), *taught) << step;
        }
        EXPECT_EQ(stored->rewards, opening->rewards) << step << ": the shown roll is the stored one";
        ChestOpenings::creditPending();
    }
    EXPECT_EQ(tutorialChestReward("EquipmentClick"), (StoredReward{"Shirt_1", 4}));
    EXPECT_EQ(tutorialChestReward("EquipmentClick2"), (StoredReward{"Shorts_1", 2}));
    EXPECT_FALSE(tutorialChestReward("PlayClick").has_value());
}

TEST_F(ChestTest, TheSameSeedRollsTheSameChestAgain) {
    pastTheTutorialChests();
    const auto rollOnce = [this](unsigned seed) {
        Random::seed(seed);
        gifts() = {{3, 5, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        const auto opening = ChestSlots::openReady(0);
        ChestOpenings::creditPending();
        return opening ? opening->rewards : std::vector<StoredReward>{};
    };
    const auto first = rollOnce(11);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(rollOnce(11), first);
    bool anotherDiffers = false;
    for (unsigned seed = 12; seed < 16; ++seed) anotherDiffers |= rollOnce(seed) != first;
    EXPECT_TRUE(anotherDiffers) << "the roll reads the seeded generator";
}

} // namespace
} // namespace swish::test
