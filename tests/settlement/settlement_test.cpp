// What a finished match does to the profile, settled without a scene: every mode against every
// outcome, with a chest slot free or not and the room's trophies below or at their ceiling.
#include "chests/chest_fixture.hpp"

#include "leagues/leagues_controller.hpp"
#include "settlement/settlement.hpp"

#include <filesystem>
#include <unistd.h>

namespace swish::test {
namespace {

using Mode = GameData::GameModes;

enum class Outcome { Win, Loss, GiveUp };

struct Case {
    Mode mode;
    Outcome outcome;
    bool slotFree;
    bool atCap;
};

std::string describe(const Case& c) {
    const char* modes[] = {"career", "one to one", "practice"};
    const char* outcomes[] = {"win", "loss", "give-up"};
    const int mode = c.mode == Mode::Career ? 0 : c.mode == Mode::Race ? 1 : 2;
    return std::string(modes[mode]) + ", " + outcomes[int(c.outcome)] +
           (c.slotFree ? ", slot free" : ", slots full") + (c.atCap ? ", at the cap" : "");
}

FinishedMatch finished(const Case& c, int room) {
    switch (c.outcome) {
    case Outcome::Win:
        return {room, c.mode, 3, 1};
    case Outcome::Loss:
        return {room, c.mode, 1, 3};
    case Outcome::GiveUp:
        break;
    }
    return {room, c.mode, 0, 1}; // the score a give-up leaves
}

std::vector<std::string> expectedEvents(const Case& c, int room) {
    const std::string level = std::to_string(room);
    std::vector<std::string> events;
    const bool win = c.outcome == Outcome::Win;
    if (win && c.mode != Mode::Offline)
        events = {"game_complete", "level_complete_" + level, "level_end_" + level, "game_end"};
    else if (!win && c.mode == Mode::Career)
        events = {"game_fail", "level_end_" + level, "game_end"};
    events.push_back("chest_gain");
    return events;
}

struct SettlementTest : ChestTest {
    static constexpr int kRoom = 1;
    std::string file;

