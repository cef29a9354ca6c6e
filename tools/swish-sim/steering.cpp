#include "sim.hpp"

#include "content/content_loader.hpp"
#include "leagues/leagues_controller.hpp"
#include "match/game_manager.hpp"
#include "match/throw_lab.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "profile/game_data.hpp"

#include <map>

namespace swish::sim {
namespace {

// The middle of the widest scoring run of each position at Precision 0: the swipe a player
// who has learnt that position makes.
std::map<std::pair<int, int>, float> learntSwipes(unsigned seed) {
    std::map<std::pair<int, int>, float> out;
    constexpr float kStep = 0.005f;
    for (const ShootingPosition& p : ContentLoader::content().positions) {
        const int x = int(p.xPos), z = int(p.zPos);
        const PlayabilityRow row = sweepPosition(seed, x, z, 0, 0.3f, 0.75f, kStep);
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

} // namespace

// A player who makes the learnt swipe with probability `skill` (else a random one) plays
// `matches` full matches of league 1 against the rival; the league steers after each.
std::vector<SteeringPoint> steering(unsigned seed, float skill, int matches) {
    const auto swipes = learntSwipes(seed);
    ThrowLab lab(seed);
    LeaguesController& leagues = GameObject::create("Leagues").addComponent<LeaguesController>();
    lab.engine().dontDestroyOnLoad(leagues.gameObject());
    std::vector<SteeringPoint> out;
    for (int m = 0; m < matches; ++m) {
        lab.startRoom(0);
        lab.passPreStart();
        while (lab.inMatch()) {
            GameManager& gm = lab.gm();
            if (gm.isShooting || gm.GameOver || gm.timeLeft <= 0) {
                lab.step();
                continue;
            }
            const auto it = swipes.find({gm.newPos.xPos, gm.newPos.zPos});
            const float learnt = it != swipes.end() ? it->second : 0.5f;
            const float v = Random::value() < skill ? learnt : Random::range(0.3f, 0.8f);
            lab.swipe({0.5f, 0.15f}, {0.5f, 0.15f + v}, 12);
            lab.step();
        }
        const GameData& data = *GameData::instance;
        SteeringPoint p;
        p.match = m;
        p.playerScore = data.PlayerScore;
        p.rivalScore = data.RivalScore;
        p.win = data.PlayerScore >= data.RivalScore;
        leagues.setWinrate(p.win, 1);
        p.difficulty = leagues.leagues[0].currentDifficulty();
        p.winrate = leagues.getWinrate();
        out.push_back(p);
    }
    return out;
}

} // namespace swish::sim
