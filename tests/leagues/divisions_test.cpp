// The weekly divisions: the season's clock, the rivals' pace, the player's score, and a season's
// result recorded once at its end and claimed once, whatever the clock or a closed game did.
#include "chests/chest_fixture.hpp"

#include "content/content_loader.hpp"
#include "leagues/divisions_controller.hpp"
#include "menu/divisions_popup.hpp"
#include "platform/text/date_format.hpp"

#include <set>

namespace swish::test {
namespace {

using DC = DivisionsController;

// 2026-03-18 is a Wednesday.
DateTime wednesday() { return DateTime::fromCivil(2026, 3, 18, 10, 0, 0); }
DateTime mondayBefore() { return DateTime::fromCivil(2026, 3, 16); }

struct DivisionsTest : ChestTest {
    std::vector<FakePlayer> fakes{{"Marcus", "Marcus"}, {"Tyler", "Tyler"}, {"Maya", "Maya"},
                                  {"Hugo", "Hugo"}};

    void startAt(DateTime now) {
        Clock::set(now);
        DC::startUp(fakes);
    }
    static std::vector<double> rivalScores() {
        std::vector<double> out;
        for (int id = 1; id < DC::kRivalCount; ++id) out.push_back(DivisionRival(id).score());
        return out;
    }
    // Rivals 1..49 scored 100 * (50 - id) and held still by the final tick (they would start
    // growing only past the whole season); the player's score lands at `place`.
    static void rankPlayerAt(int place) {
        for (int id = 1; id < DC::kRivalCount; ++id) {
            DivisionRival(id).setScore(100.0 * (DC::kRivalCount - id));
            PlayerPrefs::SetFloat(DivisionRival::key(id, "START_PERIOD"), 1.0f);
        }
        // Between the rivals at places place-1 and place (rival `place - 1` scores 100 * (51 - place)).
        DivisionRival(0).setScore(100.0 * (DC::kRivalCount - place) + 50);
    }
    void endTheSeason() { Clock::set(DC::season()->end().addSeconds(5)); }
    std::vector<const SeenEvent*> divisionEnds() const { return social("DivisionEnd"); }
    static int intParam(const SeenEvent& e, const std::string& key) {
        const EventParam* p = e.param(key);
        return p ? std::get<int>(p->value) : -1;
    }
};

TEST_F(DivisionsTest, ASeasonRunsFromTheMondayAtOrBeforeTheFirstStart) {
    const struct {
        const char* what;
        DateTime now;
        DateTime start;
    } cases[] = {
        {"Wednesday", wednesday(), mondayBefore()},
        {"Monday midnight", mondayBefore(), mondayBefore()},
        {"Sunday night", DateTime::fromCivil(2026, 3, 22, 23, 59, 59), mondayBefore()},
        {"Sunday morning", DateTime::fromCivil(2026, 3, 22, 8, 0, 0), mondayBefore()},
        {"Saturday", DateTime::fromCivil(2026, 3, 21, 12, 0, 0), mondayBefore()},
        {"next Monday", DateTime::fromCivil(2026, 3, 23, 0, 0, 1), DateTime::fromCivil(2026, 3, 23)},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteKey(DC::kSeasonStartKey);
        startAt(c.now);
        ASSERT_TRUE(DC::season()) << c.what;
        EXPECT_EQ(toIso8601(DC::season()->start), toIso8601(c.start)) << c.what;
        const int left = DC::season()->secondsLeft(c.now);
        EXPECT_EQ(left, int(c.start.addDays(7).secondsSince(c.now))) << c.what;
        EXPECT_LE(left, DC::duration) << c.what;
    }
    // A first start on a Sunday has the rest of that day, not eight days.
    PlayerPrefs::DeleteKey(DC::kSeasonStartKey);
    startAt(DateTime::fromCivil(2026, 3, 22, 8, 0, 0));
    EXPECT_EQ(DC::season()->secondsLeft(Clock::now()), 16 * 3600);
}

TEST_F(DivisionsTest, TheTimeLeftAndTheShareStayWithinTheSeasonWhereverTheClockIs) {
    const DivisionSeason s{mondayBefore(), DC::duration};
    const struct {
        const char* what;
        DateTime now;
        int left;
        double passed;
    } cases[] = {
        {"a day before it", mondayBefore().addDays(-1), DC::duration, 0.0},
        {"at its start", mondayBefore(), DC::duration, 0.0},
        {"half way", mondayBefore().addDays(3.5), DC::duration / 2, 0.5},
        {"thirty days on", mondayBefore().addDays(30), 0, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.secondsLeft(c.now), c.left) << c.what;
        EXPECT_DOUBLE_EQ(s.passed(c.now), c.passed) << c.what;
    }
    EXPECT_FALSE(s.over(s.end().addSeconds(-1.5)));
    EXPECT_TRUE(s.over(s.end().addSeconds(-0.5)));
}

TEST_F(DivisionsTest, ANewTableHoldsFortyNineDifferentRivalsAndPutsThePlayerFirst) {
    for (const auto& players : {fakes, std::vector<FakePlayer>{}}) {
        PlayerPrefs::DeleteAll();
        DC::rivals.clear();
        startAt(wednesday());
        ASSERT_EQ(DC::rivals.size(), std::size_t(DC::kRivalCount));
        DC::setNewRivals(players);
        std::set<int> fakeIds;
        for (int id = 1; id < DC::kRivalCount; ++id) {
            const DivisionRival r(id);
            fakeIds.insert(r.fakeId());
            if (players.empty()) {
                EXPECT_TRUE(r.isGuest()) << "rival " << id << " names nobody";
            } else if (!r.isGuest()) {
                EXPECT_LT(r.fakeId(), int(players.size()));
            }
            EXPECT_LE(r.fakeId(), 999998);
        }
        EXPECT_EQ(fakeIds.size(), std::size_t(DC::kRivalCount - 1)) << "fake ids repeat";
        DC::sortRivals();
        EXPECT_EQ(DC::playerPlace(), 1) << "all at 0, the player stays first";
    }
}

TEST_F(DivisionsTest, RowsShowNamesGuestsAndPicturesWithoutIndexingPastTheList) {
    startAt(wednesday());
    const struct {
        int fakeId;
        bool withAvatar;
        const char* name;
        const char* picture;
    } cases[] = {
        {2, true, "Maya", "Maya"},
        {1, false, "Tyler", "Rival"},
        {100000, false, "Guest100000", "Rival"},
        {3, true, "Hugo", "Hugo"},
    };
    for (int i = 0; i < 4; ++i) DivisionRival(i + 1, cases[i].fakeId, 0, cases[i].withAvatar, 0, 0);
    DC::rivals = {DivisionRival(0), DivisionRival(1), DivisionRival(2), DivisionRival(3),
                  DivisionRival(4)};
    auto rows = DC::tableRows(fakes, "Me", "Rival");
    EXPECT_EQ(rows[0].name, "You");
    EXPECT_EQ(rows[0].picture, "Me");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[std::size_t(i) + 1].name, cases[i].name);
        EXPECT_EQ(rows[std::size_t(i) + 1].picture, cases[i].picture);
    }
    // The list is gone (a broken avatars file): every rival reads as a guest.
    rows = DC::tableRows({}, "Me", "Rival");
    EXPECT_EQ(rows[1].name, "Guest2");
    EXPECT_EQ(rows[1].picture, "Rival");
}

