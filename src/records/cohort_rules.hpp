#pragma once
// What each cohort group and each tutorial state turns on, named once: plain values computed
// from the numbers kept in the preference store and the profile. Depends on nothing; readers
// take these values instead of comparing group numbers themselves.

namespace swish {

// ---- core gameplay cohort (CORE_GAMEPLAY_GROUP) ---------------------------------------------

// The match features one core gameplay cohort switches on.
struct CoreCohortRules {
    bool aimLine = false;       // a line follows the finger while swiping
    bool swipeDuration = false; // a fast or slow swipe scales the throw
    bool reducedSpin = false;   // the ball's spin follows the throw's force
    bool powerBar = false;      // the power bar is shown and its largest swipe drives the throw
    bool lastShot = false;      // one last throw of 5 s may follow the clock
    bool silverBalls = false;   // silver markers, the silver ball and its explosion
};

struct CoreCohortRow {
    int group;
    CoreCohortRules rules;
};

// Every group not listed here (0, 1, anything the debug console writes) turns nothing on.
inline constexpr CoreCohortRow kCoreCohorts[] = {
    {2, {.aimLine = true}},
    {3, {.swipeDuration = true, .reducedSpin = true}},
    {4, {.powerBar = true}},
    {5, {.lastShot = true}},
    {6, {.powerBar = true, .lastShot = true}},
    {7, {.lastShot = true, .silverBalls = true}},
};

constexpr CoreCohortRules coreCohortRules(int group) {
    for (const CoreCohortRow& row : kCoreCohorts)
        if (row.group == group) return row.rules;
    return {};
}

// ---- stage cohort (USER_GROUP_GAMEPLAY_STAGE) -----------------------------------------------

// How one stage cohort shapes a match and the rooms.
struct StageCohortRules {
    bool staged = false;                 // the match is played in stages
    int leagueIndex = -1;                // index into the league's stages and stageTime lists
    bool resultIsStagesWon = false;      // the final score is the number of stages won
    bool secondTrophyThresholds = false; // rooms use trophyMax2 and trophyOpen2
};

struct StageCohortRow {
    int group;
    StageCohortRules rules;
};

// Every group not listed here (0 and anything the debug console writes) is one continuous match.
inline constexpr StageCohortRow kStageCohorts[] = {
    {1, {.secondTrophyThresholds = true}},
    {2, {.staged = true, .leagueIndex = 0}},
    {3, {.staged = true, .leagueIndex = 1}},
    {4, {.staged = true, .leagueIndex = 2}},
    {5, {.staged = true, .leagueIndex = 3, .resultIsStagesWon = true}},
    {6, {.staged = true, .leagueIndex = 4, .secondTrophyThresholds = true}},
};

constexpr StageCohortRules stageCohortRules(int group) {
    for (const StageCohortRow& row : kStageCohorts)
        if (row.group == group) return row.rules;
    return {};
}

// ---- the other groups ----------------------------------------------------------------------

// USER_GROUP_ONLINE: 1 runs the connectivity check and shows a match's signal icons; any other
// group counts itself online.
constexpr bool onlineCohort(int group) {
    return group == 1;
}

// USER_GROUP_LEAGUE1_DIFFICULTY: 0 plays the alternative league table, and league 1's stored
// difficulty defaults to 0.4.
constexpr bool alternativeLeagues(int group) {
    return group == 0;
}

// USER_GROUP_INTERSTITIAL: 0 never shows an interstitial (nor logs one), 1 shows them after more
// than 3 matches, 2 from the first match; any other group logs them but never shows one.
constexpr bool interstitialsOff(int group) {
    return group == 0;
}
constexpr bool interstitialDue(int group, int matchCount) {
    return group == 2 || (group == 1 && matchCount > 3);
}

// BACKGROUND_INTERSTITIAL: 2 records the moment the app goes to the background.
constexpr bool recordsBackgroundMoment(int group) {
    return group == 2;
}

// RATE_GROUP: the profile holder's RateWindowCohort; empty for a group with none.
constexpr const char* rateWindowCohort(int group) {
    if (group == 1) return "FirstCohort";  // the review prompt after the third win
    if (group == 2) return "SecondCohort"; // when the second opened chest's dialog closes
    return "";
}

// CHEST_REWARD_GROUP: after a chest's last card, 2 always offers the bonus card and 1 when a
// draw from 0 to kChestBonusDrawEnd (excluded) lands at 30 or below, 31 chances in 101; any
// other group offers none.
inline constexpr int kChestBonusDrawEnd = 101;
constexpr bool chestBonusOffered(int group, int draw) {
    return group == 2 || (group == 1 && draw <= 30);
}

// USER_GROUP_CHARACTER_SHIRT: 1 wears the alternative starting outfit.
constexpr bool alternativeShirt(int group) {
    return group == 1;
}

// USER_GROUP_TUTORIAL: 0 (returning players) and 1 (new players) leave the first-throws lesson
// for the menu; any other group completes the lesson's step where it stands.
constexpr bool lessonLeavesForMenu(int tutorialGroup) {
    return tutorialGroup == 0 || tutorialGroup == 1;
}

// USER_GROUP_LEAGUE1_DIFFICULTY: 0 and 1 end the guided steps at the first PLAY; 2 and 3 go on
// to a lost match (after more than 1 or more than 4 matches played), which the rival then plays
// to win.
constexpr bool guidanceEndsAtPlay(int difficultyGroup) {
    return difficultyGroup == 0 || difficultyGroup == 1;
}
constexpr bool guidanceWantsALoss(int difficultyGroup, int played) {
    return (difficultyGroup == 2 && played > 1) || (difficultyGroup == 3 && played > 4);
}

// ---- tutorial state (the profile's Tutorial field) ------------------------------------------

// 0 until the first-throws lesson is over, 1 after it. Any other value (a hand-edited save) is
// neither: a regular match without the phases that wait for the lesson to be over.
inline constexpr int kTutorialLesson = 0;
inline constexpr int kTutorialLessonOver = 1;

constexpr bool inLesson(int tutorial) {
    return tutorial == kTutorialLesson;
}
constexpr bool lessonOver(int tutorial) {
    return tutorial == kTutorialLessonOver;
}

// ---- one match ------------------------------------------------------------------------------

// Everything a match is switched by, taken once when it starts and handed to the classes that
// play it, so that a group rewritten during the match changes only the next one.
struct MatchRules {
    CoreCohortRules core;
    StageCohortRules stages;
    bool lesson = false;     // this is the first-throws lesson
    bool lessonOver = false; // the lesson is behind the player

    // The last-shot phase needs its cohort and the lesson behind the player.
    constexpr bool lastShot() const { return core.lastShot && lessonOver; }
    // Stages open with their count-down only once the lesson is behind the player.
    constexpr bool stageCountDown() const { return stages.staged && lessonOver; }
};

constexpr MatchRules matchRules(int coreGroup, int stageGroup, int tutorial) {
    return {coreCohortRules(coreGroup), stageCohortRules(stageGroup), inLesson(tutorial),
            lessonOver(tutorial)};
}

} // namespace swish
