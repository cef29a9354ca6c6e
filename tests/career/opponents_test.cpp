#include "career_fixture.hpp"

#include "rooms/fake_avatars.hpp"

#include <algorithm>
#include <set>

namespace swish::test {
namespace {

TEST_F(CareerFixture, FakePlayersComeFromAvatarPicturesWithoutSetPictures) {
    ASSERT_GE(ensureFakePlayers(data()), 30u);
    std::set<std::string> names;
    for (const FakePlayer& p : data().listPlayerFake) {
        EXPECT_EQ(p.namePlayer, p.avatarPlayer);
        EXPECT_NE(p.namePlayer, "TitleBg");
        EXPECT_NE(p.namePlayer, "NoAvatar");
        names.insert(p.namePlayer);
    }
    // The set drops repeats, so equal sizes mean no name is used twice.
    EXPECT_EQ(names.size(), data().listPlayerFake.size());
}

TEST(AvatarSets, BrokenTextGivesNoSetsAndStrayEntriesAreSkipped) {
    EXPECT_FALSE(parseAvatarSets("{not json"));
    // The number and the empty name are dropped one by one, while a 7 in place of a list gives an
    // empty list and does not fail the parse.
    auto sets = parseAvatarSets(R"({"fakeAvatars": ["Ann", 3, ""], "fakeAvatarsNew": 7})");
    ASSERT_TRUE(sets);
    EXPECT_EQ(sets->fakeAvatars, (std::vector<std::string>{"Ann"}));
    EXPECT_TRUE(sets->fakeAvatarsNew.empty());
}

TEST(OpponentDraw, EmptyListAlwaysGivesTheGuestAndOtherwiseAboutHalf) {
    Random::seed(5);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(OpponentManager::drawRival({}), -1);
    const std::vector<FakePlayer> players{{"A", "A"}, {"B", "B"}, {"C", "C"}};
    int guests = 0;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int index = OpponentManager::drawRival(players);
        ASSERT_GE(index, -1);
        ASSERT_LT(index, 3);
        guests += index == -1;
        seen.insert(index);
    }
    // Over 2000 draws at one half the share strays by about 0.011, so 0.05 leaves over four times
    // that.
    EXPECT_NEAR(guests / 2000.0, 0.5, 0.05);
    // The four outcomes are -1 for the guest and the indices 0, 1 and 2.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(CareerFixture, SearchShowsTheChosenRivalAndTheMatchSeesTheSame) {
    openRooms();
    ASSERT_TRUE(press(card(0).findChild("Fees")));
    step(3);
    ASSERT_EQ(sceneName(), "OpponentsScene");
    runUntil(
        [] {
            const OpponentManager* search = OpponentManager::instance();
            return search && search->findDone;
        },
        5);
    ASSERT_TRUE(OpponentManager::instance()->findDone);
    // When the guest was drawn this holds no value: the label then shows RivalName, and the
    // match's link must be just as empty.
    const auto fake = OpponentManager::currentFakeRival();
    EXPECT_EQ(textOf("RivalName"), fake ? fake->namePlayer : data().RivalName);
    ASSERT_TRUE(matchLinks().fakeRival.provided());
    EXPECT_EQ(matchLinks().fakeRival(), fake);
}

TEST(BallSwitcher, StepsThroughOwnedBallsWrappingRound) {
    struct Case { std::vector<int> owned; int current; bool next; int expected; };
    const Case cases[] = {{{0, 3, 5}, 5, true, 0}, {{0, 3, 5}, 5, false, 3}, {{0, 3, 5}, 0, false, 5},
                          {{0}, 0, true, 0},       {{0}, 0, false, 0},       {{0, 2, 4}, 3, true, 0},
                          {{}, 4, true, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(MenuManager::stepBall(c.owned, c.current, c.next), c.expected)
            << c.owned.size() << " owned, from " << c.current;
}

} // namespace
} // namespace swish::test
