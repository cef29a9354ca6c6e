#pragma once
#include "items/item_catalog.hpp"
#include "profile/game_data.hpp"

#include <string>
#include <vector>

namespace swish {

// The authored tuning of one room's league, in room order; `league` is the room index + 1.
struct LeagueRecord {
    int league = 0;
    int SceneTime = 0;
    std::vector<int> stageTime; // match length per gameplay-stage cohort (cohort - 2)
    std::vector<int> stages;    // stages per gameplay-stage cohort, same indexing
    int commonCardsInOneTypeMax = 8;
    float minDifficulty = 0.3f;
    float maxDifficulty = 0.7f;
    float difficultyStep = 0.05f;
    float targetWinrate = 0.5f;
    float minDelayBetweenShoots = 1.0f;
    float maxDelayBetweenShoots = 1.75f;
    float minForceWind = 0;
    float maxForceWind = 0;
};

// Both league tables: `leaguesForAI2` is used by the difficulty cohort 0, `leagues` by all
// others.
struct LeagueTables {
    int lastWinrateMatches = 10;
    std::vector<LeagueRecord> leagues;
    std::vector<LeagueRecord> leaguesForAI2;
};

// A shooting position on the court: sideways offset, distance along the court, throw power.
struct ShootingPosition {
    float xPos = 0;
    float zPos = 0;
    float power = 0;
};

// Everything authored that the game reads at start.
struct GameContent {
    std::vector<GameData::Scenes> rooms;
    LeagueTables leagues;
    std::vector<ShootingPosition> positions;
    std::vector<GameData::Ball> balls;
    std::vector<ItemRecord> items;
};

} // namespace swish
