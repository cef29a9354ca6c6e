/*
 * Keeps the one league table of the running game and resolves the current room, the player's
 * reached league and each league's stored difficulty from it. The table loads itself on first use
 * unless setTable has supplied one already. Difficulty lives in the preferences under the league
 * number, not in the record, so it survives a change of table.
 */
#include "leagues/league.hpp"

#include "content/content_loader.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/game_data.hpp"
#include "profile/save_controller.hpp"

namespace swish {
namespace {

struct LeagueTable {
    bool loaded = false;
    std::vector<League> leagues;
    League fallback; // defaults, for a room the table does not cover
};

LeagueTable& leagueTable() {
    static LeagueTable t;
    return t;
}

} // namespace

std::string League::difficultyKey(int leagueNumber) {
    return "LEAGUE_" + std::to_string(leagueNumber) + "_DIFFICULTY";
}

float League::currentDifficulty() const {
    // The cohort affects just the default for league 1: a stored difficulty wins in both branches.
    // Other leagues start midway between their bounds, for example (0.3 + 0.7) / 2 = 0.5.
    if (league == 1 && alternativeLeagues(PlayerPrefs::GetInt("USER_GROUP_LEAGUE1_DIFFICULTY", -1)))
        return PlayerPrefs::GetFloat(difficultyKey(1), 0.4f);
    return PlayerPrefs::GetFloat(difficultyKey(league), (minDifficulty + maxDifficulty) * 0.5f);
}

void League::setCurrentDifficulty(float value) const {
    SaveController::save(difficultyKey(league), value);
}

std::vector<League> League::fromRecords(const std::vector<LeagueRecord>& rows) {
    std::vector<League> leagues;
    leagues.reserve(rows.size());
    for (const LeagueRecord& row : rows) leagues.push_back(League{row});
    return leagues;
}

void League::reloadTable() {
    // The cohort's choice between the two authored tables belongs to the league controller; until
    // it makes one, the main table serves every room.
    ContentLoader::ensureLoaded();
    setTable(fromRecords(ContentLoader::content().leagues.leagues));
}

const std::vector<League>& League::table() {
    if (!leagueTable().loaded) reloadTable();
    return leagueTable().leagues;
}

// Replaces the records, so a pointer taken from instance() before this call must not be used after
// it. An empty table also counts as loaded.
void League::setTable(std::vector<League> leagues) {
    leagueTable().leagues = std::move(leagues);
    leagueTable().loaded = true;
}

League* League::instance() {
    table();
    LeagueTable& t = leagueTable();
    const int room = GameData::instance() ? GameData::instance()->SelectedScene : 0;
    if (room < 0 || room >= static_cast<int>(t.leagues.size())) {
        // One fallback record is shared by all callers and reset on every such call, so changes
        // made to it do not last.
        t.fallback = League{};
        t.fallback.league = room + 1;
        return &t.fallback;
    }
    return &t.leagues[static_cast<std::size_t>(room)];
}

int League::maxLeague() {
    if (!GameData::instance()) return 1;
    const GameData& data = *GameData::instance();
    // A room whose trophyOpen equals TrophiesMax counts as open. With leagues 1, 2, 3 opening at
    // 0, 100, 300 and TrophiesMax 150, league 3 is the first locked one and the result is 2.
    for (const GameData::Scenes& room : data.ScenesList)
        if (room.trophyOpen > data.UserData.TrophiesMax) return room.league - 1;
    return 1;
}

} // namespace swish
