#pragma once
// The running match kept across leaving the game (online cohort only): written to the
// preference store on leaving, checked and resumed at the next launch with the time spent away
// counted, or settled as a loss when its time ran out meanwhile.
#include "platform/core/date_time.hpp"

#include <optional>

namespace swish {

struct SavedMatch {
    float timer = 0;  // the clock's seconds left when saved
    DateTime savedAt; // the wall clock when saved
    int rivalBall = -1;
    int rivalId = -1; // the fake rival's index, -1 for the guest rival
    int rivalScore = 0;
    int playerScore = 0;
    int scene = 0; // the room
    int stage = 0;
    float playerStamina = 0, rivalStamina = 0;
    int rivalStageScore = 0, playerStageScore = 0;
};

// What the saved match has become by now.
struct SavedMatchNow {
    int timeLeft = 0;     // whole seconds left of the current stage (or the match)
    int stage = 0;        // stages ran out while away move it on
    int rivalStageScore = 0;
    double secondsAway = 0; // never negative: a clock set back gives no time
};

namespace match_save {

// The saved match, or none when there is none or any of its values is unreadable (of the wrong
// type, out of range, or naming a room, rival or ball that does not exist); a damaged save is
// said once and removed.
std::optional<SavedMatch> read();
// The saved match as it stands at `now`: the time away (clamped at zero) taken from its clock,
// and in a match of stages each stage that ran out while away counted as the rival's.
SavedMatchNow advance(const SavedMatch& saved, DateTime now);
// The rival's points while the player was away, at its league's current difficulty.
int rivalGain(double secondsAway, float difficulty);

// Writes the running match (online cohort, a career match on a room's court, still running).
void saveVars();
// Seconds left of the saved match (0 without one); with `stageSave` the stages that ran out
// are stored as played. Positive marks the match as being resumed.
int gameTimeLeft(bool stageSave);
// The resume, at the start of the match the launch went back into.
void recoveryVarsAfterOffline();
// At launch: back into the saved match's room (true), or the result of a saved match whose
// time ran out while away, settled as the loss it is (true); false when there is none.
bool routeSavedMatch();

// The links through which the match reaches this.
void provideLinks();

} // namespace match_save
} // namespace swish
