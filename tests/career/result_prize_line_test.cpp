#include "career_fixture.hpp"

namespace swish::test {
namespace {

class ResultPrizeLine : public CareerFixture {
protected:
    std::string childText(const char* parent, const char* child) {
        GameObject* obj = find(parent);
        GameObject* c = obj ? obj->findChild(child) : nullptr;
        Text* t = c ? c->getComponent<Text>() : nullptr;
        return t ? t->text : "<missing>";
    }
    std::string caption() { return childText("PrizePanel", "Text"); }
    std::string freeCashLabel() { return childText("FreeCashButton", "Text"); }
    bool hasVideoMark(const char* button) {
        GameObject* obj = find(button);
        return obj && obj->findChild("VideoIcon");
    }
};

// The prize line always reads what the screen paid, whichever videos were watched.
TEST_F(ResultPrizeLine, ShowsEverythingPaidAfterEachVideo) {
    const int prize = 2 * data().ScenesList[0].entryFee;
    const int cash = data().UserData.Cash;
    showResult(0, 3, 1);
    EXPECT_EQ(textOf("Awards"), std::to_string(prize));
    EXPECT_EQ(caption(), "PRIZE");
    EXPECT_EQ(freeCashLabel(), "+$" + std::to_string(prize));
    // Both pay the same amount: only the words over it tell the two offers apart.
    EXPECT_EQ(childText("FreeCashButton", "Offer"), "FREE CASH");
    EXPECT_EQ(childText("x2DollarButton", "Offer"), "DOUBLE PRIZE");
    EXPECT_TRUE(hasVideoMark("FreeCashButton"));
    EXPECT_TRUE(hasVideoMark("x2DollarButton"));

    ASSERT_TRUE(press(find("x2DollarButton")));
    ads.grant();
    runSeconds(1); // the coins land
    EXPECT_EQ(textOf("Awards"), std::to_string(2 * prize));
    step(2);
    ASSERT_TRUE(press(find("FreeCashButton")));
    ads.grant();
    runSeconds(1);
    EXPECT_EQ(data().UserData.Cash, cash + 3 * prize);
    EXPECT_EQ(textOf("Awards"), std::to_string(3 * prize));
}

// The line counts up to the new total as the video's coins land in it, not before.
TEST_F(ResultPrizeLine, FreeCashAloneAddsToTheShownPrize) {
    const int prize = 2 * data().ScenesList[0].entryFee;
    showResult(0, 3, 1);
    ASSERT_TRUE(press(find("FreeCashButton")));
    ads.grant();
    EXPECT_EQ(textOf("Awards"), std::to_string(prize));
    runSeconds(1);
    EXPECT_EQ(textOf("Awards"), std::to_string(2 * prize));
}

// Practice pays no prize: the line says so, and the free-cash video (which does pay) then shows
// what it paid.
TEST_F(ResultPrizeLine, PracticeShowsNoPrizeUntilAVideoPays) {
    const int prize = 2 * data().ScenesList[0].entryFee;
    const int cash = data().UserData.Cash;
    showResult(0, 3, 1, GameData::GameModes::Offline);
    EXPECT_EQ(textOf("Awards"), "NO PRIZE");
    EXPECT_EQ(caption(), "PRACTICE");
    EXPECT_EQ(data().UserData.Cash, cash);
    ASSERT_TRUE(press(find("FreeCashButton")));
    ads.grant();
    runSeconds(1);
    EXPECT_EQ(data().UserData.Cash, cash + prize);
    EXPECT_EQ(textOf("Awards"), std::to_string(prize));
    EXPECT_EQ(caption(), "FOR THE VIDEO");
}

TEST_F(ResultPrizeLine, APracticeLossShowsNoPrize) {
    showResult(0, 0, 3, GameData::GameModes::Offline);
    EXPECT_EQ(textOf("Awards"), "NO PRIZE");
}

} // namespace
} // namespace swish::test
