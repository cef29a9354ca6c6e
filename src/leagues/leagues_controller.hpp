#pragma once
#include "leagues/league.hpp"
#include "platform/core/component.hpp"
#include "platform/core/scene_instance.hpp"

#include <string>
#include <vector>

namespace swish {

// Owns the league table, keeps the rolling window of the player's last results, and after
// every match nudges the played league's difficulty toward its target win rate. New gear
// records lower every league's difficulty a little.
class LeaguesController : public Component, public SceneInstance<LeaguesController> {
public:

    int lastWinrateMatches = 10;
    std::vector<League> leagues;
    std::vector<League> leaguesForAI2;

    // The table in use (the authored main table until a controller picks the cohort's), the
    // authored alternative table and window length from the content.
    LeaguesController();
    LeaguesController(int windowLength, std::vector<League> table, std::vector<League> tableForAI2);

    void awake() override;

    // Share of wins in the window; creates the window (alternating 0;1;...) when absent.
    float getWinrate();
    float lastWinrate() { return getWinrate(); }
    // Records one result and moves league `leagueIn` one step (draws count as wins upstream).
    void setWinrate(bool win, int leagueIn);
    // Adds `change` to every league's difficulty, each kept within its bounds.
    void changeCurrentDifficulty(float change);
    // A new record of the equipped characteristic total lowers every league by 1/120 a point.
    void reduceCurrentDifficultyForItemCharacteristics();

    // The sum of every characteristic of the equipped gear (through the match's item link).
    static int equippedCharacteristicTotal();

    static constexpr const char* kLastMatchesKey = "LAST_MATCHES";
    static constexpr const char* kMaxEquippedKey = "MAX_CHS_EQUIPPED";
    static constexpr const char* kCohortKey = "USER_GROUP_LEAGUE1_DIFFICULTY";

private:
    std::vector<std::string> window();
    static float share(const std::vector<std::string>& entries);
    static void storeClamped(const League& league, float value);
    League* find(int leagueNumber);
};

} // namespace swish
