/*
 * Measures how often a throw with an exactly computed velocity scores, depending on where around
 * the hoop it is aimed. aimHitShare throws the player's ball through the real physics from each
 * shooting position; rivalAim calls it for one aim point and aimScan for a grid of them. Both
 * first start a room, pass the pre-start and stop the rival, so that nothing else throws during
 * the measurement.
 */
#include "sim.hpp"

#include "match/ball.hpp"
#include "match/game_manager.hpp"
#include "testkit/throw_lab.hpp"
#include "match/throw_physics.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/physics.hpp"
#include "profile/game_data.hpp"

#include <cstdio>

namespace swish::sim {

// Share of exact-velocity throws (the rival's kind) that score, for an aim point offset from
// the hoop centre, over the positions and flight times the rival uses.
float aimHitShare(ThrowLab& lab, Vec3 offset) {
    GameManager& gm = lab.gm();
    int hits = 0, total = 0;
    // Works on a copy because ResetPlayer runs inside the loop, and a change to the manager's own
    // list would break the iteration.
    for (const auto& p : std::vector<GameManager::BallPosition>(gm.shootingPositions)) {
        for (float t : {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f}) {
            // Refilled for each throw so that the match clock cannot run out in the middle of the
            // sweep.
            gm.timeLeft = 1000;
            gm.ResetPlayer();
            Rigidbody* rb = gm.playerBall()->getComponent<Rigidbody>();
            const Vec3 origin(float(p.xPos), 1, float(p.zPos));
            rb->teleport(origin, rb->rotation());
            rb->setUseGravity(true);
            // VelocityChange ignores the mass, so the computed speed is applied as it is.
            rb->addForce(gm.calculateBestThrowSpeed(origin, throw_physics::kHoopCentre + offset, t),
                         ForceMode::VelocityChange);
            rb->setMaxAngularVelocity(24);
            rb->addRelativeTorque(Vec3(40, 0, 0), ForceMode::VelocityChange);
            gm.isShooting = true;
            const int before = GameData::instance()->PlayerScore;
            Ball* b = gm.playerBall()->getComponent<Ball>();
            lab.runUntil([&] { return b->scored(); }, 2.5);
            // Either sign counts as a hit: the player's score went up or the ball reports a
            // basket. A throw undecided after 2.5 seconds is a miss.
            hits += GameData::instance()->PlayerScore > before || b->scored() ? 1 : 0;
            ++total;
        }
    }
    return float(hits) / float(total);
}

// The rival's own aim point (the court's basket point, 0.15 above and beyond) without error.
void rivalAim(unsigned seed) {
    ThrowLab lab(seed);
    lab.startRoom(0);
    lab.passPreStart();
    lab.gm().m_stopRival = true;
    // A long reset time keeps the game from taking the ball back during a flight.
    lab.gm().ResetPlayerTime = 100;
    // The hoop centre is subtracted here because aimHitShare adds it again; the target ends up
    // 0.15 above and beyond the basket point.
    const Vec3 off = lab.gm().basket->transform().position() - throw_physics::kHoopCentre;
    std::printf("rival perfect aim share %.3f\n", aimHitShare(lab, off + Vec3(0, 0.15f, 0.15f)));
}

void aimScan(unsigned seed) {
    ThrowLab lab(seed);
    lab.startRoom(0);
    lab.passPreStart();
    lab.gm().m_stopRival = true;
    const auto positions = lab.gm().shootingPositions;
    std::printf("aim offset from hoop centre: rows dy, columns dz\n       ");
    // The limit of 0.31 lets the last column, 0.30, through despite the rounding of repeated
    // additions of 0.05.
    for (float dz = -0.15f; dz <= 0.31f; dz += 0.05f)
        std::printf("%6.2f", dz);
    std::printf("\n");
    for (float dy = -0.3f; dy <= 0.31f; dy += 0.05f) {
        std::printf("%6.2f ", dy);
        for (float dz = -0.15f; dz <= 0.31f; dz += 0.05f) {
            // Each cell starts from the full list of positions, so the cells stay comparable
            // whatever the previous one did to it.
            lab.gm().shootingPositions = positions;
            lab.gm().ResetPlayerTime = 100; // the sweep places the balls itself
            std::printf("%6.2f", aimHitShare(lab, Vec3(0, dy, dz)));
            std::fflush(stdout);
        }
        std::printf("\n");
    }
}

} // namespace swish::sim
