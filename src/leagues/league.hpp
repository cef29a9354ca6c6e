#pragma once
#include "records/cohort_rules.hpp"

#include <string>
#include <vector>

namespace swish {

// The tuning record of one room: match length, stages, the rival's pace and difficulty bounds,
// and the chest share of common cards. One per room, in room order; `league` is the room's
// position plus 1.
struct League {
    int league = 0;
    int SceneTime = 0;
    std::vector<int> stageTime; // per stage cohort, index cohort - 2
    std::vector<int> stages;    // per stage cohort, index cohort - 2
    int commonCardsInOneTypeMax = 8;
    float minDifficulty = 0.3f;
    float maxDifficulty = 0.7f;
    float difficultyStep = 0.05f;
    float targetWinrate = 0.5f;
    float minDelayBetweenShoots = 1.0f;
    float maxDelayBetweenShoots = 1.75f;
    float minForceWind = 0;
    float maxForceWind = 0;

    template <class V> void fields(V& v) {
        v("league", league);
        v("SceneTime", SceneTime);
        v("stageTime", stageTime);
        v("stages", stages);
        v("commonCardsInOneTypeMax", commonCardsInOneTypeMax);
        v("minDifficulty", minDifficulty);
        v("maxDifficulty", maxDifficulty);
        v("difficultyStep", difficultyStep);
        v("targetWinrate", targetWinrate);
        v("minDelayBetweenShoots", minDelayBetweenShoots);
        v("maxDelayBetweenShoots", maxDelayBetweenShoots);
        v("minForceWind", minForceWind);
        v("maxForceWind", maxForceWind);
    }

    // The rival's target share of scoring throws, kept per league number in the preferences
    // (nothing is stored until it is first written).
    float currentDifficulty() const;
    void setCurrentDifficulty(float value) const;
    static std::string difficultyKey(int leagueNumber);

    // Stage settings of a stage cohort; 0 when the cohort has no entry.
    int stageCountFor(const StageCohortRules& cohort) const;
    int stageTimeFor(const StageCohortRules& cohort) const;

    // The league of the room being played (the table entry at GameData's SelectedScene). Never
    // null: without a table or for a room outside it a record with the defaults is returned.
    static League* instance();
    // The league the player has reached: one below the league of the first locked room, or 1
    // when no room is locked.
    static int maxLeague();

    // The table in use. Loaded from content on first use; the league controller may replace it
    // with its cohort's table.
    static const std::vector<League>& table();
    static void setTable(std::vector<League> leagues);
    static void reloadTable();
};

} // namespace swish
