#include "career_fixture.hpp"

#include "platform/core/log.hpp"

#include <climits>

namespace swish::test {
namespace {

// A damaged or hand-edited stored profile, one match in room 0 (fee 50, prize 100, +30 / -15
// trophies, ceiling 100), and what the player must find afterwards.
struct HostileCase {
    const char* name;
    const char* stored; // fields of the stored profile text (the tutorial is done)
    bool win;
    int openRooms;      // rooms open right after the launch
    int cash;           // after the match
    int played;
    int trophiesAll;
};

constexpr const char* kHugeRoomTrophies =
    "\"Trophies\":[2000000000,2000000000,2000000000,2000000000,2000000000,2000000000,"
    "2000000000,2000000000,2000000000,2000000000,2000000000,2000000000,2000000000]";

class HostileStoredProfile : public CareerFixture,
                             public ::testing::WithParamInterface<HostileCase> {
protected:
    int openRoomCount() {
        int open = 0;
        for (int room = 0; room < RoomsManager::kRoomCount; ++room)
            open += card(room).getComponent<RoomItemController>()->isOpen();
        return open;
    }
};

TEST_P(HostileStoredProfile, StaysInRangeThroughAMatch) {
    const HostileCase& c = GetParam();
    PlayerPrefs::SetString(GameData::UserDataKey,
                           std::string("{\"Tutorial\":1,") + c.stored + "}");
    relaunch();
    EXPECT_EQ(openRoomCount(), c.openRooms);

    showResult(0, c.win ? 3 : 0, c.win ? 0 : 3);
    const auto& p = data().UserData;
    EXPECT_EQ(p.Cash, c.cash);
    EXPECT_EQ(p.Played, c.played);
    EXPECT_EQ(data().TrophiesAll(), c.trophiesAll);
    for (int value : {p.Cash, p.Coins, p.Points, p.Winings, p.Played, p.TrophiesMax})
        EXPECT_GE(value, 0);
    EXPECT_GE(p.TrophiesMax, data().TrophiesAll());
    for (int t : p.Trophies) EXPECT_GE(t, 0);
    // What the screen shows and reports is the same in-range balance.
    EXPECT_GE(std::stoll(textOf("TrophyLast")), 0);
    EXPECT_GE(std::stoll(textOf("TrophyRival")), 0);
    if (c.win) {
        const auto params = socialParams("DollarsAdd");
        ASSERT_TRUE(params);
        EXPECT_EQ(intParam(*params, "All"), c.cash);
    }

    relaunch(); // and the store holds it so
    EXPECT_EQ(data().UserData.Cash, c.cash);
    EXPECT_EQ(data().UserData.Played, c.played);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileStoredProfile,
    ::testing::Values(
        HostileCase{"CashNearTheLimitPlusAPrize", "\"Cash\":2147483600", true, 1, INT_MAX, 1, 30},
        HostileCase{"NegativeCashThenAWin", "\"Cash\":-500", true, 1, 100, 1, 30},
        HostileCase{"NegativeCashThenALoss", "\"Cash\":-500", false, 1, 0, 1, 0},
        HostileCase{"NegativeBestTrophies", "\"TrophiesMax\":-7", true, 1, 450, 1, 30},
        HostileCase{"NegativeBestBelowTheRoomTrophies",
                    "\"TrophiesMax\":-7,\"Trophies\":[100,0,0,0,0,0,0,0,0,0,0,0,0]", true, 2, 450,
                    1, 100},
        HostileCase{"NegativeRoomTrophies", "\"Trophies\":[-40,-5,0,0,0,0,0,0,0,0,0,0,0]", false,
                    1, 350, 1, 0},
        HostileCase{"NegativePlayed", "\"Played\":-3", false, 1, 350, 1, 0},
        HostileCase{"CountsAtTheLimit",
                    "\"Played\":2147483647,\"Winings\":2147483647,\"Points\":2147483647", true, 1,
                    450, INT_MAX, 30},
        HostileCase{"RoomTrophiesWhoseSumOverflows", kHugeRoomTrophies, true, 12, 450, 1,
                    INT_MAX}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CareerFixture, RepairedStoredValuesAreNamedInTheLog) {
    std::vector<std::string> warnings;
    Log::setSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    PlayerPrefs::SetString(GameData::UserDataKey,
                           "{\"Tutorial\":1,\"Cash\":-500,\"TrophiesMax\":-7,\"Played\":4}");
    relaunch();
    Log::setSink({});
    std::string all;
    for (const std::string& w : warnings) all += w + "\n";
    EXPECT_NE(all.find("Cash -500"), std::string::npos) << all;
    EXPECT_NE(all.find("TrophiesMax -7"), std::string::npos) << all;
    EXPECT_EQ(all.find("Played"), std::string::npos) << all; // in range: left alone
    EXPECT_EQ(data().UserData.Played, 4);
}

// The unlock video raises the previous room's trophies by what the total lacks; a total whose
// rooms overflow when summed must not turn that into a wrapped count.
TEST_F(CareerFixture, UnlockVideoKeepsRoomTrophiesInRange) {
    data().UserData.Trophies.assign(13, 0);
    data().UserData.Trophies[0] = INT_MAX;
    data().UserData.Trophies[1] = 1;
    data().UserData.TrophiesMax = 0;
    card(2).getComponent<RoomItemController>()->CloseLeagueForAd();
    for (int t : data().UserData.Trophies) EXPECT_GE(t, 0);
    EXPECT_GE(data().UserData.TrophiesMax, 0);
}

} // namespace
} // namespace swish::test
