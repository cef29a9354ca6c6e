#pragma once
#include "items/item_catalog.hpp"
#include "leagues/league.hpp"
#include "profile/game_data.hpp"

#include <string>
#include <vector>

namespace swish {

// The authored tuning of one room's league is the League record itself, read row by row.
using LeagueRecord = League;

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