TEST_F(DivisionsTest, RivalsTickAtMostEveryFiveMinutesAndAllOfThemAfterAnHour) {
    startAt(wednesday());
    ASSERT_TRUE(DC::updateRivalsScore()) << "the first tick of a table";
    const std::vector<double> first = rivalScores();
    for (int id = 1; id < DC::kRivalCount; ++id) {
        const bool started = DC::season()->passed(Clock::now()) > DivisionRival(id).startPeriod();
        EXPECT_EQ(first[std::size_t(id) - 1] > 0, started) << "rival " << id;
    }
    Clock::set(wednesday().addSeconds(299));
    EXPECT_FALSE(DC::updateRivalsScore());
    EXPECT_EQ(rivalScores(), first) << "within five minutes nothing moves";

    // An hour later every started rival is looked at: its score is a running maximum.
    Clock::set(wednesday().addSeconds(3700));
    ASSERT_TRUE(DC::updateRivalsScore());
    const std::vector<double> later = rivalScores();
    for (std::size_t i = 0; i < later.size(); ++i) EXPECT_GE(later[i], first[i]);
    // The clock moved back before the last tick: nothing moves.
    Clock::set(wednesday());
    EXPECT_FALSE(DC::updateRivalsScore());
    EXPECT_EQ(rivalScores(), later);
}

