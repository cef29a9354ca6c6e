#pragma once
// Plain rows of the authored league tables (content/leagues.json). Depends on nothing of the
// game but the cohort rules.
#include "records/cohort_rules.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace swish {

// The authored tuning of one room: match length, stages, the rival's pace and difficulty bounds,
// and the chest share of common cards. One per room, in room order; `league` is the room's
// position plus 1.
struct LeagueRecord {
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

    // Stage settings of a stage cohort; 0 when the cohort has no entry.
    int stageCountFor(const StageCohortRules& cohort) const { return entryFor(stages, cohort); }
    int stageTimeFor(const StageCohortRules& cohort) const { return entryFor(stageTime, cohort); }

private:
    static int entryFor(const std::vector<int>& list, const StageCohortRules& cohort) {
        const int i = cohort.leagueIndex;
        if (i < 0 || i >= static_cast<int>(list.size())) return 0;
        return list[static_cast<std::size_t>(i)];
    }
};

} // namespace swish
