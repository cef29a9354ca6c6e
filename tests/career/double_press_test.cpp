#include "career_fixture.hpp"

namespace swish::test {
namespace {

// Two quick presses on room start buttons, `framesApart` frames apart: the first one pays and
// starts; the second one, on the same card or another, does nothing.
struct DoubleStart {
    const char* name;
    int firstRoom;
    int secondRoom;
    int framesApart;
};

class DoubleRoomStart : public CareerFixture, public ::testing::WithParamInterface<DoubleStart> {
protected:
    int socialCount(const std::string& name) {
        int n = 0;
        for (const RecordedEvent& e : AnalyticsServices::recorder().since(0).events)
            n += e.service == "social" && e.name == name;
        return n;
    }
};

TEST_P(DoubleRoomStart, ChargesOnceAndStartsOneMatch) {
    const DoubleStart& c = GetParam();
    data().UserData.TrophiesMax = 10000; // every room open
    data().UserData.Cash = 5000;
    openRooms();
    GameObject* first = card(c.firstRoom).findChild("Fees");
    GameObject* second = card(c.secondRoom).findChild("Fees");
    ASSERT_TRUE(press(first));
    EXPECT_FALSE(first->getComponent<Button>()->interactable); // out of play in the same frame
    step(c.framesApart);
    press(second);
    const int fee = data().ScenesList[std::size_t(c.firstRoom)].entryFee;
    EXPECT_EQ(data().UserData.Cash, 5000 - fee);
    EXPECT_EQ(countEvent("DollarsSpend"), 1);
    EXPECT_EQ(socialCount("CourtStarted"), 1);
    EXPECT_EQ(data().SelectedScene, c.firstRoom);

    step(3);
    ASSERT_EQ(sceneName(), "OpponentsScene");
    const std::string court = data().ScenesList[std::size_t(c.firstRoom)].SceneName;
    runUntil([&] { return sceneName() == court; }, 10);
    ASSERT_EQ(sceneName(), court);
    step(30);
    EXPECT_EQ(countEvent("game_start"), 1);
    EXPECT_EQ(data().UserData.Cash, 5000 - fee);
}

INSTANTIATE_TEST_SUITE_P(Presses, DoubleRoomStart,
                         ::testing::Values(DoubleStart{"SameCardOneFrameApart", 0, 0, 1},
                                           DoubleStart{"SameCardSameFrame", 0, 0, 0},
                                           DoubleStart{"AnotherCardOneFrameApart", 0, 6, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

// Two quick presses on a result-screen video button, each answered by a rewarded video: the
// bonus is paid once.
struct DoubleVideo {
    const char* name;
    const char* button;
};

class DoubleVideoPress : public CareerFixture, public ::testing::WithParamInterface<DoubleVideo> {};

TEST_P(DoubleVideoPress, CreditsOnce) {
    const DoubleVideo& c = GetParam();
    const int prize = 2 * data().ScenesList[0].entryFee;
    const int cash = data().UserData.Cash;
    showResult(0, 3, 1);
    step(2);
    GameObject* button = find(c.button);
    ASSERT_TRUE(press(button));
    EXPECT_FALSE(button->getComponent<Button>()->interactable); // out of play in the same frame
    EXPECT_FALSE(press(button));
    step(1);
    press(button);
    step(1);
    press(button);
    ads.grantEvery();
    EXPECT_EQ(data().UserData.Cash, cash + 2 * prize);
    EXPECT_EQ(countEvent("DollarsAdd"), 2); // the win and one bonus
    step(5);
    EXPECT_FALSE(press(button));
    EXPECT_EQ(data().UserData.Cash, cash + 2 * prize);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DoubleVideoPress,
                         ::testing::Values(DoubleVideo{"DoubledPrize", "x2DollarButton"},
                                           DoubleVideo{"FreeCash", "FreeCashButton"}),
                         [](const auto& row) { return std::string(row.param.name); });

// A video closed without a reward leaves its button to be tried again.
TEST_F(CareerFixture, VideoButtonComesBackAfterAVideoWithoutReward) {
    showResult(0, 3, 1);
    step(2);
    for (const char* name : {"x2DollarButton", "FreeCashButton"}) {
        GameObject* button = find(name);
        ASSERT_TRUE(press(button)) << name;
        ads.pending = {}; // closed before the reward
        ads.requested.clear();
        step(3);
        EXPECT_TRUE(press(button)) << name;
    }
}

} // namespace
} // namespace swish::test