TEST_F(DivisionsTest, TheLastTickComesFromTheSeasonsEndWithTheFifthRoomsFee) {
    startAt(wednesday());
    for (int id = 1; id < DC::kRivalCount; ++id)
        PlayerPrefs::SetFloat(DivisionRival::key(id, "START_PERIOD"), 0.0f);
    endTheSeason();
    ASSERT_TRUE(DC::endDivision());
    const double fee = ContentLoader::content().rooms[4].entryFee;
    const double score = DivisionRival(1).score();
    EXPECT_GE(score, 75 * fee * 0.1 / 2 + 200);
    EXPECT_LE(score, 75 * fee * 1.5 / 2 + 999);
    // Frozen: neither the rivals nor the player move until the result is claimed.
    const std::vector<double> atEnd = rivalScores();
    const double player = DivisionRival(0).score();
    Clock::set(Clock::now().addDays(1));
    EXPECT_FALSE(DC::updateRivalsScore());
    DC::cashSaved(DC::coinsLast + 5000);
    EXPECT_EQ(rivalScores(), atEnd);
    EXPECT_DOUBLE_EQ(DivisionRival(0).score(), player);
}

TEST_F(DivisionsTest, ThePlaceDecidesTheDivisionTheChestAndTheEvent) {
    const struct {
        int division, place, after, chest;
        const char* title;
    } cases[] = {
        {0, 1, 1, 17, "PROMOTED"},   {3, 2, 4, 16, "PROMOTED"},  {3, 3, 4, 15, "PROMOTED"},
        {3, 4, 4 , 13, "PROMOTED"},  {3, 15, 4, 13, "PROMOTED"}, {3, 16, 3, -1, "STAY IN"},
        {3, 40, 3, -1, "STAY IN"},   {3, 41, 2, -1, "DEMOTED"},  {3, 50, 2, -1, "DEMOTED"},
        {12, 1, 12, 17, "STAY IN"},  {0, 50, 0, -1, "STAY IN"},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        DC::rivals.clear();
        seen.clear();
        startAt(wednesday());
        PlayerPrefs::SetInt(DC::kDivisionKey, c.division);
        rankPlayerAt(c.place);
        endTheSeason();
        ASSERT_TRUE(DC::endDivision()) << c.place;
        EXPECT_EQ(DC::currentDivisionId(), c.after) << "division " << c.division << " place " << c.place;
        const auto result = DC::pendingResult();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->place, c.place);
        EXPECT_EQ(result->chestId, c.chest) << c.place;
        ASSERT_EQ(divisionEnds().size(), 1u);
        EXPECT_EQ(intParam(*divisionEnds()[0], "Division"), c.after + 1);
        EXPECT_EQ(intParam(*divisionEnds()[0], "Place"), c.place);
        const char* verdicts[] = {"PROMOTED", "DEMOTED", "STAY IN"};
        EXPECT_STREQ(verdicts[int(result->verdict())], c.title) << c.division << "/" << c.place;
        // The result's button claims only what there is to claim.
        EXPECT_EQ(DivisionsPopup::closeText(), c.chest >= 0 ? "CLAIM" : "OK") << c.place;
    }
}

TEST_F(DivisionsTest, AResultIsAppliedOnceAndItsChestPaidOnceAcrossRestarts) {
    startAt(wednesday());
    rankPlayerAt(1);
    endTheSeason();
    ASSERT_TRUE(DC::endDivision());
    EXPECT_FALSE(DC::endDivision()) << "already recorded";
    // The game is closed with the popup open, and started again.
    restart();
    data = &launch();
    DC::rivals.clear();
    DC::startUp(fakes);
    EXPECT_FALSE(DC::endDivision());
    EXPECT_EQ(DC::currentDivisionId(), 1) << "promoted once";
    std::vector<int> paid;
    const auto claimed = DC::claimResult(fakes, [&](int chest) {
        paid.push_back(ChestSlots::addAndOpenImmediately(chest) ? chest : -chest);
    });
    ASSERT_TRUE(claimed);
    EXPECT_EQ(paid, std::vector<int>{17});
    EXPECT_TRUE(ChestOpenings::pendingOpening()) << "the chest's roll is stored";
    EXPECT_FALSE(DC::claimResult(fakes, [&](int chest) { paid.push_back(chest); }));
    restart();
    data = &launch();
    EXPECT_FALSE(DC::claimResult(fakes, [&](int chest) { paid.push_back(chest); }));
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(DC::currentDivisionId(), 1);
    EXPECT_EQ(divisionEnds().size(), 1u) << "sent once, by the process that ended the season";
    // The new season: this week's Monday, every score back at 0, the player counting again.
    EXPECT_TRUE(DC::rewardClaimed());
    EXPECT_EQ(toIso8601(DC::season()->start), toIso8601(seasonAnchor(Clock::now())));
    EXPECT_DOUBLE_EQ(DivisionRival(0).score(), 0);
    DC::cashSaved(DC::coinsLast + 500);
    EXPECT_DOUBLE_EQ(DivisionRival(0).score(), 500);
}

