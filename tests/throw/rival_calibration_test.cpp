#include "match/ai_player.hpp"
#include "testkit/throw_lab.hpp"
#include "platform/storage/player_prefs.hpp"

#include <gtest/gtest.h>

namespace swish::test {
namespace {

struct RivalTally {
    int throws = 0, hits = 0;
    double rate() const { return throws > 0 ? double(hits) / double(throws) : 0; }
};

// Whole matches of the first room in which the player never throws. `perfectAim` takes the
// rival's error band to 0 and keeps it there (a target rate of 1 is never exceeded).
RivalTally playRivalMatches(unsigned seed, float target, int matches, bool perfectAim) {
    ThrowLab lab(seed);
    RivalTally tally;
    for (int m = 0; m < matches; ++m) {
        PlayerPrefs::SetFloat("LEAGUE_1_DIFFICULTY", target);
        lab.startRoom(0);
        AIPlayer* rival = AIPlayer::instance();
        if (!rival) {
            ADD_FAILURE() << "no rival in match " << m;
            return tally;
        }
        if (perfectAim) {
            rival->minDeltaThrow = rival->maxDeltaThrow = 0;
            rival->leagueRate = 1;
        }
        const ThrowLab::RivalCount count = lab.finishMatchCountingRival();
        tally.throws += count.throws;
        tally.hits += count.hits;
    }
    return tally;
}

// The hoop must take the rival's exact throw: it aims 0.15 above and beyond the court's basket
// point, and a ring, a basket volume or a basket point in the wrong place turns that into a
// miss off the back of the rim (it once scored fewer than half).
TEST(RivalCalibration, AThrowWithoutAimErrorGoesIn) {
    const RivalTally t = playRivalMatches(3, 1.0f, 3, true);
    ASSERT_GT(t.throws, 40);
    EXPECT_GE(t.rate(), 0.85) << t.hits << " of " << t.throws;
}

// The band follows the target: over 40 matches (about 1200 throws) the rate's binomial spread
// alone is about 0.015, and the band's feedback narrows it further, so missing the target by
// more than 0.08 means the band cannot reach the rate, not bad luck.
TEST(RivalCalibration, RealisedRateTracksTheTarget) {
    const RivalTally t = playRivalMatches(17, 0.5f, 40, false);
    ASSERT_GT(t.throws, 400);
    EXPECT_NEAR(t.rate(), 0.5, 0.08) << t.hits << " of " << t.throws;
}

} // namespace
} // namespace swish::test
