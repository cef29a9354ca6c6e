// The chest opening over the menu: resumed at start from the card a closed game stopped at, one
// reward credited per card and none by the screen itself, a tap during a turn only ending it,
// the bonus card credited only by its video's reward, the summary and the back key.
#include "career_fixture.hpp"

#include "chests/chest_bonus.hpp"
#include "chests/chest_keys.hpp"
#include "chests/chest_opening.hpp"
#include "items/items_controller.hpp"
#include "leagues/divisions_controller.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/json_record.hpp"
#include "rooms/chest_opening_dialog.hpp"
#include "rooms/chest_opening_names.hpp"
#include "services/fb_manager.hpp"

namespace swish::test {
namespace {

const std::string kDialog = chest_opening::dialogPath;

class ChestOpeningTest : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        provideChestOpening();
        data().UserData.Tutorial = 1;
        data().SaveUserData();
        PlayerPrefs::SetInt(cohort_keys::chestRewardGroup, 2);
    }

    // A stored opening, as a closed game leaves it, and the game started again.
    void resumeWith(std::vector<StoredReward> rewards, int revealed = 0) {
        ChestOpening opening;
        opening.source = "slot";
        opening.giftRarity = 1;
        opening.rewards = std::move(rewards);
        opening.revealed = revealed;
        PlayerPrefs::SetString(chest_keys::kOpening, toJson(opening));
        relaunch(1); // to the menu's first frame, which shows the opening
    }
    ChestOpeningDialog* dialog() {
        GameObject* obj = find(kDialog);
        return obj && obj->activeInHierarchy() ? obj->getComponent<ChestOpeningDialog>() : nullptr;
    }
    ChestOpeningDialog::Phase phase() {
        ChestOpeningDialog* d = dialog();
        return d ? d->phase() : ChestOpeningDialog::Phase::Closed;
    }
    int revealed() {
        const auto pending = ChestOpenings::pendingOpening();
        return pending ? pending->revealed : -1;
    }
    static int cards(const std::string& id) { return PlayerPrefs::GetInt(Item::cardsKey(id), 0); }
    bool tap() { return press(find(kDialog + "/" + chest_opening::tapButton)); }
    void untilShown() { runSeconds(ChestOpeningDialog::kFlipSeconds + 0.1); }

    const std::vector<StoredReward> kThree = {{"Shirt_1", 7}, {"Coins", 20}, {"Gems", 3}};
};

TEST_F(ChestOpeningTest, AClosedGamesOpeningGoesOnFromItsCardCreditingEachOnce) {
    const int shorts = cards("Shorts_1"), shirt = cards("Shirt_1");
    const int cash = data().UserData.Cash;
    resumeWith({{"Shirt_1", 7}, {"Coins", 20}, {"Shorts_1", 2}}, 1); // the shirt was credited
    ASSERT_NE(dialog(), nullptr) << "the menu shows the stored opening again";
    EXPECT_EQ(dialog()->cardsLeft(), 2);
    EXPECT_EQ(textOf(kDialog + "/Counter/Left"), "CARDS LEFT");
    EXPECT_EQ(textOf(kDialog + "/" + chest_opening::title), "RARE BAG");
    EXPECT_EQ(phase(), ChestOpeningDialog::Phase::ChestOpening);
    EXPECT_EQ(revealed(), 1) << "nothing is credited while the chest opens";
    runSeconds(0.25);
    EXPECT_EQ(phase(), ChestOpeningDialog::Phase::ChestOpening);
    runSeconds(0.1);
    EXPECT_EQ(phase(), ChestOpeningDialog::Phase::Flipping)
        << "the next card comes by itself, 0.3 s after the chest";
    EXPECT_EQ(data().UserData.Cash, cash + 20);
    EXPECT_EQ(revealed(), 2);
    EXPECT_EQ(textOf(kDialog + "/Card/Face/OnFrame/Amount"), "+20");
    EXPECT_EQ(textOf(kDialog + "/Counter/CountText"), "1");
    EXPECT_EQ(textOf(kDialog + "/Counter/Left"), "CARD LEFT");

    ASSERT_TRUE(tap()); // during the turn: only its end
    EXPECT_EQ(phase(), ChestOpeningDialog::Phase::CardShown);
    EXPECT_EQ(revealed(), 2);
    EXPECT_EQ(cards("Shorts_1"), shorts);
    ASSERT_TRUE(tap());
    EXPECT_EQ(cards("Shorts_1"), shorts + 2);
    EXPECT_FALSE(PlayerPrefs::HasKey(chest_keys::kOpening)) << "the last card forgets the opening";
    EXPECT_EQ(cards("Shirt_1"), shirt) << "the card an earlier run credited is not credited again";
    // The summary counts what the earlier run gave too.
    untilShown();
    ASSERT_TRUE(tap());
    ASSERT_EQ(phase(), ChestOpeningDialog::Phase::BonusOffer);
    ASSERT_TRUE(press(find(kDialog + "/BonusOffer/Close")));
    ASSERT_EQ(phase(), ChestOpeningDialog::Phase::Summary);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& r : dialog()->received()) got.emplace_back(r.id, r.amount);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"Shirt_1", 7}, {"Coins", 20}, {"Shorts_1", 2}}));
    EXPECT_EQ(find(kDialog + "/Summary/Rewards")->childCount(), 3u);
    ASSERT_TRUE(press(find(kDialog + "/Summary/ContinueButton")));
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(ChestOpeningTest, TheBonusCardIsCreditedOnlyWhenItsVideoRewardComes) {
    resumeWith(kThree);
    runSeconds(ChestOpeningDialog::kChestSeconds + 0.05);
    for (int i = 0; i < 2; ++i) {
        untilShown();
        ASSERT_TRUE(tap());
    }
    untilShown();
    const int shirt = cards("Shirt_1"), cash = data().UserData.Cash, gems = data().UserData.Coins;
    ASSERT_TRUE(tap());
    ASSERT_EQ(phase(), ChestOpeningDialog::Phase::BonusOffer);
    const std::string amount = textOf(kDialog + "/Card/Face/OnFrame/Amount");
    EXPECT_TRUE(amount == "+10" || amount == "+30") << amount << ": one and a half, never gems";
    EXPECT_EQ(cards("Shirt_1"), shirt) << "the offer alone credits nothing";
    EXPECT_EQ(data().UserData.Cash, cash);

    ads.ready = false;
    step(2);
    EXPECT_FALSE(press(find(kDialog + "/BonusOffer/AdButton"))) << "no video, no press";
    EXPECT_TRUE(find(kDialog + "/BonusOffer/NoVideo")->activeInHierarchy());
    ads.ready = true;
    step(2);
    ASSERT_TRUE(press(find(kDialog + "/BonusOffer/AdButton")));
    EXPECT_EQ(ads.placements.back(), chest_opening::videoPlacement);
    ads.ready = false; // the gateway holds no other video while this one plays
    step(2);
    EXPECT_FALSE(find(kDialog + "/BonusOffer/NoVideo")->activeInHierarchy())
        << "the video being watched is not \"no video\"";
    ads.ready = true; // closed early; another video came and went
    step(2);
    ads.ready = false;
    step(2);
    EXPECT_TRUE(find(kDialog + "/BonusOffer/NoVideo")->activeInHierarchy());
    EXPECT_EQ(phase(), ChestOpeningDialog::Phase::BonusOffer) << "a video not watched to its end leaves the offer";
    EXPECT_EQ(cards("Shirt_1") + data().UserData.Cash, shirt + cash);
    ads.grant();
    ads.grant(); // a second report of the same reward
    if (amount == "+10") EXPECT_EQ(cards("Shirt_1"), shirt + 10);
    else EXPECT_EQ(data().UserData.Cash, cash + 30);
    EXPECT_EQ(data().UserData.Coins, gems);
    EXPECT_EQ(phase(), ChestOpeningDialog::Phase::Summary);
}

