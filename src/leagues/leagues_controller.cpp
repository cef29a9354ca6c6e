#include "leagues/leagues_controller.hpp"

#include "content/content_loader.hpp"
#include "items/item_links.hpp"
#include "platform/core/log.hpp"
#include "platform/core/ref.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/save_controller.hpp"
#include "records/cohort_rules.hpp"

#include <charconv>

namespace swish {
namespace {

// Always returns at least one entry: an empty string gives one empty entry, and a trailing
// separator adds another.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t sep = s.find(';', from);
        out.push_back(s.substr(from, sep - from));
        if (sep == std::string::npos) return out;
        from = sep + 1;
    }
}

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i ? ";" : "") + parts[i];
    return out;
}

} // namespace

// Each scene that needs the leagues has its own controller; they all take the table already in
// use, so the cohort's choice, once made, holds for the rest of the run.
LeaguesController::LeaguesController() {
    ContentLoader::ensureLoaded();
    const LeagueTables& t = ContentLoader::content().leagues;
    lastWinrateMatches = t.lastWinrateMatches;
    leagues = League::table();
    leaguesForAI2 = League::fromRecords(t.leaguesForAI2);
}

LeaguesController::LeaguesController(int windowLength, std::vector<League> table,
                                     std::vector<League> tableForAI2)
    : lastWinrateMatches(windowLength), leagues(std::move(table)),
      leaguesForAI2(std::move(tableForAI2)) {}

void LeaguesController::awake() {
    claimInstance();
    // A window of zero would leave getWinrate with no results to create.
    if (lastWinrateMatches < 1) {
        Log::error("leagues: a window of {} matches is not usable; 1 is used", lastWinrateMatches);
        lastWinrateMatches = 1;
    }
    // An empty alternative table is passed over, so the cohort falls back to the table already in
    // use.
    if (alternativeLeagues(PlayerPrefs::GetInt(kCohortKey, -1)) && !leaguesForAI2.empty())
        leagues = leaguesForAI2;
    League::setTable(leagues);
}

float LeaguesController::share(const std::vector<std::string>& entries) {
    int sum = 0;
    for (const std::string& e : entries) {
        int v = 0;
        const auto [ptr, ec] = std::from_chars(e.data(), e.data() + e.size(), v);
        // The whole entry has to be a number: "1x" parses as far as the 1 but is still read as a
        // loss.
        if (ec != std::errc() || ptr != e.data() + e.size()) {
            Log::warn("leagues: window entry '{}' is not a number; read as a loss", e);
            v = 0;
        }
        sum += v;
    }
    return entries.empty() ? 0.5f : static_cast<float>(sum) / static_cast<float>(entries.size());
}

float LeaguesController::getWinrate() {
    if (PlayerPrefs::HasKey(kLastMatchesKey))
        return share(split(PlayerPrefs::GetString(kLastMatchesKey)));
    // A new player starts at an even record. For a window of four this stores "0;1;0;1".
    std::vector<std::string> fresh;
    for (int i = 0; i < lastWinrateMatches; ++i)
        fresh.push_back(i % 2 == 0 ? "0" : "1");
    SaveController::save(kLastMatchesKey, join(fresh));
    return 0.5f;
}

std::vector<std::string> LeaguesController::window() {
    if (!PlayerPrefs::HasKey(kLastMatchesKey)) getWinrate();
    return split(PlayerPrefs::GetString(kLastMatchesKey));
}

League* LeaguesController::find(int leagueNumber) {
    for (League& l : leagues)
        if (l.league == leagueNumber) return &l;
    return nullptr;
}

// The lower bound is applied last, so it wins if a record's bounds cross.
void LeaguesController::storeClamped(const League& league, float value) {
    if (value > league.maxDifficulty) value = league.maxDifficulty;
    if (value < league.minDifficulty) value = league.minDifficulty;
    league.setCurrentDifficulty(value);
}

// From the fresh window of ten, a win pushes out the oldest 0 and gives 6/10, above a target of
// 0.5, so difficulty rises one step. A loss leaves 5/10, which is not above the target, so it
// falls one step.
void LeaguesController::setWinrate(bool win, int leagueIn) {
    std::vector<std::string> entries = window();
    if (static_cast<int>(entries.size()) >= lastWinrateMatches) entries.erase(entries.begin());
    entries.push_back(win ? "1" : "0");
    // Saved before the league is looked up, so the result counts towards the win rate even when
    // the league is unknown.
    SaveController::save(kLastMatchesKey, join(entries));
    const League* league = find(leagueIn);
    if (!league) {
        Log::warn("leagues: no league {} in the table; its difficulty stays", leagueIn);
        return;
    }
    const float current = league->currentDifficulty();
    const float rate = share(entries);
    storeClamped(*league, rate > league->targetWinrate ? current + league->difficultyStep
                                                       : current - league->difficultyStep);
}

void LeaguesController::changeCurrentDifficulty(float change) {
    for (const League& l : leagues)
        storeClamped(l, l.currentDifficulty() + change);
}

int LeaguesController::equippedCharacteristicTotal() {
    int total = 0;
    // Each characteristic is cut to a whole number before it is added: 1.9 and 1.9 contribute 2,
    // not 3.
    for (int type = 0; type <= 4; ++type)
        total += static_cast<int>(itemLinks().characteristicTotal(type));
    return total;
}

void LeaguesController::reduceCurrentDifficultyForItemCharacteristics() {
    const int total = equippedCharacteristicTotal();
    const int best = PlayerPrefs::GetInt(kMaxEquippedKey, -1);
    if (best < 0) {
        // No best recorded yet: the gear worn now is the start, not a gain of total + 1 points.
        SaveController::save(kMaxEquippedKey, total);
        return;
    }
    if (total - best < 1) return; // weaker or equal gear never raises difficulty back
    SaveController::save(kMaxEquippedKey, total);
    changeCurrentDifficulty(-static_cast<float>(5 * (total - best)) / 600.0f);
}

} // namespace swish
