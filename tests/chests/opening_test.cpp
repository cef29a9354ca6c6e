// Opening: the roll stored with the chest's removal, one reward credited per reveal, a start-up
// that finds the rest; and a game stopped after any commit that loses nothing and gives nothing
// twice.
#include "chest_fixture.hpp"

#include "platform/core/random.hpp"

#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace swish::test {
namespace {

int cards(const std::string& id) { return PlayerPrefs::GetInt(Item::cardsKey(id), 0); }

TEST_F(ChestTest, EachRevealCreditsOneRewardAndTheLastForgetsTheOpening) {
    pastTheTutorialChests();
    gifts() = {{3, 5, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const int cash = data->UserData.Cash, gems = data->UserData.Coins;
    const auto opening = ChestSlots::openReady(0);
    ASSERT_TRUE(opening.has_value());
    EXPECT_EQ(opening->lootboxId, leagueRow(5, LootboxRarity::Giant).id);
    EXPECT_EQ(gifts()[0].state, 0);
    EXPECT_EQ(textParam(*social("ChestOpen")[0], "Method"), "ByTimer");
    std::map<std::string, int> before, expected;
    for (const StoredReward& r : opening->rewards) {
        if (!before.count(r.id)) before[r.id] = cards(r.id);
        expected[r.id] += r.amount;
    }
    ASSERT_GE(opening->rewards.size(), 3u);
    for (std::size_t i = 0; i < opening->rewards.size(); ++i) {
        const auto shown = ChestOpenings::revealNext();
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->id, opening->rewards[i].id);
        EXPECT_EQ(shown->last, i + 1 == opening->rewards.size());
        EXPECT_EQ(ChestOpenings::pendingOpening().has_value(), !shown->last);
    }
    EXPECT_FALSE(ChestOpenings::revealNext().has_value());
    EXPECT_FALSE(PlayerPrefs::HasKey(chest_keys::kOpening));
    for (const auto& [id, amount] : expected) {
        if (id == "Coins") EXPECT_EQ(data->UserData.Cash, cash + amount);
        else if (id == "Gems") EXPECT_EQ(data->UserData.Coins, gems + amount);
        else EXPECT_EQ(cards(id), before[id] + amount) << id;
    }
}

TEST_F(ChestTest, AnOpeningLeftByAClosedGameIsFoundAtStartAndFinishedOnce) {
    pastTheTutorialChests();
    gifts() = {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const auto opening = ChestSlots::openReady(0);
    ASSERT_TRUE(opening && opening->rewards.size() >= 2);
    ChestOpenings::revealNext();
    restart();
    data = &launch();
    const auto pending = ChestOpenings::pendingOpening();
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->revealed, 1);
    EXPECT_EQ(pending->rewards, opening->rewards);
    EXPECT_EQ(ChestOpenings::creditPending(), int(opening->rewards.size()) - 1);
    EXPECT_EQ(ChestOpenings::creditPending(), 0);
}

TEST_F(ChestTest, TheFirstFourWonChestsOpenedRollTheTutorialRowsTheyShow) {
    std::vector<int> rows, shown;
    for (int rarity : {0, 1, 0, 0, 0}) {
        gifts() = {{rarity, 1, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        shown.push_back(ChestSlots::view(0)->lootbox->id);
        const auto opening = ChestSlots::openReady(0);
        ASSERT_TRUE(opening.has_value());
        rows.push_back(opening->lootboxId);
    }
    EXPECT_EQ(rows, (std::vector<int>{2, 3, 2, 2, leagueRow(1, LootboxRarity::Common).id}));
    EXPECT_EQ(shown, rows) << "a slot shows the row it rolls";
    EXPECT_EQ(PlayerPrefs::GetInt(chest_keys::kTutorialChestOpened), 4);
}

TEST_F(ChestTest, ChestsGivenOrSoldAtOnceRollTheirOwnRows) {
    const int league = data->getLeague();
    const struct {
        int id;
        LootboxType type;
        LootboxRarity rarity;
    } cases[] = {{13, LootboxType::Menu, LootboxRarity::Free},
                 {14, LootboxType::Menu, LootboxRarity::Goal},
                 {11, LootboxType::Leagues, LootboxRarity::Rare},
                 {17, LootboxType::Bank, LootboxRarity::AllStars}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto opening = ChestSlots::addAndOpenImmediately(c.id);
        ASSERT_TRUE(opening.has_value());
        EXPECT_EQ(opening->lootboxId, lootboxTable().find(league, c.type, c.rarity)->id);
        EXPECT_EQ(gifts()[0].state, 3) << "no slot is touched";
    }
    // A shop chest is paid in the commit that stores its roll; too few gems buy nothing.
    const int price = ChestSlots::costOf(LootboxRarity::Super, league);
    data->UserData.Coins = price - 1;
    EXPECT_FALSE(ChestSlots::buyChest(15).has_value());
    EXPECT_FALSE(ChestSlots::buyChest(12).has_value()) << "not a shop chest";
    data->UserData.Coins = price;
    ASSERT_TRUE(ChestSlots::buyChest(15).has_value());
    EXPECT_EQ(data->UserData.Coins, 0);
    EXPECT_EQ(sent("bank_chest_bought_5"), 1);
}

TEST_F(ChestTest, AnUnreadableStoredOpeningIsKeptAsideNotGuessedAt) {
    for (const char* text : {"{broken", R"({"revealed":0,"rewards":[{"amount":1e400}]})"}) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString(chest_keys::kOpening, text);
        EXPECT_FALSE(ChestOpenings::pendingOpening().has_value());
        EXPECT_EQ(PlayerPrefs::GetString("CHEST_OPENING_UNREADABLE"), text);
        EXPECT_FALSE(PlayerPrefs::HasKey(chest_keys::kOpening));
    }
}

// ---- stopping the game after any commit ------------------------------------------------------

struct ChestKillTest : ChestTest {
    static constexpr std::uint64_t kRollSeed = 4242;
    std::filesystem::path file;

    void SetUp() override {
        ChestTest::SetUp();
        file = std::filesystem::path(::testing::TempDir()) /
               ("swish_chest_kill_" + std::to_string(getpid()) + ".db");
    }
    void TearDown() override {
        PlayerPrefs::Close();
        std::filesystem::remove(file);
        PlayerPrefs::OpenInMemory();
        ChestTest::TearDown();
    }

    // A profile with a ready grand chest, on the disk.
    void prepareDisk() {
        PlayerPrefs::Close();
        std::filesystem::remove(file);
        ASSERT_TRUE(PlayerPrefs::Open(file).ok);
        PlayerPrefs::DeleteAll();
        pastTheTutorialChests();
        restart();
        data = &launch();
        gifts() = {{2, 4, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        data->SaveUserData();
        PlayerPrefs::Close();
    }

    // The process as the player runs it: start, open the chest if it is still there, reveal
    // everything (a start first finishes what an earlier run left).
    void play() {
        restart();
        data = &launch();
        Random::seed(kRollSeed);
        ChestOpenings::creditPending();
        if (gifts()[0].state == 3) ChestSlots::openReady(0);
        while (ChestOpenings::revealNext()) {
        }
    }

    // What the chest could change on the disk.
    std::map<std::string, std::string> snapshot() {
        std::map<std::string, std::string> out;
        for (const std::string& key : PlayerPrefs::Keys())
            if (key.rfind("ITEM_", 0) == 0 || key == chest_keys::kOpening ||
                key == chest_keys::kTutorialChestOpened)
                out[key] = std::to_string(PlayerPrefs::GetInt(key)) + PlayerPrefs::GetString(key);
        const auto profile = GameData::fromStoredText(PlayerPrefs::GetString(GameData::UserDataKey));
        out["Cash"] = std::to_string(profile->Cash);
        out["Gems"] = std::to_string(profile->Coins);
        out["OpenedGifts"] = std::to_string(profile->OpenedGifts);
        out["slot0"] = std::to_string(profile->gifts[0].state);
        return out;
    }

    // Runs `play` in a child stopped right after its commit number `k` (counted from the
    // start of play); false when play ends before that commit.
    bool playStoppedAfterCommit(int k) {
        const pid_t child = fork();
        if (child == 0) {
            PlayerPrefs::Open(file);
            int commits = 0;
            PlayerPrefs::SetCommitListener([&] {
                if (++commits == k) _exit(0);
            });
            play();
            _exit(1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

TEST_F(ChestKillTest, StoppingAfterAnyCommitLosesNothingAndGivesNothingTwice) {
    prepareDisk();
    ASSERT_TRUE(PlayerPrefs::Open(file).ok);
    const auto before = snapshot();
    play();
    const auto reference = snapshot();
    ASSERT_NE(reference.at("Cash"), before.at("Cash")) << "the chest gave coins";
    ASSERT_EQ(reference.at("slot0"), "0");
    ASSERT_EQ(reference.count(chest_keys::kOpening), 0u);

    int stops = 0;
    for (int k = 1; k < 200; ++k) {
        SCOPED_TRACE("stopped after commit " + std::to_string(k));
        prepareDisk();
        if (!playStoppedAfterCommit(k)) break;
        ++stops;
        ASSERT_TRUE(PlayerPrefs::Open(file).ok);
        play(); // the next start
        EXPECT_EQ(snapshot(), reference);
        PlayerPrefs::Close();
    }
    // Launching, the opening's commit, and one commit per reward at least.
    EXPECT_GT(stops, 4);
}

} // namespace
} // namespace swish::test
