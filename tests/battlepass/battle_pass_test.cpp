#include "economy/economy_fixture.hpp"

#include "battlepass/battle_pass.hpp"
#include "battlepass/battle_pass_keys.hpp"
#include "content/battle_pass_content.hpp"
#include "economy/currency.hpp"
#include "match/match_links.hpp"
#include "menu/battle_pass_controller.hpp"
#include "menu/battle_pass_popup.hpp"
#include "menu/menu_links.hpp"
#include "menu/timer_manager.hpp"
#include "platform/text/date_format.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

#include <map>

namespace swish::test {
namespace {

namespace keys = battle_pass_keys;

DateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::fromCivil(y, mo, d, h, mi, s);
}

struct BattlePassTest : EconomyTest {
    int chestOpenings = 0;

    void SetUp() override {
        EconomyTest::SetUp();
        launch();
        provideBattlePassLinks();
        menuLinks().showChestOpening.provide([this] { ++chestOpenings; });
    }
    // The menu's holder of the battle pass, as its builder makes it.
    BattlePassController& controller() {
        auto& c = GameObject::create("BattlePassController").addComponent<BattlePassController>();
        frame();
        return c;
    }
    void startAt(DateTime moment) {
        Clock::set(moment);
        controller();
    }
    std::shared_ptr<Timer> seasonTimer() { return TimerManager::find(keys::timerName); }
};

TEST(SeasonCalendar, EveryMomentFallsInTheSeasonOfTheFixedCalendar) {
    struct Case {
        DateTime moment;
        int season;
        DateTime start;
    };
    const Case cases[] = {
        {utc(2020, 11, 1), 1, utc(2020, 11, 1)},
        {utc(2020, 11, 21, 23, 59, 59), 1, utc(2020, 11, 1)},
        {utc(2020, 11, 22), 2, utc(2020, 11, 22)},
        {utc(2020, 11, 22, 12), 2, utc(2020, 11, 22)},
        {utc(2019, 5, 1), 1, utc(2020, 11, 1)}, // a clock before the origin: the first season
        {utc(2026, 12, 22, 10), 107, utc(2026, 12, 6)},
        {utc(2026, 12, 27), 108, utc(2026, 12, 27)},
    };
    for (const Case& c : cases) {
        const SeasonAt s = seasonAt(c.moment);
        EXPECT_EQ(s.number, c.season) << toIso8601(c.moment);
        EXPECT_EQ(s.start, c.start) << toIso8601(c.moment);
    }
}

TEST(PassLevels, PointsFillEachLevelAndCarryTheRestOn) {
    struct Case {
        PassProgress from;
        int points;
        PassProgress to;
    };
    const Case cases[] = {
        {{0, 0, 100}, 350, {2, 50, 300}}, // 100 for level 0, 200 for level 1
        {{0, 0, 100}, 99, {0, 99, 100}},
        {{0, 0, 100}, 100, {1, 0, 200}},
        {{0, 0, 100}, 20999, {19, 1999, 2000}},
        {{0, 0, 100}, 21000, {20, 0, 2100}},
        {{19, 500, 2000}, 2000, {20, 500, 2100}}, // what is left over is kept at the top too
        {{19, 1999, 2000}, 5000, {20, 4999, 2100}},
        {{20, 500, 2100}, 500, {20, 500, 2100}},   // the top level counts nothing
        {{3, 10, 0}, 395, {4, 5, 500}},          // a need never set is the level's own
    };
    for (const Case& c : cases) {
        const PassProgress p = addPoints(c.from, c.points);
        EXPECT_EQ(p.level, c.to.level) << c.points;
        EXPECT_EQ(p.points, c.to.points) << c.points;
        EXPECT_EQ(p.maxValue, c.to.maxValue) << c.points;
    }
}

TEST_F(BattlePassTest, AStartOnAnyDateJoinsTheCalendarsSeason) {
    const std::pair<DateTime, int> cases[] = {
        {utc(2020, 11, 1), 1}, {utc(2020, 11, 22), 2}, {utc(2026, 12, 22, 10), 107}};
    for (const auto& [moment, season] : cases) {
        PlayerPrefs::DeleteAll();
        restart();
        launch();
        startAt(moment);
        EXPECT_EQ(BattlePass::seasonNumber(), season);
        EXPECT_EQ(PlayerPrefs::GetString("BattlePassTimer"), formatGeneral(seasonAt(moment).start));
        ASSERT_TRUE(seasonTimer());
        EXPECT_TRUE(seasonTimer()->enable);
    }
}

TEST_F(BattlePassTest, AnUnreadableSeasonStartCountsAsNoneStored) {
    PlayerPrefs::SetString("BattlePassTimer", "not a date");
    startAt(utc(2020, 11, 25));
    ASSERT_TRUE(seasonTimer());
    EXPECT_TRUE(seasonTimer()->enable) << "not left stopped for good";
    EXPECT_EQ(seasonTimer()->start, utc(2020, 11, 22));
    EXPECT_EQ(PlayerPrefs::GetString("BattlePassTimer"), formatGeneral(utc(2020, 11, 22)));
}

TEST_F(BattlePassTest, MatchPointsMoveTheGaugeAndTheTopLevelReadsMax) {
    startAt(utc(2026, 3, 14));
    GameObject& canvas = ui::makeCanvas("Canvas");
    Slider& gauge = *ui::makeSlider(canvas, "Gauge", 0, 1, 0).getComponent<Slider>();
    Text& kills = *ui::makeText(canvas, "Kills", "", 30).getComponent<Text>();
    Text& level = *ui::makeText(canvas, "Level", "", 30).getComponent<Text>();
    Text& season = *ui::makeText(canvas, "Season", "", 30).getComponent<Text>();

    matchLinks().stepMission(350);
    EXPECT_EQ(BattlePass::level(), 2);
    EXPECT_EQ(BattlePass::progress(), 50);
    BattlePassController::updateViewSlider(&gauge, &kills, &level, &season);
    EXPECT_EQ(kills.text, "50/300");
    EXPECT_EQ(level.text, "3") << "the level being earned";
    EXPECT_FLOAT_EQ(gauge.normalizedValue(), 50.0f / 300.0f);
    EXPECT_EQ(season.text, "SEASON " + std::to_string(seasonAt(utc(2026, 3, 14)).number));

    matchLinks().stepMission(30000);
    matchLinks().stepMission(100);
    EXPECT_EQ(BattlePass::level(), kBattlePassMaxLevel);
    EXPECT_EQ(PlayerPrefs::GetInt("MISSION_0_COUNT"), 350 + 30000 - 21000)
        << "the points past the top are kept, and nothing counts after them";
    BattlePassController::updateViewSlider(&gauge, &kills, &level, &season);
    EXPECT_EQ(level.text, "MAX");
    EXPECT_EQ(kills.text, "");
    EXPECT_FLOAT_EQ(gauge.normalizedValue(), 1.0f);
}

TEST_F(BattlePassTest, WithoutAControllerMatchPointsCountNothing) {
    matchLinks().stepMission(500);
    EXPECT_EQ(BattlePass::level(), 0);
    EXPECT_EQ(BattlePass::progress(), 0);
}

TEST_F(BattlePassTest, TheFreeRewardOfLevelZeroIsClaimableAtInstallAndOnlyOnce) {
    startAt(utc(2026, 3, 14));
    const BattlePassReward& r = *BattlePass::reward(PassTrack::Free, 0);
    ASSERT_EQ(r.rewardId, kBattlePassCoinsReward) << "the shipped table starts with coins";
    const int cash = Currencies::amount(Balance::Cash);
    EXPECT_EQ(BattlePass::firstWaitingLevel(), 0);
    EXPECT_EQ(BattlePass::claim(PassTrack::Free, 0), ClaimResult::Coins);
    EXPECT_EQ(Currencies::amount(Balance::Cash), cash + r.count);
    EXPECT_EQ(BattlePass::claim(PassTrack::Free, 0), ClaimResult::NotClaimable);
    EXPECT_EQ(Currencies::amount(Balance::Cash), cash + r.count);
    ASSERT_EQ(social("ProPassClaim").size(), 1u);
    EXPECT_EQ(intParam(*social("ProPassClaim")[0], "Id"), 0);
    EXPECT_EQ(BattlePass::firstWaitingLevel(), std::nullopt);
}

TEST_F(BattlePassTest, WhatCanBeClaimedFollowsTheLevelAndThePro) {
    startAt(utc(2026, 3, 14));
    BattlePass::stepMission(300); // level 2
    struct Case {
        PassTrack track;
        int level;
        bool beforePro, afterPro;
    };
    const Case cases[] = {
        {PassTrack::Free, 0, true, true}, {PassTrack::Free, 2, true, true},
        {PassTrack::Free, 3, false, false}, {PassTrack::Pro, 0, false, true},
        {PassTrack::Pro, 2, false, true}, {PassTrack::Pro, 3, false, false},
        {PassTrack::Free, 21, false, false}, {PassTrack::Pro, -1, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattlePass::canClaim(c.track, c.level), c.beforePro) << c.level;
    BattlePassController::buyBattlePass();
    for (const Case& c : cases)
        EXPECT_EQ(BattlePass::canClaim(c.track, c.level), c.afterPro) << c.level;
}

TEST_F(BattlePassTest, AChestRewardOpensAtOnceAndIsClaimedInTheSameCommit) {
    startAt(utc(2026, 3, 14));
    BattlePass::stepMission(100); // level 1: the free track's rare bag
    ASSERT_LT(BattlePass::reward(PassTrack::Free, 1)->rewardId, kBattlePassChestIdLimit);
    EXPECT_EQ(BattlePass::claim(PassTrack::Free, 1), ClaimResult::Chest);
    EXPECT_TRUE(PlayerPrefs::HasKey("CHEST_OPENING"));
    EXPECT_EQ(BattlePass::claimedSeason(PassTrack::Free, 1), BattlePass::seasonNumber());
    // The opening screen is the menu's to show: the item's press asks for it.
    EXPECT_EQ(chestOpenings, 0);
}

TEST_F(BattlePassTest, ASeasonEndResetsThePassOnceAndEveryRewardIsClaimableAgain) {
    const DateTime start = utc(2026, 3, 8); // a season's first day
    ASSERT_EQ(seasonAt(start).start, start);
    startAt(start.addDays(20));
    const int season = BattlePass::seasonNumber();
    BattlePass::stepMission(350);
    BattlePassController::buyBattlePass();
    ASSERT_EQ(BattlePass::claim(PassTrack::Free, 0), ClaimResult::Coins);
    ASSERT_EQ(BattlePass::claim(PassTrack::Pro, 0), ClaimResult::Gems);

    // The last second of the season, frame by frame, and on past the boundary.
    Clock::set(start.addSeconds(kSeasonSeconds - 0.9));
    frame();
    EXPECT_EQ(BattlePass::seasonNumber(), season + 1) << "the new season, not the ended one";
    EXPECT_EQ(BattlePass::level(), 0);
    EXPECT_FALSE(BattlePass::proOwned());
    BattlePass::stepMission(150); // points of the new season, while its first second has not come
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(BattlePass::seasonNumber(), season + 1) << "ended once";
    EXPECT_EQ(BattlePass::level(), 1) << "the points after the end are kept";
    EXPECT_EQ(seasonTimer()->start, start.addSeconds(kSeasonSeconds));
    EXPECT_TRUE(seasonTimer()->enable);

    EXPECT_TRUE(BattlePass::canClaim(PassTrack::Free, 0)) << "claimed last season";
    EXPECT_FALSE(BattlePass::canClaim(PassTrack::Pro, 0)) << "the pro track went with the season";
    EXPECT_EQ(BattlePass::claim(PassTrack::Free, 0), ClaimResult::Coins);
}

// The wall clock jumps at any moment of a season: back a day, then on thirty. Nothing crashes,
// the countdown never reads negative and no reward is paid twice in one season.
TEST_F(BattlePassTest, AClockMovedBackAndForwardNeverPaysARewardTwice) {
    const DateTime seasonStart = utc(2026, 3, 8);
    const double moments[] = {1, 3600, 10.5 * 86400, kSeasonSeconds - 86400 + 10,
                              kSeasonSeconds - 0.5};
    for (const double at : moments) {
        SCOPED_TRACE(at);
        PlayerPrefs::DeleteAll();
        restart();
        launch();
        menuLinks().showChestOpening.provide([] {});
        startAt(seasonStart.addSeconds(at));
        BattlePass::stepMission(21000);
        BattlePassController::buyBattlePass();
        // The season played is the one the timer runs, whatever the clock reads.
        std::map<std::tuple<std::int64_t, int, int>, int> paid; // season start, track, level
        auto claimAll = [&] {
            for (int level = 0; level <= kBattlePassMaxLevel; ++level)
                for (PassTrack t : {PassTrack::Free, PassTrack::Pro})
                    if (BattlePass::claim(t, level) != ClaimResult::NotClaimable)
                        ++paid[{seasonTimer()->start.ms, int(t), level}];
        };
        auto countdownOk = [] {
            const std::string text = BattlePassPopup::timeLeftText();
            EXPECT_EQ(text.find('-'), std::string::npos) << text;
        };
        claimAll();
        Clock::advance(-86400);
        frame();
        countdownOk();
        claimAll();
        restart(); // a new run with the clock still back
        launch();
        menuLinks().showChestOpening.provide([] {});
        controller();
        countdownOk();
        claimAll();
        Clock::advance(30 * 86400.0);
        frame();
        frame();
        countdownOk();
        BattlePass::stepMission(21000);
        BattlePassController::buyBattlePass();
        claimAll();
        claimAll();
        for (const auto& [key, times] : paid) EXPECT_EQ(times, 1);
        EXPECT_GE(paid.size(), 42u) << "a whole season's rewards at least";
    }
}

TEST(BattlePassContent, BrokenRowsAreNamedByFileRowAndField) {
    auto track = [](const std::string& row, int count = kBattlePassLevels) {
        std::string rows;
        for (int i = 0; i < count; ++i)
            rows += (i ? "," : "") + (i == 3 ? row : R"({"rewardId":22,"count":10})");
        return "[" + rows + "]";
    };
    const std::string mission = R"({"id":0,"count":100,"type":10})";
    const std::string good = R"({"rewardId":11,"count":1})";
    struct Case {
        std::string text;
        std::string error; // empty: no error
    };
    const Case cases[] = {
        {R"({"rewardsFree":)" + track(good) + R"(,"rewardsPaid":)" + track(good) +
             R"(,"mission":)" + mission + "}",
         ""},
        {R"({"rewardsFree":)" + track(R"({"rewardId":30,"count":1})") + R"(,"rewardsPaid":)" +
             track(good) + R"(,"mission":)" + mission + "}",
         "battle_pass.json row 3 field rewardId"},
        {R"({"rewardsFree":)" + track(good) + R"(,"rewardsPaid":)" +
             track(R"({"rewardId":21,"count":0})") + R"(,"mission":)" + mission + "}",
         "battle_pass.json row 3 field count"},
        {R"({"rewardsFree":)" + track(good, 20) + R"(,"rewardsPaid":)" + track(good) +
             R"(,"mission":)" + mission + "}",
         "battle_pass.json field rewardsFree"},
        {R"({"rewardsFree":)" + track(good) + R"(,"rewardsPaid":)" + track(good) +
             R"(,"mission":{"id":0,"count":100,"type":11}})",
         "battle_pass.json field type"},
        {R"({"rewardsFree":)" + track(good) + R"(,"rewardsPaid":)" + track(good) + "}",
         "battle_pass.json field mission"},
    };
    for (const Case& c : cases) {
        std::vector<ContentError> errors;
        const auto table = parseBattlePass(c.text, errors);
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty());
            ASSERT_TRUE(table);
            EXPECT_EQ(table->rewardsFree.size(), std::size_t(kBattlePassLevels));
            continue;
        }
        EXPECT_FALSE(table) << c.error;
        ASSERT_FALSE(errors.empty()) << c.error;
        EXPECT_EQ(errors[0].toString().rfind(c.error, 0), 0u) << errors[0].toString();
    }
}

TEST(BattlePassContent, TheShippedTableHasEveryLevelOfBothTracks) {
    std::vector<ContentError> errors;
    const auto table = loadBattlePass(ContentLoader::contentDir(), errors);
    for (const auto& e : errors) ADD_FAILURE() << e.toString();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rewardsFree.size(), std::size_t(kBattlePassLevels));
    EXPECT_EQ(table->rewardsPaid.size(), std::size_t(kBattlePassLevels));
}

} // namespace
} // namespace swish::test
