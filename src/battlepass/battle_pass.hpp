#pragma once
// The battle pass's rules over the stored keys: the season, the level and its points, the pro
// track, and claiming a level's free or pro reward once per season. Depends on the calendar,
// the levels, the chests, the balances and the profile's save gateway.
#include "battlepass/battle_pass_levels.hpp"
#include "battlepass/season_calendar.hpp"
#include "records/battle_pass_record.hpp"

#include <optional>

namespace swish {

enum class PassTrack { Free, Pro };

// What a claim gave.
enum class ClaimResult {
    Chest,        // a chest was opened at once; the opening screen shows it
    Gems,
    Coins,
    NotClaimable, // not reached, claimed this season, pro not owned, or nothing to give
};

class BattlePass {
public:
    static int level();
    static int progress();     // points in the current level
    static int missionMaxValue(); // points needed to leave it
    static int seasonNumber();
    static bool proOwned();
    static PassProgress passProgress() { return {level(), progress(), missionMaxValue()}; }

    // Match points; ignored at the top level.
    static void stepMission(int points);

    // The start of a run: the need of the current level is set when missing, and the season
    // number follows the calendar at `now`. The number never goes back (a clock set back keeps
    // the season, so a reward claimed in it cannot be claimed again).
    static void beginRun(DateTime now);
    // The season that starts when the one that ended at `endedAt` is over, seen at `now`: the
    // pro track and the level are reset. Returns the new season (its start is the next
    // boundary, never the one that just ended).
    static SeasonAt endSeason(DateTime endedAt, DateTime now);
    // The pro track is owned for the rest of the season.
    static void buyBattlePass();

    static const BattlePassReward* reward(PassTrack track, int level);
    // The season that reward was claimed in (0: never).
    static int claimedSeason(PassTrack track, int level);
    static bool claimedThisSeason(PassTrack track, int level);
    static bool canClaim(PassTrack track, int level);
    // The first level up to the current one with a reward waiting, or nullopt.
    static std::optional<int> firstWaitingLevel();
    // Gives the reward and records the claim in one commit; sends "ProPassClaim".
    static ClaimResult claim(PassTrack track, int level);

    // The developer shortcut's amount.
    static constexpr int kDebugPoints = 2000;
};

} // namespace swish
