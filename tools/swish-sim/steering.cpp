#include "sim.hpp"

#include "gear.hpp"
#include "options.hpp"

#include "content/content_loader.hpp"
#include "items/items_controller.hpp"
#include "leagues/leagues_controller.hpp"
#include "match/ai_player.hpp"
#include "match/game_manager.hpp"
#include "testkit/throw_lab.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/game_data.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace swish::sim {

// The middle of the widest scoring run of each position in the player's own gear: the swipe a
// player who has learnt that position makes.
LearntSwipes learntSwipes(unsigned seed, const GearSet& gear) {
    LearntSwipes out;
    constexpr float kStep = 0.005f;
    for (const ShootingPosition& p : ContentLoader::content().positions) {
        const int x = int(p.xPos), z = int(p.zPos);
        const PlayabilityRow row = sweepPosition(seed, x, z, Outfit{gear, {}}, 0.3f, 0.75f, kStep);
        float best = 0.5f, width = -1;
        for (auto [a, b] : scoringRanges(row, kStep))
            if (b - a > width) {
                width = b - a;
                best = (a + b) / 2;
            }
        out[{x, z}] = best;
    }
    return out;
}

namespace {

// Frames the player waits between a ready ball and the start of its swipe, so that the swipe
// is released a drawn human time after the ball stood ready.
int framesBeforeSwipe(float throwTime) {
    const float t = throwTime + Random::range(-kThrowTimeSpread, kThrowTimeSpread);
    return std::max(0, int(std::lround((t - kSwipeSeconds) * 60.0f)));
}

// Plays one match of the loaded court to its end: the learnt swipe with probability `skill`,
// else one drawn from the lengths a beginner tries. Returns the throws the two sides made.
std::pair<int, int> playMatch(ThrowLab& lab, const LearntSwipes& swipes, SimPlayer player) {
    lab.passPreStart();
    int throws = 0, rivalThrows = 0;
    auto step = [&] {
        if (const AIPlayer* ai = AIPlayer::instance()) rivalThrows = ai->throws;
        lab.step();
    };
    auto ready = [&lab] {
        const GameManager& gm = lab.gm();
        return !gm.isShooting && !gm.GameOver && gm.timeLeft > 0;
    };
    while (lab.inMatch()) {
        if (!ready()) {
            step();
            continue;
        }
        for (int wait = framesBeforeSwipe(player.throwTime); wait > 0 && lab.inMatch(); --wait)
            step();
        if (!lab.inMatch() || !ready()) continue;
        const GameManager& gm = lab.gm();
        const auto it = swipes.find({gm.newPos.xPos, gm.newPos.zPos});
        const float learnt = it != swipes.end() ? it->second : 0.5f;
        const float v = Random::value() < player.skill ? learnt : Random::range(0.3f, 0.8f);
        lab.swipe({0.5f, 0.15f}, {0.5f, 0.15f + v}, 12);
        throws += lab.inMatch() && lab.gm().isShooting ? 1 : 0;
        step();
    }
    return {throws, rivalThrows};
}

void settle(SteeringRun& run, int warmUp) {
    int counted = 0, wins = 0, atMin = 0, atMax = 0, throws = 0, rivalThrows = 0;
    int warmUpWins = 0;
    float difficulty = 0;
    for (const SteeringPoint& p : run.points) {
        if (p.match < warmUp) {
            warmUpWins += p.win ? 1 : 0;
            continue;
        }
        ++counted;
        wins += p.win ? 1 : 0;
        difficulty += p.difficulty;
        throws += p.playerThrows;
        rivalThrows += p.rivalThrows;
        atMin += p.difficulty <= run.minDifficulty + 1e-4f ? 1 : 0;
        atMax += p.difficulty >= run.maxDifficulty - 1e-4f ? 1 : 0;
    }
    if (warmUp > 0) run.warmUpWinRate = float(warmUpWins) / float(warmUp);
    if (counted == 0) return;
    run.settledWinRate = float(wins) / float(counted);
    run.settledDifficulty = difficulty / float(counted);
    run.shareAtMin = float(atMin) / float(counted);
    run.shareAtMax = float(atMax) / float(counted);
    run.playerThrows = float(throws) / float(counted);
    run.rivalThrows = float(rivalThrows) / float(counted);
}

} // namespace

// A player of fixed `skill` plays `matches` full matches of `league` from a fresh install of
// the difficulty cohort that uses `table`, having put on `gear` before the first (the inventory
// has recorded the starting outfit, so better gear eases the rivals); the league steers after
// each match.
SteeringRun steering(unsigned seed, const LearntSwipes& swipes, const std::string& table,
                     int league, SimPlayer player, const GearSet& gear, int matches, int warmUp) {
    ThrowLab lab(seed);
    if (table == "leaguesForAI2") PlayerPrefs::SetInt(LeaguesController::kCohortKey, 0);
    LeaguesController& leagues = GameObject::create("Leagues").addComponent<LeaguesController>();
    lab.engine().dontDestroyOnLoad(leagues.gameObject());
    ItemsController::recordGearTotal();
    wearGear(gear);
    const League& record = leagues.leagues.at(std::size_t(league - 1));
    SteeringRun run{table,  gear.name(),         league, player.skill, record.minDifficulty,
                    record.maxDifficulty, {}};
    for (int m = 0; m < matches; ++m) {
        SteeringPoint p;
        p.match = m;
        p.difficulty = record.currentDifficulty(); // the rival of this match
        lab.startRoom(league - 1);
        std::tie(p.playerThrows, p.rivalThrows) = playMatch(lab, swipes, player);
        const GameData& data = *GameData::instance();
        p.playerScore = data.PlayerScore;
        p.rivalScore = data.RivalScore;
        p.win = data.PlayerScore >= data.RivalScore;
        leagues.setWinrate(p.win, league);
        p.winrate = leagues.getWinrate();
        run.points.push_back(p);
    }
    settle(run, warmUp);
    return run;
}

} // namespace swish::sim
