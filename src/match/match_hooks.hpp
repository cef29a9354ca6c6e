#pragma once
#include "records/fake_player.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace swish {

class GameObject;

// The match's links to screens and systems that plug in from elsewhere (tutorial, items, battle
// pass, goal chest, water drinks, the rival, the camera follower, the match save). Each link is
// optional: while nobody has attached it, the match behaves as if that system were absent. The
// owning system attaches its link when it starts and detaches it when it goes.
struct MatchHooks {
    // Tutorial.
    std::function<bool()> mayRival;                  // absent: the rival always plays
    std::function<void(bool inFlight)> moveBall;     // tutorial's hand follows the ball
    std::function<void(bool board)> hitGoal;         // a tutorial goal
    std::function<int()> tutorialBallPosition;       // position while the rival may not play
    // The player's ball touched the floor in the tutorial; the tutorial passes itself once its
    // hit counter is above 2.
    std::function<void()> tutorialBallLanded;
    std::function<bool()> tutorialPopUpShown;       // no swipe is read while it is on screen
    std::function<bool()> needLoseMatch;             // the tutorial wants the player to lose

    // Water drinks: spend one card of the equipped drink; equip the first drink when the equipped
    // one has no cards left; refresh the match screen's drink cells.
    std::function<void()> spendWaterCard;
    std::function<void()> ensureWaterEquipped;
    std::function<void()> updateViewWaterContent;

    // The connectivity check's last measured network delay in milliseconds, -1 when the last
    // measurement failed. Absent: nothing measured (no signal warning is shown).
    std::function<int()> networkDelayMs;

    // Match screen entrances of the pre-start panel.
    std::function<void()> showPreStart;
    std::function<void()> hidePreStart;

    // Battle pass and goal chest.
    std::function<void(int points)> stepMission;
    std::function<float()> goalTimeLeft;             // absent: the goal chest is not counting
    std::function<void()> hittedPlayerBall;          // one more goal toward the goal chest

    // Rival: create its ball from the template; whether its ball is in the air.
    std::function<void()> createRivalBall;
    std::function<bool()> rivalIsShooting;
    // The texture of the inventory's ball at an index (the rival's ball). Absent: unchanged.
    std::function<std::string(int ballIndex)> ballTexture;
    // The texture of the equipped ball item (the player's ball). Absent: unchanged.
    std::function<std::string()> equippedBallTexture;
    // The fake rival chosen by the opponent search; nullopt for the guest rival.
    std::function<std::optional<FakePlayer>()> fakeRival;

    // Device haptics: a light tap (first rim contact) or a medium one (a score).
    std::function<void(bool medium)> hapticTap;

    // Camera follower: take the new ball and return to the aiming view.
    std::function<void(GameObject& ball)> followBall;
    // The gameplay capture camera is switched off.
    std::function<void()> stopCapture;
    // The connectivity check's scene-loading flag is cleared.
    std::function<void()> clearSceneLoading;
    // The saved match is restored (only while a saved match is being resumed).
    std::function<void()> recoveryVarsAfterOffline;
};

// The one set of links of the running game.
MatchHooks& matchHooks();

// Calls a link when attached; otherwise returns the fallback.
template <class R, class... A, class... P>
R callOr(const std::function<R(A...)>& fn, R fallback, P&&... args) {
    return fn ? fn(std::forward<P>(args)...) : fallback;
}
template <class... A, class... P> void callIf(const std::function<void(A...)>& fn, P&&... args) {
    if (fn) fn(std::forward<P>(args)...);
}

} // namespace swish
