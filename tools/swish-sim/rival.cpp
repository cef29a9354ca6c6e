#include "sim.hpp"

#include "match/ai_player.hpp"
#include "match/game_manager.hpp"
#include "testkit/throw_lab.hpp"
#include "platform/core/game_object.hpp"
#include "platform/storage/player_prefs.hpp"

namespace swish::sim {

// Full matches of room 0 in which the player never throws; the rival plays against the target.
RivalResult rivalHitRate(unsigned seed, float target, int matches) {
    RivalResult r;
    r.target = target;
    ThrowLab lab(seed);
    for (int m = 0; m < matches; ++m) {
        PlayerPrefs::SetFloat("LEAGUE_1_DIFFICULTY", target);
        lab.startRoom(0);
        const auto [throws, hits] = lab.finishMatchCountingRival();
        r.matches += 1;
        r.throws += throws;
        r.hits += hits;
        r.perMatchRate.push_back(throws > 0 ? float(hits) / float(throws) : 0);
    }
    return r;
}

} // namespace swish::sim
