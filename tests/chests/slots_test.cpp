// The four slots: made with the profile, one unlock at a time on the wall clock, the open-now
// price, the video speed-up, and what a clock moved back or forward does.
#include "chest_fixture.hpp"

#include "chests/chest_timer_text.hpp"
#include "chests/gift_rarity.hpp"
#include "platform/text/date_format.hpp"

#include <filesystem>

namespace swish::test {
namespace {

TEST_F(ChestTest, TheProfileHoldsFourSlotsFromTheMomentItLoads) {
    const std::vector<GiftData> fresh = {{0, 1, 3}, {1, 2, 0}, {2, 3, 0}, {3, 4, 0}};
    EXPECT_EQ(gifts(), fresh);
    EXPECT_TRUE(ChestSlots::isCanSetGift());

    // A damaged save: too few slots, a preview and an unknown state stored, a rarity and a
    // league out of range. The chests stay (closed), the list is padded with empty slots.
    storeProfile(R"({"gifts":[{"rarity":9,"league":0,"state":4},{"rarity":2,"league":5,"state":7}]})");
    restart();
    GameData& again = launch();
    const std::vector<GiftData> repaired = {{0, 1, 1}, {2, 5, 1}, {0, 1, 0}, {0, 1, 0}};
    EXPECT_EQ(again.UserData.gifts, repaired);
}

TEST_F(ChestTest, ASlotIsFreeOnlyWhenTheProfileSaysSo) {
    gifts() = {{0, 1, 1}, {0, 1, 2}, {0, 1, 3}, {0, 1, 1}};
    EXPECT_FALSE(ChestSlots::isCanSetGift());
    gifts()[3].state = 0;
    EXPECT_TRUE(ChestSlots::isCanSetGift());
}

TEST_F(ChestTest, OneChestUnlocksAtATimeAndItsStartIsReportedOnce) {
    pastTheTutorialChests();
    gifts() = {{0, 1, 1}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}};
    EXPECT_TRUE(ChestSlots::startUnlock(0));
    EXPECT_EQ(gifts()[0].state, 2);
    EXPECT_FALSE(ChestSlots::startUnlock(1)) << "another chest is unlocking";
    EXPECT_FALSE(ChestSlots::startUnlock(2)) << "an empty slot";
    EXPECT_FALSE(ChestSlots::view(1)->canStartUnlock);
    EXPECT_EQ(ChestSlots::view(1)->openNowPrice, leagueRow(1, LootboxRarity::Rare).Price);
    // Redrawing and relaunching do not start anything again.
    for (int i = 0; i < 3; ++i) ChestSlots::views();
    restart();
    data = &launch();
    ChestSlots::views();
    EXPECT_EQ(sent("chest_start"), 1);
    EXPECT_EQ(ChestSlots::unlockingSlot(), 0);
}

TEST_F(ChestTest, TheOpenNowPriceFallsAsTheUnlockRuns) {
    pastTheTutorialChests();
    const LootboxRecord& classic = leagueRow(1, LootboxRarity::Common);
    const int T = classic.Time, P = classic.Price;
    ASSERT_GT(P, 2);
    const struct {
        const char* what;
        int elapsed;
        int price, left;
        int state;
    } cases[] = {
        {"just started", 0, P, T, 2},
        {"half way", T / 2, int(0.5f * float(P)), T - T / 2, 2},
        {"a second before the end", T - 1, 1, 1, 2},
        {"run out: ready, and no longer priced by the timer", T + 1, P, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gifts() = {{0, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        onAWholeSecond();
        ASSERT_TRUE(ChestSlots::startUnlock(0));
        Clock::advance(c.elapsed);
        const ChestSlotView v = ChestSlots::views()[0];
        EXPECT_EQ(int(v.state), c.state);
        EXPECT_EQ(v.openNowPrice, c.price);
        EXPECT_EQ(v.secondsLeft, c.left);
        EXPECT_EQ(v.timerText, chestTimeText(c.state == 2 ? c.left : T));
    }
}

TEST_F(ChestTest, AnUnlockCountsDownItsWholeSecondsAndIsReadyOnlyAtItsEnd) {
    pastTheTutorialChests();
    const int T = leagueRow(1, LootboxRarity::Rare).Time;
    ASSERT_GT(T, 3600);
    gifts() = {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    onAWholeSecond();
    ASSERT_TRUE(ChestSlots::startUnlock(0));
    const struct {
        double left;
        const char* text;
        SlotState state;
    } cases[] = {{25 * 60 + 10.5, "25m 10s", SlotState::Opening},
                 {59.5, "59s", SlotState::Opening},
                 {0.5, "", SlotState::Opening},
                 {0, "", SlotState::Opened}};
    double elapsed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        Clock::advance(T - c.left - elapsed);
        elapsed = T - c.left;
        const ChestSlotView v = ChestSlots::views()[0];
        EXPECT_EQ(v.state, c.state);
        if (c.state == SlotState::Opening) {
            EXPECT_EQ(v.timerText, c.text);
        }
    }
}

TEST_F(ChestTest, TwoVideoSpeedUpsEndTheUnlockAnHourSooner) {
    pastTheTutorialChests();
    const LootboxRecord& rare = leagueRow(1, LootboxRarity::Rare);
    gifts() = {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    onAWholeSecond();
    ASSERT_TRUE(ChestSlots::startUnlock(0));
    const int priceBefore = ChestSlots::openNowPrice(0);
    EXPECT_TRUE(ChestSlots::speedUp(0));
    EXPECT_TRUE(ChestSlots::speedUp(0));
    EXPECT_EQ(ChestSlots::secondsLeft(0), rare.Time - 3600);
    EXPECT_EQ(ChestSlots::openNowPrice(0),
              int((1.0f - 3600.0f / float(rare.Time)) * float(rare.Price)));
    EXPECT_LT(ChestSlots::openNowPrice(0), priceBefore);
    EXPECT_FALSE(ChestSlots::speedUp(1)) << "only the unlocking chest";
}

TEST_F(ChestTest, AClockMovedBackOrForwardNeverShowsANegativeTimeNorOpensTwice) {
    pastTheTutorialChests();
    const LootboxRecord& classic = leagueRow(1, LootboxRarity::Common);
    gifts() = {{0, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    ASSERT_TRUE(ChestSlots::startUnlock(0));
    Clock::advance(-86400.0); // a day back, before the start
    EXPECT_EQ(ChestSlots::secondsLeft(0), classic.Time) << "never more than the whole unlock";
    EXPECT_EQ(ChestSlots::openNowPrice(0), classic.Price);
    EXPECT_EQ(ChestSlots::views()[0].state, SlotState::Opening);

    Clock::advance(86400.0 * 3); // far forward: ready, once
    EXPECT_EQ(ChestSlots::views()[0].state, SlotState::Opened);
    EXPECT_EQ(ChestSlots::secondsLeft(0), 0);
    const int opened = data->UserData.OpenedGifts;
    ASSERT_TRUE(ChestSlots::openReady(0).has_value());
    ChestOpenings::creditPending();
    Clock::advance(-86400.0 * 3); // and back again: nothing is left to open
    EXPECT_EQ(gifts()[0].state, 0);
    EXPECT_FALSE(ChestSlots::openReady(0).has_value());
    EXPECT_EQ(ChestSlots::openNow(0), OpenNowResult::NothingToOpen);
    EXPECT_EQ(data->UserData.OpenedGifts, opened + 1);
}

TEST_F(ChestTest, AnUnlockWhoseStartIsMissingIsReadyAndNotStartedAgain) {
    for (const char* stamp : {"", "not a date"}) {
        SCOPED_TRACE(stamp);
        gifts() = {{0, 1, 2}, {1, 1, 2}, {0, 0, 0}, {0, 0, 0}};
        data->UserData.giftTimeStart = stamp;
        EXPECT_TRUE(ChestSlots::settleTimers());
        // The first unlocking chest is ready; a second one (a damaged save) is closed again.
        EXPECT_EQ(gifts()[0].state, 3);
        EXPECT_EQ(gifts()[1].state, 1);
        EXPECT_EQ(data->UserData.giftTimeStart, stamp);
    }
}

TEST_F(ChestTest, OpenNowPaysTheFallingPriceInTheCommitThatTakesTheChest) {
    pastTheTutorialChests();
    gifts() = {{2, 3, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const int price = ChestSlots::openNowPrice(0);
    ASSERT_EQ(price, leagueRow(3, LootboxRarity::Epic).Price);
    data->UserData.Coins = price - 1;
    EXPECT_EQ(ChestSlots::openNow(0), OpenNowResult::TooFewGems);
    EXPECT_EQ(gifts()[0].state, 1);
    EXPECT_EQ(data->UserData.Coins, price - 1);
    EXPECT_FALSE(ChestOpenings::pendingOpening().has_value());

    data->UserData.Coins = price + 5;
    EXPECT_EQ(ChestSlots::openNow(0), OpenNowResult::Opened);
    EXPECT_EQ(gifts()[0].state, 0);
    EXPECT_EQ(data->UserData.Coins, 5);
    const auto stored = GameData::fromStoredText(PlayerPrefs::GetString(GameData::UserDataKey));
    EXPECT_EQ(stored->Coins, 5);
    EXPECT_EQ(stored->gifts[0].state, 0);
    ASSERT_TRUE(ChestOpenings::pendingOpening().has_value());
    EXPECT_EQ(ChestOpenings::pendingOpening()->lootboxId, leagueRow(3, LootboxRarity::Epic).id);
    ASSERT_EQ(sent("ChestOpen"), 1);
    EXPECT_EQ(textParam(*social("ChestOpen")[0], "Method"), "ByGold");
    EXPECT_EQ(intParam(*social("CoinsSpend")[0], "Spend"), price);
    EXPECT_EQ(sent("chest_open_now"), 1);
}

TEST(ChestTimeText, GivesHoursAndMinutesOrMinutesAndSecondsAndKeepsDays) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {3 * 3600 + 25 * 60, "3h 25m"}, {3 * 3600, "3h "},     {3 * 3600 + 40, "3h "},
        {25 * 60 + 10, "25m 10s"},       {25 * 60, "25m "},     {10, "10s"},
        {59, "59s"},                     {60, "1m "},           {0, ""},
        {-5, ""},                        {86400 + 5 * 3600 + 30 * 60, "1d 5h 30m"},
        {86400 + 30 * 60, "1d 30m"},     {2 * 86400, "2d "},
        // The whole seconds left, the fraction dropped: a part of a second never shows as one.
        {59.5, "59s"},                   {60.5, "1m "},         {0.4, ""},
        {0.999, ""},                     {1.5, "1s"},           {25 * 60 + 10.5, "25m 10s"},
        {300.5, "5m "},                  {3600 - 0.5, "59m 59s"}, {3600.5, "1h "},
        {86400 - 0.5, "23h 59m"},        {2 * 86400 + 59.9, "2d "},
        {1e300, "11574074074d 1h 46m"}, // held far from an overflow, not wrapped to nonsense
    };
    for (const auto& c : cases) EXPECT_EQ(chestTimeText(c.seconds), c.text) << c.seconds;
}

TEST(GiftPictures, ARarityOutsideTheTableNeverReadsPastThePictures) {
    EXPECT_EQ(giftPictureName(4), "Chest_Legendary_Closed");
    EXPECT_EQ(giftPictureName(7, ChestLook::Open), "Chest_AllStars_Open");
    EXPECT_EQ(giftPictureName(8), "Chest_Common_Closed");
    EXPECT_EQ(giftPictureName(-1, ChestLook::Opening), "Chest_Common_Opening");
    EXPECT_EQ(giftTitle(7), "ALL-STARS BAG");
    EXPECT_EQ(giftTitle(8), "");
    // Every name it gives is a picture the build bakes, not a plain quad.
    const auto sprites = std::filesystem::path(SWISH_CONTENT_DIR).parent_path() / "assets/sprites";
    for (const GiftRarity& g : kGiftRarities)
        for (ChestLook look : {ChestLook::Closed, ChestLook::Opening, ChestLook::Open})
            EXPECT_TRUE(std::filesystem::exists(sprites / (giftPictureName(g.rarity, look) + ".svg")))
                << giftPictureName(g.rarity, look);
}

} // namespace
} // namespace swish::test
