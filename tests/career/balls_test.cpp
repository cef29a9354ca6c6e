#include "career_fixture.hpp"

#include "items/ball_collection.hpp"
#include "items/items_controller.hpp"
#include "match/ball_looks.hpp"
#include "menu/message_popup.hpp"
#include "platform/core/clock.hpp"
#include "platform/input/input.hpp"
#include "platform/text/date_format.hpp"
#include "platform/ui/image.hpp"
#include "rooms/balls_manager.hpp"

namespace swish::test {
namespace {

const std::string kPage = "Canvas/SafeArea_/BallsPanel";
const std::string kCards = kPage + "/Scroll View/Viewport/Content/";
const std::string kDialog = kPage + "/DialogsBG/BuyDialog";

// The ball collection over the menu of a returning player.
class BallCollectionTest : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        Clock::set(*parseGeneral("12/22/2026 10:00:00"));
        data().UserData.Tutorial = 1;
    }

    void setCash(int cash) {
        data().UserData.Cash = cash;
        data().SaveUserData();
    }
    // A ball the player has from a chest: its item holds a card.
    static void giveBallCard(int id) {
        ItemsController::addCards(*ItemsController::items().find("Ball_" + std::to_string(id)), 1);
    }
    static bool equipped(int id) {
        return ItemsController::items().find("Ball_" + std::to_string(id))->equiped();
    }

    void openFromRooms() {
        openRooms();
        ASSERT_TRUE(press(find(kMain + "/RoomSelector/Balls")));
        step(2);
        ASSERT_NE(BallsManager::instance(), nullptr);
    }
    void openFromSwitcher() {
        ASSERT_TRUE(press(find(kMain + "/MenuCohort/ChangeBallPanel/GuiBall")));
        step(2);
        ASSERT_NE(BallsManager::instance(), nullptr);
    }
    GameObject* cardPart(int id, const std::string& part = "") {
        return find(kCards + "Ball" + std::to_string(id) + (part.empty() ? "" : "/" + part));
    }
    bool shows(int id, const std::string& part) {
        GameObject* obj = find(kCards + "Ball" + std::to_string(id) + "/Plate/" + part);
        return obj && obj->activeInHierarchy();
    }
    std::string messageShown() {
        GameObject* popup = find("MessagePopup");
        if (!popup || !popup->activeInHierarchy()) return "";
        return popup->getComponent<MessagePopup>()->message();
    }
    int selectEvents(int id) {
        int n = 0;
        for (const RecordedEvent& e : AnalyticsServices::recorder().since(0).events)
            if (e.service == "social" && e.name == "BallSelect")
                n += intParam(e.params, "BallId") == id;
        return n;
    }

    const std::string kMain = "Canvas/SafeArea_/Pages/MainMenuPanel";
};

struct PurchaseCase {
    const char* name;
    int ball, cash;
    BallPurchase result;
    int cashAfter;
};

class BallPurchaseTest : public BallCollectionTest,
                         public ::testing::WithParamInterface<PurchaseCase> {};

