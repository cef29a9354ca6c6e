#pragma once
// The menu's two standing chests, which never take a slot: the free chest, ready once every four
// hours, and the goal chest, filled by balls scored in matches (from the fourth one on it first
// waits four hours, during which scored balls do not count). Every state is read afresh from the
// profile and the preference store, so the menu, the match and a restart all see the same one,
// and a wall clock moved back or forward never shows a negative time or opens a chest twice.
#include "chests/chest_opening.hpp"

#include <optional>
#include <string>

namespace swish {

namespace standing_chest_keys {
inline constexpr const char* kNeedBalls = "NeedBallsToChest";    // balls the goal chest needs
inline constexpr const char* kHitBalls = "HittedPlayerBall";     // balls counted toward it
inline constexpr const char* kCollected = "CollectedGoalChests"; // goal chests opened so far
} // namespace standing_chest_keys

// What a standing chest's view draws.
struct StandingChestState {
    bool ready = false;    // OPEN
    int secondsLeft = 0;   // whole seconds of the running wait, 0 to the whole wait
    bool counting = false; // goal chest: no wait runs, scored balls count
    int hit = 0;           // goal chest: balls counted, 0 to need
    int need = 0;          // goal chest: balls needed
    std::string timerText; // "OPEN", the wait's countdown, or "hit/need"
};

class FreeChest {
public:
    static constexpr int kWaitSeconds = 4 * 60 * 60;
    static constexpr const char* kOpenText = "OPEN";

    // Seconds until the chest is ready, between 0 and the whole wait whatever the clock did. A
    // missing or unreadable stamp makes it ready at once; a stamp ahead of the clock (the clock
    // went back) is kept and leaves the whole wait: a clock moved back never shortens a wait.
    static double timeLeft();
    // The whole seconds of it, the fraction dropped, as the countdown reads them.
    static int secondsLeft() { return int(timeLeft()); }
    static bool ready() { return timeLeft() <= 0; }
    static StandingChestState state();
    // Opens the ready chest: the roll and the restarted wait are one commit. nullopt (nothing
    // changed) while it waits or when the table has no row for it.
    static std::optional<ChestOpening> open();
};

class GoalChest {
public:
    static constexpr int kWaitSeconds = 4 * 60 * 60;
    static constexpr int kFirstNeed = 10;
    // The chests opened before the wait starts to apply: the third opening starts the first one.
    static constexpr int kChestsWithoutWait = 3;

    // The three stored counters. A need below 1 (a damaged store) reads as the first need, a
    // counted number outside 0..need as the nearest end.
    static int NeedBallsToChest();
    static int HittedPlayerBall();
    static int CollectedGoalChests();
    // Every write of the counted balls is held to 0..need.
    static void setHittedPlayerBall(int balls);
    // The need after one at `need`: 10, 25, 50, 75, 100, staying at 100; any other value gives 10.
    static int nextNeed(int need);
    static void IncrementNeedBallsToChest();

    // Seconds its wait still runs, 0 to the whole wait; 0 means scored balls count. A missing
    // or unreadable stamp reads as long passed; one ahead of the clock leaves the whole wait.
    static float goalTimeLeft();
    // A ball the player scored while no wait runs: one more counted, never past the need.
    static void addScoredBall();
    static bool ready();
    static StandingChestState state();
    // Opens the full chest: the roll, the raised need, the emptied count, the opened-chests
    // counter and (from the third chest on) the new wait are one commit. nullopt (nothing
    // changed) when it is not ready or the table has no row for it.
    static std::optional<ChestOpening> open();
};

} // namespace swish
