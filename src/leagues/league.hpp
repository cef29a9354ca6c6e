#pragma once
#include "records/league_record.hpp"

#include <string>
#include <vector>

namespace swish {

// The tuning record of one room with the table in use and the rival's stored difficulty.
struct League : LeagueRecord {
    // The rival's target share of scoring throws, kept per league number in the preferences
    // (nothing is stored until it is first written).
    float currentDifficulty() const;
    void setCurrentDifficulty(float value) const;
    static std::string difficultyKey(int leagueNumber);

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
    static std::vector<League> fromRecords(const std::vector<LeagueRecord>& rows);
    static void reloadTable();
};

} // namespace swish