// Buying for coins, straight through the rules: what each refusal leaves untouched, and what a
// purchase gives, kept across a relaunch.
TEST_P(BallPurchaseTest, TakesThePriceAndGivesWearsAndChoosesTheBall) {
    const PurchaseCase& c = GetParam();
    setCash(c.cash);
    const bool bought = c.result == BallPurchase::Bought;
    EXPECT_EQ(BallCollection::buy(c.ball), c.result);
    EXPECT_EQ(data().UserData.Cash, c.cashAfter);
    if (BallCollection::ball(c.ball)) {
        EXPECT_EQ(BallCollection::owns(c.ball), bought || c.ball == 0);
        EXPECT_EQ(BallCollection::listHolds(data().UserData.OpenBalls, c.ball), bought || c.ball == 0);
    }
    EXPECT_EQ(BallCollection::chosenBall(), bought ? c.ball : 0);
    EXPECT_EQ(data().UserData.UserBall, bought ? c.ball : 0);
    EXPECT_EQ(countEvent("ball_bought"), bought ? 1 : 0);
    EXPECT_EQ(countEvent("ball_bought_" + std::to_string(c.ball)), bought ? 1 : 0);
    EXPECT_EQ(selectEvents(c.ball), bought ? 1 : 0);
    relaunch();
    EXPECT_EQ(data().UserData.Cash, c.cashAfter);
    EXPECT_EQ(BallCollection::chosenBall(), bought ? c.ball : 0);
    EXPECT_EQ(equippedBallTexture(), "BallTexture" + std::to_string(bought ? c.ball : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BallPurchaseTest,
    ::testing::Values(PurchaseCase{"ExactlyThePrice", 3, 1200, BallPurchase::Bought, 0},
                      PurchaseCase{"OneCoinShort", 3, 1199, BallPurchase::TooFewCoins, 1199},
                      PurchaseCase{"MoreThanEnough", 1, 5000, BallPurchase::Bought, 4500},
                      PurchaseCase{"VideoBallNotSold", 2, 5000, BallPurchase::NotForSale, 5000},
                      PurchaseCase{"StartingBall", 0, 5000, BallPurchase::AlreadyOwned, 5000},
                      PurchaseCase{"NoSuchBall", 99, 5000, BallPurchase::NotForSale, 5000}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(BallCollectionTest, TheSpendIsReportedAsABallPurchase) {
    setCash(2000);
    ASSERT_EQ(BallCollection::buy(1), BallPurchase::Bought);
    const std::optional<EventParams> spend = socialParams("DollarsSpend");
    ASSERT_TRUE(spend);
    EXPECT_EQ(intParam(*spend, "All"), 1500);
    EXPECT_EQ(intParam(*spend, "Spend"), 500);
    EXPECT_EQ(textParam(*spend, "From"), "BuyBall");
}

TEST_F(BallCollectionTest, OwnedListMembershipIsByWholeElements) {
    const struct {
        const char* list;
        int id;
        bool holds;
    } cases[] = {{"0,10", 10, true}, {"0,10", 1, false}, {"0", 0, true}, {"", 0, false},
                 {"0,3,5", 5, true}, {"0,35", 5, false}, {"0,x,4", 4, true}};
    for (const auto& c : cases)
        EXPECT_EQ(BallCollection::listHolds(c.list, c.id), c.holds) << c.list << " " << c.id;
}

// On the screen: an affordable ball is offered in a dialog and bought by its BUY; one the
// player cannot pay for sends them to the coin packs and changes nothing.
TEST_F(BallCollectionTest, ACardBuysThroughItsDialogOrSendsThePlayerToTheCoins) {
    setCash(1300);
    ASSERT_NO_FATAL_FAILURE(openFromRooms());
    EXPECT_TRUE(shows(3, "Price"));
    EXPECT_EQ(textOf(kCards + "Ball3/Plate/Price/Text"), "1,200");
    ASSERT_TRUE(press(cardPart(3)));
    step(20);
    ASSERT_TRUE(find(kDialog)->activeInHierarchy());
    EXPECT_EQ(textOf(kDialog + "/ItemTitle"), "OCEAN");
    EXPECT_EQ(textOf(kDialog + "/BuyButton/Text"), "1,200");
    ASSERT_TRUE(press(find(kDialog + "/BuyButton")));
    step(20);
    EXPECT_FALSE(find(kDialog)->activeInHierarchy());
    EXPECT_EQ(data().UserData.Cash, 100);
    EXPECT_TRUE(equipped(3));
    EXPECT_FALSE(equipped(0));
    EXPECT_TRUE(shows(3, "Selected"));
    EXPECT_FALSE(shows(3, "Price"));
    EXPECT_TRUE(shows(0, "Owned"));
    EXPECT_EQ(textOf(kPage + "/Header/TotalCash/CashText"), "100");

    // 100 coins for a 500-coin ball: what is missing and a room to earn it, nothing bought.
    ASSERT_TRUE(press(cardPart(1)));
    step(5);
    GameObject* shortfall = find("Canvas/SafeArea_/ShortfallDialog");
    ASSERT_TRUE(shortfall && shortfall->activeInHierarchy());
    EXPECT_EQ(textOf("Canvas/SafeArea_/ShortfallDialog/Body/Message"), "You need 400 more coins");
    EXPECT_NE(BallsManager::instance(), nullptr) << "the balls stay under the dialog";
    EXPECT_FALSE(find("Canvas/SafeArea_/Pages/ShopPanel")->activeInHierarchy());
    EXPECT_EQ(data().UserData.Cash, 100);
    EXPECT_FALSE(BallCollection::owns(1));
    EXPECT_TRUE(equipped(3));
    // Taking the offer leaves the balls for the rooms.
    ASSERT_TRUE(press(find("Canvas/SafeArea_/ShortfallDialog/Body/Offer0")));
    step(5);
    EXPECT_EQ(BallsManager::instance(), nullptr);
    EXPECT_TRUE(find(kMain + "/RoomSelector")->activeInHierarchy());
}

// The dialog's X closes it without buying.
TEST_F(BallCollectionTest, ClosingTheOfferBuysNothing) {
    setCash(5000);
    ASSERT_NO_FATAL_FAILURE(openFromSwitcher());
    ASSERT_TRUE(press(cardPart(4)));
    step(20);
    ASSERT_TRUE(press(find(kDialog + "/Header/CloseButton")));
    step(20);
    EXPECT_FALSE(find(kPage + "/DialogsBG")->activeInHierarchy());
    EXPECT_EQ(data().UserData.Cash, 5000);
    EXPECT_FALSE(BallCollection::owns(4));
}

// The two video balls cost no coins and still belong to nobody until their videos are watched.
TEST_F(BallCollectionTest, VideoBallsArePricedZeroButNotOwnedUntilTheirVideosAreWatched) {
    ASSERT_NO_FATAL_FAILURE(openFromRooms());
    for (int id : {2, 7}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(BallCollection::ball(id)->Price, 0);
        EXPECT_FALSE(BallCollection::owns(id));
        EXPECT_TRUE(shows(id, "OpenForAd"));
        EXPECT_FALSE(shows(id, "Price"));
        EXPECT_FALSE(shows(id, "Owned"));
        EXPECT_EQ(textOf(kCards + "Ball" + std::to_string(id) + "/Plate/OpenForAd/Text"),
                  "WATCH 3 VIDEOS");
        // The card itself does nothing: the ball is won by its videos.
        EXPECT_FALSE(press(cardPart(id)));
    }
    EXPECT_EQ(MenuManager::stepBall(BallCollection::ownedBalls(), 0, true), 0);

    const std::string ad = kCards + "Ball2/Plate/OpenForAd";
    for (int watched = 1; watched <= 3; ++watched) {
        SCOPED_TRACE(watched);
        ASSERT_TRUE(press(find(ad)));
        ASSERT_EQ(ads.placements.back(), "ball_rewarded");
        EXPECT_EQ(BallCollection::videosWatched(2), watched - 1); // nothing before the reward
        ads.grant();
        step(2);
        EXPECT_EQ(BallCollection::videosWatched(2), watched);
        EXPECT_EQ(BallCollection::owns(2), watched == 3);
        if (watched < 3) {
            EXPECT_EQ(textOf(kCards + "Ball2/Plate/Progress"),
                      std::to_string(watched) + "/3 WATCHED");
            EXPECT_EQ(textOf(ad + "/Text"), BallsManager::watchLabel(3 - watched));
        }
    }
    EXPECT_TRUE(equipped(2));
    EXPECT_EQ(data().UserData.UserBall, 2);
    EXPECT_TRUE(shows(2, "Selected"));
    EXPECT_FALSE(shows(2, "OpenForAd"));
    EXPECT_EQ(selectEvents(2), 1);
    EXPECT_EQ(equippedBallTexture(), "BallTexture2");
}

// Three videos close the window for a day, even when they completed no ball, and the window
// opens again a day later with a fresh count.
TEST_F(BallCollectionTest, ThreeVideosCloseTheWindowForADay) {
    ASSERT_NO_FATAL_FAILURE(openFromRooms());
    for (int id : {2, 2, 7}) {
        ASSERT_TRUE(press(find(kCards + "Ball" + std::to_string(id) + "/Plate/OpenForAd")));
        ads.grant();
        step(2);
    }
    EXPECT_FALSE(BallCollection::owns(2));
    EXPECT_FALSE(BallCollection::owns(7));
    EXPECT_FALSE(BallCollection::videosOpen());
    const auto until = parseGeneral(PlayerPrefs::GetString(BallCollection::kWaitingTimeKey, ""));
    ASSERT_TRUE(until);
    EXPECT_NEAR(until->secondsSince(Clock::now()), BallCollection::kWindowSeconds, 60);
    // The button is dimmed and says why.
    const std::string ad = kCards + "Ball7/Plate/OpenForAd";
    EXPECT_FALSE(press(find(ad)));
    ASSERT_TRUE(press(find(ad + "/Unavailable")));
    step(1);
    EXPECT_EQ(messageShown(), "No more videos today: come back tomorrow");

    // Not reopened by an hour, nor by reopening the screen.
    auto reopen = [&] {
        ASSERT_TRUE(press(find(kPage + "/Header/Back")));
        runSeconds(1);
        ASSERT_TRUE(press(find(kMain + "/RoomSelector/Balls")));
        step(2);
    };
    Clock::advance(3600);
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_FALSE(BallCollection::videosOpen());
    Clock::advance(BallCollection::kWindowSeconds);
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_TRUE(BallCollection::videosOpen());
    EXPECT_EQ(data().UserData.DailyWatchesCounter, 0);
    ASSERT_TRUE(press(find(ad)));
    ads.grant();
    EXPECT_EQ(BallCollection::videosWatched(7), 2);
}

// A stored time far ahead (a clock set back, a hand-edited store) closes the videos for one
// window at most; an unreadable one closes nothing.
TEST_F(BallCollectionTest, ABrokenWaitingTimeClosesTheVideosForADayAtMost) {
    const struct {
        const char* stored;
        double hoursLater;
        bool open;
    } cases[] = {{"12/31/9999 23:00:00", 0, false}, {"12/31/9999 23:00:00", 25, true},
                 {"not a time", 0, true},             {"12/22/2026 12:00:00", 1, false},
                 {"12/22/2026 12:00:00", 2.5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " +" + std::to_string(c.hoursLater) + " h");
        Clock::set(*parseGeneral("12/22/2026 10:00:00"));
        PlayerPrefs::SetString(BallCollection::kWaitingTimeKey, c.stored);
        BallCollection::checkVideoWindow();
        if (c.hoursLater > 0) {
            Clock::advance(c.hoursLater * 3600);
            BallCollection::checkVideoWindow();
        }
        EXPECT_EQ(BallCollection::videosOpen(), c.open);
    }
}

TEST_F(BallCollectionTest, AMissingVideoSaysSo) {
    ads.ready = false;
    ASSERT_NO_FATAL_FAILURE(openFromRooms());
    const std::string ad = kCards + "Ball2/Plate/OpenForAd";
    EXPECT_FALSE(press(find(ad)));
    ASSERT_TRUE(press(find(ad + "/Unavailable")));
    step(1);
    EXPECT_EQ(messageShown(), messages::noVideo);
    EXPECT_TRUE(ads.placements.empty());
}

// Choosing a ball wears its item, which is what the next match plays; the menu's switcher steps
// through the owned balls only and wears what it shows.
TEST_F(BallCollectionTest, ChoosingWearsTheBallItemAndTheSwitcherStepsOwnedBallsOnly) {
    giveBallCard(3);
    giveBallCard(5);
    ASSERT_NO_FATAL_FAILURE(openFromSwitcher());
    EXPECT_TRUE(shows(3, "Owned"));
    EXPECT_FALSE(shows(3, "Price"));
    ASSERT_TRUE(press(cardPart(5)));
    step(1);
    EXPECT_TRUE(equipped(5));
    EXPECT_FALSE(equipped(0));
    EXPECT_EQ(data().UserData.UserBall, 5);
    EXPECT_EQ(equippedBallTexture(), "BallTexture5");
    EXPECT_EQ(selectEvents(5), 1);
    ASSERT_TRUE(press(cardPart(5))); // again: no change, no report
    EXPECT_EQ(selectEvents(5), 1);

    // Escape closes the screen, and the menu shows the chosen ball.
    Input::pressBack();
    Input::beginFrame();
    step(1);
    Input::beginFrame(); // the key is down for one frame only
    runSeconds(1);
    EXPECT_EQ(BallsManager::instance(), nullptr);
    const std::string preview = kMain + "/MenuCohort/ChangeBallPanel/";
    EXPECT_EQ(find(preview + "GuiBall")->getComponent<Image>()->sprite, "BallIcon5");

    const struct {
        const char* button;
        int chosen;
    } steps[] = {{"Next", 0}, {"Next", 3}, {"Previous", 0}, {"Previous", 5}};
    for (const auto& s : steps) {
        ASSERT_TRUE(press(find(preview + s.button)));
        step(1);
        EXPECT_EQ(BallCollection::chosenBall(), s.chosen) << s.button;
        EXPECT_TRUE(equipped(s.chosen)) << s.button;
        EXPECT_EQ(data().UserData.UserBall, s.chosen);
        EXPECT_EQ(find(preview + "GuiBall")->getComponent<Image>()->sprite,
                  "BallIcon" + std::to_string(s.chosen));
    }
}

TEST_F(BallCollectionTest, BackSlidesTheScreenOutAndDestroysIt) {
    ASSERT_NO_FATAL_FAILURE(openFromRooms());
    ASSERT_TRUE(press(find(kPage + "/Header/Back")));
    step(5);
    EXPECT_NE(BallsManager::instance(), nullptr); // still sliding
    runSeconds(0.5);
    EXPECT_EQ(BallsManager::instance(), nullptr);
    EXPECT_EQ(find(kPage), nullptr);
    EXPECT_TRUE(find(kMain + "/RoomSelector")->activeInHierarchy());
}

} // namespace
} // namespace swish::test
