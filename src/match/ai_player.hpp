#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "platform/core/transform.hpp"
#include "records/cohort_rules.hpp"

#include <string>
#include <vector>

namespace swish {

class GameObject;

// Layers of the two balls: they fly through each other.
inline constexpr int kPlayerBallLayer = 8;
inline constexpr int kRivalBallLayer = 9;

// The computer rival, on its ball: throws from the court's positions at the league's pace with
// an exact launch velocity toward a randomly missed aim point, and widens or narrows the miss
// during the match so that its running hit rate follows the league's difficulty.
class AIPlayer : public Component, public SceneInstance<AIPlayer> {
public:

    float minDeltaThrow = 0, maxDeltaThrow = 0; // the aim error band
    float leagueRate = 0.5f;                    // target hit rate
    int throws = 0;
    int hits = 0;
    bool needLoseMatch = false;
    std::vector<Vec3> ballPositions;
    bool m_isShooting = false;
    bool isPauseBetweenShoots = false;
    bool floorColision = false;
    bool BoardColision = false;
    bool RimColision = false;
    bool RimLevel = false;
    std::string ballTexture;

    void awake() override;
    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

    // The band moves one step toward the target rate: wider (worse aim) while the running rate
    // is above it, narrower otherwise, never below 0.
    void updateBand();
    // Three aim errors (sideways, height, depth) drawn for the current band and mode.
    Vec3 drawAimError() const;

    // Whether a throw cycle is running (waiting, placing or about to throw).
    bool cycleRunning() const;
    // Flight time range of a throw, seconds.
    static constexpr float kMinFlight = 1.0f, kMaxFlight = 1.5f;

    // The rival's ball by GameManager::rivalBallId (drawn for the room when -1) and its look.
    void chooseBall();

private:
    void setUp();
    Routine cycleAfterStageStart();
    Routine cycle();
    void restartCycle();
    void placeNewBall();
    bool throwBall();
    int drawPosition() const;
    MatchRules rules_; // the match's, taken when the rival starts
    Ref<GameObject> tail_;
    RoutineId cycle_ = 0;
    bool scoredThisThrow_ = false;
};

// The rival's ball from its template: a body at rest with the rival on it, named "RivalBall".
GameObject& createRivalBall();
// The player's ball and the rival's pass through each other.
void separateBallLayers();
// Which inventory ball the rival uses for a room difficulty (GameData::Difficulty as int).
int rivalBallForDifficulty(int difficulty);

} // namespace swish