TEST_F(ChestOpeningTest, NoBonusCardDuringTheLessonOrForACohortWithoutOne) {
    struct Case {
        const char* name;
        int tutorial, group;
        std::vector<StoredReward> rewards;
    };
    const Case cases[] = {
        {"the lesson", 0, 2, {{"Shirt_1", 7}}},
        {"a group with no bonus", 1, 5, {{"Shirt_1", 7}}},
        {"a chest of gems", 1, 2, {{"Gems", 3}, {"Gems", 1}}},
    };
    for (const Case& c : cases) {
        data().UserData.Tutorial = c.tutorial;
        data().SaveUserData();
        PlayerPrefs::SetInt(cohort_keys::chestRewardGroup, c.group);
        resumeWith(c.rewards);
        runSeconds(ChestOpeningDialog::kChestSeconds + 0.05);
        for (std::size_t i = 1; i < c.rewards.size(); ++i) {
            untilShown();
            tap();
        }
        untilShown();
        ASSERT_TRUE(tap()) << c.name;
        EXPECT_EQ(phase(), ChestOpeningDialog::Phase::Summary) << c.name;
        EXPECT_TRUE(ads.placements.empty()) << c.name;
    }
}

TEST_F(ChestOpeningTest, TheBackKeyTapsDeclinesTheBonusAndClosesAtTheEnd) {
    resumeWith({{"Shirt_1", 7}, {"Coins", 20}});
    const auto back = [this] {
        Input::pressBack();
        Input::beginFrame();
        step(1);
        Input::beginFrame();
    };
    back(); // while the chest opens: the first card at once
    EXPECT_EQ(revealed(), 1);
    back(); // ends the turn
    EXPECT_EQ(phase(), ChestOpeningDialog::Phase::CardShown);
    back();
    EXPECT_FALSE(PlayerPrefs::HasKey(chest_keys::kOpening));
    back();
    back();
    ASSERT_EQ(phase(), ChestOpeningDialog::Phase::BonusOffer);
    back();
    ASSERT_EQ(phase(), ChestOpeningDialog::Phase::Summary);
    back();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(sceneName(), "MenuScene");
}

} // namespace
} // namespace swish::test

namespace swish::test {
namespace {

// A chest opened in a division gives that division's share on top, stored with the roll.
TEST_F(ChestOpeningTest, AChestOpenedInADivisionCarriesItsBonus) {
    const auto& divisions = DivisionsController::divisions();
    ASSERT_GT(divisions.size(), 1u);
    const int top = static_cast<int>(divisions.size()) - 1;
    DivisionsController::setCurrentDivisionId(top);
    const auto opening = ChestOpenings::beginOpening(ChestSource::fromDialogId(13));
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->bonusPercent, static_cast<int>(std::lround(divisions[top].bonus * 100)));
    EXPECT_GT(opening->bonusPercent, 0);
}

} // namespace
} // namespace swish::test