    void SetUp() override {
        ChestTest::SetUp();
        file = (std::filesystem::temp_directory_path() /
                ("settlement_" + std::to_string(getpid()) + ".db"))
                   .string();
        std::filesystem::remove(file);
        ASSERT_TRUE(PlayerPrefs::Open(file).ok);
        GameObject::create("LeaguesController").addComponent<LeaguesController>();
        frame();
        pastTheTutorialChests();
    }
    void TearDown() override {
        PlayerPrefs::SetCommitListener(nullptr);
        PlayerPrefs::Close();
        std::filesystem::remove(file);
        ChestTest::TearDown();
    }
    const GameData::Scenes& room() const { return data->ScenesList[kRoom]; }
};

TEST_F(SettlementTest, EveryModeOutcomeSlotAndCapSettlesInOneCommit) {
    ASSERT_NE(LeaguesController::instance(), nullptr);
    const int cap = room().trophyMax;
    ASSERT_GT(cap, room().trophyWin + 5) << "the room must leave room below its cap";
    ASSERT_GT(room().trophyLose, 0);
    ASSERT_GT(room().entryFee, 0);
    for (Mode mode : {Mode::Career, Mode::Race, Mode::Offline})
        for (Outcome outcome : {Outcome::Win, Outcome::Loss, Outcome::GiveUp})
            for (bool slotFree : {true, false})
                for (bool atCap : {false, true}) {
                    const Case c{mode, outcome, slotFree, atCap};
                    SCOPED_TRACE(describe(c));
                    gifts() =
                        slotFree
                            ? std::vector<GiftData>{{0, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}
                            : std::vector<GiftData>{{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {0, 1, 1}};
                    data->UserData.Trophies.assign(kRoom + 1, 0);
                    const int before = atCap ? cap : cap - room().trophyWin - 5;
                    data->UserData.Trophies[kRoom] = before;
                    data->UserData.Cash = 500;
                    data->UserData.Played = 4;
                    data->UserData.Winings = 0;
                    data->UserData.Points = 10;
                    PlayerPrefs::SetInt("GAME_OFFLINE_TIME", 7);
                    data->SaveUserData();
                    seen.clear();
                    int commits = 0;
                    PlayerPrefs::SetCommitListener([&] { ++commits; });

                    const Settlement s = settleMatch(finished(c, kRoom), *data);
                    PlayerPrefs::SetCommitListener(nullptr);

                    const bool win = outcome == Outcome::Win;
                    const bool pays = win && mode != Mode::Offline;
                    const bool counts = mode == Mode::Career || (pays && mode == Mode::Race);
                    EXPECT_EQ(commits, 1);
                    EXPECT_TRUE(s.saved);
                    EXPECT_EQ(s.win, win);
                    EXPECT_EQ(s.slotFree, slotFree);
                    EXPECT_EQ(s.prize, 2 * room().entryFee);
                    EXPECT_EQ(s.paid, pays ? s.prize : 0);
                    EXPECT_EQ(s.league, kRoom + 1);
                    EXPECT_EQ(s.trophiesBefore, before);
                    const int after = win ? std::min(before + room().trophyWin, cap)
                                          : std::max(0, before - room().trophyLose);
                    EXPECT_EQ(s.trophies, (TrophyChange{after, std::abs(after - before)}));
                    EXPECT_EQ(s.playedAdded, counts ? 1 : 0);
                    EXPECT_EQ(s.winingsAdded, pays ? 1 : 0);
                    EXPECT_EQ(s.pointsAdded,
                              win && mode == Mode::Career ? room().ScenePointsPrize : 0);
                    EXPECT_EQ(s.gemsAfterWin, win);
                    EXPECT_EQ(s.events, expectedEvents(c, kRoom));
                    EXPECT_EQ(sent("game_end"), pays || (!win && mode == Mode::Career) ? 1 : 0);
                    const bool placed = win && slotFree;
                    if (placed) {
                        EXPECT_EQ(gifts()[1], (GiftData{s.chestIndex, kRoom + 1, 1}));
                    } else if (slotFree) {
                        EXPECT_EQ(gifts()[1], (GiftData{0, 0, 0}));
                    }

                    // What reached the file is the whole result.
                    const auto saved =
                        GameData::fromStoredText(PlayerPrefs::GetString(GameData::UserDataKey));
                    ASSERT_TRUE(saved.has_value());
                    EXPECT_EQ(saved->Trophies[kRoom], after);
                    EXPECT_EQ(saved->Played, 4 + s.playedAdded);
                    EXPECT_EQ(saved->Winings, s.winingsAdded);
                    EXPECT_EQ(saved->Points, 10 + s.pointsAdded);
                    EXPECT_EQ(saved->Cash, 500 + s.paid);
                    EXPECT_EQ(saved->gifts, gifts());
                    EXPECT_FALSE(PlayerPrefs::HasKey("GAME_OFFLINE_TIME"));
                    const std::string window =
                        PlayerPrefs::GetString(LeaguesController::kLastMatchesKey);
                    ASSERT_FALSE(window.empty());
                    EXPECT_EQ(window.back(), win ? '1' : '0');
                }
}

TEST_F(SettlementTest, ARoomOutsideTheTableSettlesNothing) {
    data->SaveUserData();
    const auto before = PlayerPrefs::Keys();
    int commits = 0;
    PlayerPrefs::SetCommitListener([&] { ++commits; });
    const Settlement s = settleMatch({int(data->ScenesList.size()), Mode::Career, 3, 1}, *data);
    EXPECT_EQ(commits, 0);
    EXPECT_FALSE(s.saved);
    EXPECT_TRUE(s.events.empty());
    EXPECT_EQ(PlayerPrefs::Keys(), before);
}

} // namespace
} // namespace swish::test
