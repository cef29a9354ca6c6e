#pragma once
// The links through which the match reaches the systems above it: the opponent search, the
// tutorial, the battle pass and goal chest, the connectivity check, device haptics and the match
// save. Depends on the platform's link and the fake-player record.
#include "platform/core/link.hpp"
#include "records/fake_player.hpp"

#include <optional>

namespace swish {

struct MatchLinks {
    // The fake rival chosen by the opponent search; nullopt for the guest rival.
    Link<std::optional<FakePlayer>()> fakeRival{"fakeRival", "OpponentManager", "GameManager",
                                                std::nullopt};

    // The first-throws lesson: the hand follows the ball; a goal; the ball touched the floor
    // (the lesson passes itself once its hit counter is above 2); the lesson match ended, however
    // it ended (the lesson is then over for good).
    Link<void(bool inFlight)> moveBall{"moveBall", "TutorialManager", "GameManager"};
    Link<void(bool board)> hitGoal{"hitGoal", "TutorialManager", "GameManager"};
    Link<void()> tutorialBallLanded{"tutorialBallLanded", "TutorialManager", "Ball"};
    Link<void()> lessonOver{"lessonOver", "TutorialManager", "GameManager"};

    // The match save: the running match is written on leaving the game; the saved match is
    // restored (only while a saved match is being resumed).
    Link<void()> saveMatch{"saveMatch", "MatchSave", "GameManager"};
    Link<void()> recoveryVarsAfterOffline{"recoveryVarsAfterOffline", "MatchSave", "GameManager"};

    // The goal chest: the seconds its wait still runs (above zero: scored balls do not count);
    // one more scored ball toward it.
    Link<float()> goalTimeLeft{"goalTimeLeft", "provideStandingChestLinks, from GoalChest",
                               "GameManager", 1.0f};
    Link<void()> hittedPlayerBall{"hittedPlayerBall", "provideStandingChestLinks, from GoalChest",
                                  "GameManager"};

    // The connectivity check's last measured network delay in milliseconds, -1 when the last
    // probe went unanswered (the worst icon); 0 while nothing is measured (no warning).
    Link<int()> networkDelayMs{"networkDelayMs", "installGameServices, from OnlineController",
                               "GameplayCanvas", 0};
    // The connectivity check's scene-loading flag is cleared.
    Link<void()> clearSceneLoading{"clearSceneLoading", "installGameServices, from OnlineController",
                                   "GameManager"};

    // The guided steps: may the rival play (else the lesson's ball position is used); no swipe
    // is read while a step's popup is on screen; does the current step want the player to lose.
    Link<bool()> mayRival{"mayRival", "provideTutorialLinks", "GameManager, GameplayCanvas", true};
    Link<int()> tutorialBallPosition{"tutorialBallPosition", "provideTutorialLinks", "GameManager",
                                     0};
    Link<bool()> tutorialPopUpShown{"tutorialPopUpShown", "provideTutorialLinks", "GameManager",
                                    false};
    Link<bool()> needLoseMatch{"needLoseMatch", "provideTutorialLinks", "AIPlayer", false};
    // The battle pass: a mission step of some points.
    Link<void(int points)> stepMission{"stepMission", "provideBattlePassLinks", "GameManager"};

    // Not provided yet: device haptics and the gameplay capture are not built.
    //
    // Device haptics: a light tap (first rim contact) or a medium one (a score).
    Link<void(bool medium)> hapticTap{"hapticTap", kNotProvidedYet, "Ball"};
    // The gameplay capture camera is switched off.
    Link<void()> stopCapture{"stopCapture", kNotProvidedYet, "GameManager"};
};

// The one set of match links of the running game.
MatchLinks& matchLinks();

} // namespace swish
