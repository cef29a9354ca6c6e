#pragma once
// The ball collection's rules: which balls of the ball table the player owns, buying one for
// coins, unlocking a video ball, the daily window of unlock videos and the chosen ball. A ball
// is the player's when its "Ball_<id>" item is (a card from a chest counts as much as a
// purchase), and the chosen ball is the equipped ball item, so the match plays the ball chosen
// here. The profile's `OpenBalls` still lists what was bought or unlocked here, and `UserBall`
// follows the choice for the reports that name the ball.
#include "records/room_record.hpp"

#include <string>
#include <vector>

namespace swish {

// What a purchase did; anything but Bought changed nothing.
enum class BallPurchase { Bought, AlreadyOwned, TooFewCoins, NotForSale };

class BallCollection {
public:
    static constexpr const char* kWaitingTimeKey = "WaitingTime";
    static constexpr const char* kVideoPlacement = "ball_rewarded";
    // Unlock videos one window allows; the next window opens a day after the last of them.
    static constexpr int kVideosPerWindow = 3;
    static constexpr double kWindowSeconds = 24 * 60 * 60;

    // The ball table of the loaded profile holder; empty without one.
    static const std::vector<BallRecord>& table();
    static const BallRecord* ball(int id);
    static bool isVideoBall(const BallRecord& ball) { return ball.Rewards > 0; }

    static bool owns(int id);
    // The owned balls in table order.
    static std::vector<int> ownedBalls();
    // The ball the player plays with: the equipped ball item's, else `UserBall`.
    static int chosenBall();
    // Puts an owned ball on. "BallSelect" when the choice changes. False when not owned.
    static bool choose(int id);
    // `UserBall` catches up with a ball put on elsewhere (an item screen, a chest).
    static void syncChosenBall();

    // The ball's coin price buys it outright (a price of 0 takes it free); video balls are not
    // sold. A bought ball gets its item card, is put on and is chosen, as one commit.
    static BallPurchase buy(int id);
    static bool canAfford(int id);

    // The video window. Videos may be shown until the window's three are watched; then they
    // wait a day. `openVideoWindow` is the screen's first opening; `checkVideoWindow` reads the
    // stored time and resets the count of a window that has opened again.
    static bool videosOpen();
    static void checkVideoWindow();
    static void openVideoWindow();
    static void closeVideoWindow();
    // The screen opens: an unset window opens now, else the stored one is read.
    static void onScreenOpened();
    static int videosWatched(int id);
    static int videosLeft(int id);
    // A watched unlock video for ball `id`: counts it, closes the window at its third video,
    // and unlocks (and chooses) the ball when its videos are complete. True when it unlocked.
    // Nothing is counted for a ball that is not a video ball or is already owned.
    static bool rewardVideo(int id);

    // Whole elements of a comma-separated id list: "0,10" holds 10 and not 1.
    static bool listHolds(const std::string& ids, int id);
};

} // namespace swish
