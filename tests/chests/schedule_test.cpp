// Which chest a win puts into a slot: the new player's prelude, then the schedule by chests won.
#include "chest_fixture.hpp"

namespace swish::test {
namespace {

int tutorialMark(int slot) { return PlayerPrefs::GetInt(chest_keys::slotTutorialKey(slot), -1); }

TEST_F(ChestTest, ANewPlayersFirstWonChestsAreClassicClassicRareClassicThenTheSchedule) {
    std::vector<int> rarities, marks;
    for (int win = 0; win < 5; ++win) {
        gifts() = {{0, 1, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        const ChestPlacement p = giveChestForWin(true, 2);
        ASSERT_EQ(p.slot, 1);
        rarities.push_back(p.giftRarity);
        marks.push_back(tutorialMark(1));
        EXPECT_EQ(gifts()[1], (GiftData{p.giftRarity, 2, 1}));
    }
    EXPECT_EQ(rarities, (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(marks, (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(PlayerPrefs::GetInt(chest_keys::kChestNumber), 2) << "position 1 was given";
    EXPECT_EQ(sent("chest_gain"), 5);
}

TEST_F(ChestTest, TheScheduleGivesItsRarityByPositionAndStartsAgainAfter240) {
    pastTheTutorialChests();
    const struct {
        int position, rarity, next;
    } cases[] = {{1, 0, 2},   {2, 1, 3},   {3, 1, 4},   {8, 3, 9},   {31, 2, 32}, {65, 4, 66},
                 {117, 3, 118}, {237, 4, 238}, {240, 0, 241}, {241, 0, 1}, {5000, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        gifts() = {{0, 1, 1}, {0, 1, 1}, {0, 0, 0}, {0, 0, 0}};
        PlayerPrefs::SetInt(chest_keys::kChestNumber, c.position);
        PlayerPrefs::SetInt(chest_keys::slotTutorialKey(2), 1);
        const ChestPlacement p = giveChestForWin(true, 7);
        EXPECT_EQ(p.giftRarity, c.rarity);
        EXPECT_EQ(p.slot, 2);
        EXPECT_EQ(gifts()[2], (GiftData{c.rarity, 7, 1}));
        EXPECT_EQ(PlayerPrefs::GetInt(chest_keys::kChestNumber), c.next);
        EXPECT_EQ(tutorialMark(2), 0);
    }
}

TEST_F(ChestTest, ALossOrAWinWithEverySlotTakenPlacesNothingMovesNothingAndIsStillCounted) {
    for (bool prelude : {true, false}) {
        SCOPED_TRACE(prelude ? "prelude" : "schedule");
        PlayerPrefs::SetInt(chest_keys::kTutorialChestId, prelude ? 1 : 4);
        PlayerPrefs::SetInt(chest_keys::kChestNumber, 7);
        gifts() = {{0, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        EXPECT_FALSE(giveChestForWin(false, 3).placed());
        const std::vector<GiftData> full = {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {0, 1, 1}};
        gifts() = full;
        EXPECT_FALSE(giveChestForWin(true, 3).placed());
        EXPECT_EQ(gifts(), full);
        EXPECT_EQ(PlayerPrefs::GetInt(chest_keys::kChestNumber), 7);
        EXPECT_EQ(PlayerPrefs::GetInt(chest_keys::kTutorialChestId), prelude ? 1 : 4);
    }
    EXPECT_EQ(sent("chest_gain"), 4) << "sent for every result, placed or not";
}

} // namespace
} // namespace swish::test
