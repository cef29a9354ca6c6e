#pragma once
#include "records/division_record.hpp"
#include "records/item_record.hpp"
#include "records/league_record.hpp"
#include "records/lootbox_record.hpp"
#include "records/room_record.hpp"

#include <string>
#include <vector>

namespace swish {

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
    std::vector<RoomRecord> rooms;
    LeagueTables leagues;
    std::vector<ShootingPosition> positions;
    std::vector<BallRecord> balls;
    std::vector<ItemRecord> items;
    ItemsConfig itemsConfig;
    std::vector<ItemCharacteristicRecord> itemCharacteristics;
    LootboxTable lootboxes;
    std::vector<DivisionRecord> divisions; // lowest first
};

} // namespace swish