TEST_F(DivisionsTest, AClockMovedBackAndFarForwardEndsOneSeasonAndPaysOnce) {
    startAt(wednesday());
    rankPlayerAt(4);
    Clock::set(mondayBefore().addDays(-1));
    EXPECT_FALSE(DC::endDivision());
    EXPECT_EQ(DC::season()->secondsLeft(Clock::now()), DC::duration) << "never above a week";
    Clock::set(wednesday().addDays(30));
    ASSERT_TRUE(DC::endDivision());
    EXPECT_FALSE(DC::endDivision());
    int paid = 0;
    ASSERT_TRUE(DC::claimResult(fakes, [&](int chest) { paid += chest == 13; }));
    EXPECT_EQ(paid, 1);
    const DivisionSeason s = *DC::season();
    EXPECT_EQ(s.start, seasonAnchor(Clock::now()));
    EXPECT_GT(s.secondsLeft(Clock::now()), 0);
    EXPECT_EQ(divisionEnds().size(), 1u);
}

TEST_F(DivisionsTest, TheBonusIsTheCurrentDivisionsAndAHostileStoredDivisionIsBroughtIntoRange) {
    const auto& all = DC::divisions();
    ASSERT_EQ(all.size(), std::size_t(ContentLoader::kDivisionCount));
    const struct {
        int stored, id;
    } cases[] = {{0, 0}, {5, 5}, {12, 12}, {-4, 0}, {99, 12}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt(DC::kDivisionKey, c.stored);
        EXPECT_EQ(DC::currentDivisionId(), c.id) << c.stored;
        EXPECT_FLOAT_EQ(DC::divisionBonusCards(), all[std::size_t(c.id)].bonus);
    }
    PlayerPrefs::SetInt(DC::kDivisionKey, 0);
    EXPECT_EQ(DC::divisionBonusLine(), "") << "the lowest division shows no line";
    PlayerPrefs::SetInt(DC::kDivisionKey, 4);
    EXPECT_EQ(DC::divisionBonusLine(),
              std::to_string(int(all[4].bonus * 100 + 0.5f)) + "% " + all[4].title + " BONUS");
}

TEST_F(DivisionsTest, AnUnreadableSeasonStartOrResultFallsBackWithoutPayingOnAGuess) {
    PlayerPrefs::SetString(DC::kSeasonStartKey, "not a date");
    startAt(wednesday());
    ASSERT_TRUE(DC::season());
    EXPECT_EQ(DC::season()->start, mondayBefore());
    PlayerPrefs::SetInt(DC::kClaimedKey, 0);
    PlayerPrefs::SetString(DC::kResultKey, "{broken");
    int paid = 0;
    EXPECT_TRUE(DC::claimResult(fakes, [&](int) { ++paid; }));
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(DC::rewardClaimed()) << "the next season is let to begin";
}

TEST(DivisionContent, TheTableIsThirteenRowsWhoseBonusNeverFalls) {
    auto row = [](const char* title, const char* bonus, const char* gradient) {
        return std::string("{\"title\":\"") + title + "\",\"badge\":\"B\",\"bonus\":" + bonus +
               ",\"gradient\":" + gradient + "}";
    };
    auto table = [&](int n, const std::string& last) {
        std::string rows;
        for (int i = 0; i < n - 1; ++i) rows += row("D", "0.1", "[\"#000000\",\"#ffffff\"]") + ",";
        return "{\"divisions\":[" + rows + last + "]}";
    };
    const struct {
        const char* what;
        std::string text;
        bool ok;
    } cases[] = {
        {"thirteen rows", table(13, row("TOP", "0.5", "[\"#000000\",\"#ffffff\"]")), true},
        {"twelve rows", table(12, row("TOP", "0.5", "[\"#000000\",\"#ffffff\"]")), false},
        {"a falling bonus", table(13, row("TOP", "0.05", "[\"#000000\",\"#ffffff\"]")), false},
        {"one colour", table(13, row("TOP", "0.5", "[\"#000000\"]")), false},
        {"no title", table(13, row("", "0.5", "[\"#000000\",\"#ffffff\"]")), false},
        {"a bonus above 1", table(13, row("TOP", "1.5", "[\"#000000\",\"#ffffff\"]")), false},
    };
    for (const auto& c : cases) {
        std::vector<ContentError> errors;
        const auto rows = ContentLoader::parseDivisions(c.text, errors);
        EXPECT_EQ(errors.empty(), c.ok) << c.what;
        EXPECT_EQ(rows.size(), c.ok ? 13u : 0u) << c.what;
    }
}

} // namespace
} // namespace swish::test
