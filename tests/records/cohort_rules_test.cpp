/*
 * Pins the cohort rules with tables: each test lists group numbers beside the switches they should
 * give and loops over the rows with EXPECT, so one wrong row does not hide the rest. The separate
 * rule functions come first; the last test feeds core, stage and tutorial numbers to matchRules
 * together and checks the phases that depend on more than one of them. The tests share no state,
 * only the helper that turns a set of flags into one comparable string.
 */
#include "records/cohort_rules.hpp"

#include <gtest/gtest.h>

#include <string>

namespace swish::test {
namespace {

// The features a core cohort turns on, as one readable list.
std::string features(const CoreCohortRules& r) {
    std::string out;
    // The space goes in front of a name, and only when one is already there, so no flags give ""
    // and group 3 gives "swipeDuration reducedSpin" without a stray space at either end.
    auto add = [&out](bool on, const char* name) {
        if (!on) return;
        if (!out.empty()) out += ' ';
        out += name;
    };
    add(r.aimLine, "aimLine");
    add(r.swipeDuration, "swipeDuration");
    add(r.reducedSpin, "reducedSpin");
    add(r.powerBar, "powerBar");
    add(r.lastShot, "lastShot");
    add(r.silverBalls, "silverBalls");
    return out;
}

TEST(CoreCohortRules, EachGroupTurnsOnItsOwnFeatures) {
    const struct {
        int group;
        const char* features;
    } rows[] = {
        {-1, ""},
        {0, ""}, // never assigned
        {1, ""},
        {2, "aimLine"},
        {3, "swipeDuration reducedSpin"},
        {4, "powerBar"},
        {5, "lastShot"},
        {6, "powerBar lastShot"},
        {7, "lastShot silverBalls"},
        {8, ""}, // a value only the debug console writes
    };
    // features() returns a std::string, so this compares text, not pointers; an exact match also
    // proves that the flags missing from a row are off.
    for (const auto& row : rows)
        EXPECT_EQ(features(coreCohortRules(row.group)), row.features) << "group " << row.group;
}

// For the staged groups 2 to 6 the league index is the group minus 2, so group 5 gives 3; the
// others give -1. The second thresholds do not follow staging: unstaged group 1 has them, and so
// does staged group 6.
TEST(StageCohortRules, StagesTheirLeagueEntryTheResultAndTheTrophyThresholds) {
    const struct {
        int group;
        bool staged;
        int leagueIndex;
        bool stagesWon, secondThresholds;
    } rows[] = {
        {-1, false, -1, false, false}, {0, false, -1, false, false}, {1, false, -1, false, true},
        {2, true, 0, false, false},    {3, true, 1, false, false},   {4, true, 2, false, false},
        {5, true, 3, true, false},     {6, true, 4, false, true},    {7, false, -1, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("group " + std::to_string(row.group));
        const StageCohortRules r = stageCohortRules(row.group);
        EXPECT_EQ(r.staged, row.staged);
        EXPECT_EQ(r.leagueIndex, row.leagueIndex);
        EXPECT_EQ(r.resultIsStagesWon, row.stagesWon);
        EXPECT_EQ(r.secondTrophyThresholds, row.secondThresholds);
    }
}

// Group 0 switches on two of these rules while -1 does not, so a condition such as group <= 0
// would fail here.
TEST(OtherCohortGroups, EachSwitchIsOnOnlyForItsGroups) {
    const struct {
        const char* rule;
        bool (*on)(int);
        int group;
        bool expected;
    } rows[] = {
        {"online", onlineCohort, 1, true},
        {"online", onlineCohort, 0, false},
        {"online", onlineCohort, 2, false},
        {"alternative leagues", alternativeLeagues, 0, true},
        {"alternative leagues", alternativeLeagues, 1, false},
        {"alternative leagues", alternativeLeagues, -1, false}, // not drawn yet
        {"interstitials off", interstitialsOff, 0, true},
        {"interstitials off", interstitialsOff, 1, false},
        {"interstitials off", interstitialsOff, -1, false},
        {"background moment", recordsBackgroundMoment, 2, true},
        {"background moment", recordsBackgroundMoment, 1, false},
        {"background moment", recordsBackgroundMoment, 0, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.on(row.group), row.expected) << row.rule << ", group " << row.group;
}

TEST(OtherCohortGroups, InterstitialPacingAndReviewWindow) {
    // Group 1 becomes due between 3 and 4 matches, while group 2 is due even at 0.
    const struct {
        int group, matches;
        bool due;
    } pacing[] = {{0, 10, false}, {1, 3, false},   {1, 4, true},  {2, 0, true},
                  {2, 10, true},  {-1, 10, false}, {3, 10, false}};
    for (const auto& row : pacing)
        EXPECT_EQ(interstitialDue(row.group, row.matches), row.due)
            << "group " << row.group << " after " << row.matches;
    const struct {
        int group;
        std::string window;
    } review[] = {{1, "FirstCohort"}, {2, "SecondCohort"}, {0, ""}, {3, ""}};
    for (const auto& row : review)
        EXPECT_EQ(rateWindowCohort(row.group), row.window) << row.group;
}

TEST(TutorialState, TheLessonAndItsEndAreTheTwoKnownStates) {
    const struct {
        int tutorial;
        bool lesson, over;
    } rows[] = {{0, true, false}, {1, false, true}, {2, false, false}, {-1, false, false}};
    for (const auto& row : rows) {
        EXPECT_EQ(inLesson(row.tutorial), row.lesson) << row.tutorial;
        EXPECT_EQ(lessonOver(row.tutorial), row.over) << row.tutorial;
    }
}

// The last shot needs both a cohort that has it and tutorial state 1. State 2 gives lesson false
// and still no last shot, so the phase has to ask whether the lesson is over, not whether it is
// absent.
TEST(MatchRules, PhasesThatWaitForTheLessonToBeOver) {
    const struct {
        const char* name;
        int core, stage, tutorial;
        bool lesson, lastShot, stageCountDown;
    } rows[] = {
        {"last-shot cohort after the lesson", 5, 0, 1, false, true, false},
        {"last-shot cohort in the lesson", 7, 0, 0, true, false, false},
        {"last-shot cohort, unknown tutorial state", 6, 0, 2, false, false, false},
        {"no last-shot cohort", 4, 0, 1, false, false, false},
        {"stages after the lesson", 0, 3, 1, false, false, true},
        {"stages in the lesson", 0, 3, 0, true, false, false},
        {"stages and last shot", 6, 5, 1, false, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const MatchRules r = matchRules(row.core, row.stage, row.tutorial);
        // The expectation comes from the functions the earlier tests pin, so this checks that each
        // number reaches its own rule: with core 5 and stage 0 swapped, "lastShot" would come out
        // empty.
        EXPECT_EQ(features(r.core), features(coreCohortRules(row.core)));
        EXPECT_EQ(r.stages.leagueIndex, stageCohortRules(row.stage).leagueIndex);
        EXPECT_EQ(r.lesson, row.lesson);
        EXPECT_EQ(r.lastShot(), row.lastShot);
        EXPECT_EQ(r.stageCountDown(), row.stageCountDown);
    }
}

} // namespace
} // namespace swish::test
