/*
 * Plays the rival's side of a match as a repeating routine: pause, place the ball at a shooting
 * position, throw it at the hoop, and start again once it lands. Its accuracy is a band of aim
 * error that updateBand widens or narrows before a throw, to bring the hit rate towards the
 * league's difficulty. Collision and trigger callbacks run alongside the routine: the first floor
 * contact restarts it, and passing the rim and then the basket scores. The flags they share belong
 * to one throw, so placeNewBall and throwBall must reset them at the right moments.
 */
#include "match/ai_player.hpp"

#include "leagues/league.hpp"
#include "sound/audio_manager.hpp"
#include "match/ball.hpp"
#include "match/game_manager.hpp"
#include "match/hud_names.hpp"
#include "match/ball_looks.hpp"
#include "match/match_links.hpp"
#include "match/throw_physics.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/physics.hpp"
#include "profile/game_data.hpp"

namespace swish {
namespace {

constexpr float kPlacedBounciness = 0.28f;
constexpr float kRivalSpin = 40;
// How far one throw's correction moves both ends of the aim error band.
constexpr float kBandStep = 0.1f;
constexpr double kLagSeconds = 5;
constexpr double kBetweenStagesSeconds = 9;
// A thrown ball is on the floor about 2.5 s after the throw; one that is not after this long is
// caught (on the rim, on top of the board) and the rival goes on as if it had landed.
constexpr double kCaughtBallSeconds = 6;
constexpr double kStageStartSeconds = 3;

// A fair coin picks one of two ranges.
float splitRange(float lo1, float hi1, float lo2, float hi2) {
    return Random::value() < 0.5f ? Random::range(lo1, hi1) : Random::range(lo2, hi2);
}

// Null without a profile or when the selected scene lies outside the room list, so callers keep
// their defaults.
const GameData::Scenes* currentRoom() {
    if (!GameData::instance()) return nullptr;
    const auto& rooms = GameData::instance()->ScenesList;
    const int i = GameData::instance()->SelectedScene;
    if (i < 0 || i >= static_cast<int>(rooms.size())) return nullptr;
    return &rooms[static_cast<std::size_t>(i)];
}

} // namespace

int rivalBallForDifficulty(int difficulty) {
    switch (static_cast<GameData::Difficulty>(difficulty)) {
    case GameData::Difficulty::Champion:
        return Random::range(1, 4);
    case GameData::Difficulty::Star:
        return Random::range(4, 6);
    case GameData::Difficulty::Superstar:
        return Random::range(6, 10);
    default:
        return 0;
    }
}

void AIPlayer::awake() {
    claimInstance();
    tail_ = bindTail(gameObject(), "AIPlayer");
    chooseBall(); // before its first frame, which is when the court dresses it
}

// An id of -1 means that no ball has been chosen. The id is static, so one that is already set is
// kept and only its texture is looked up.
void AIPlayer::chooseBall() {
    const GameData::Scenes* room = currentRoom();
    if (GameManager::rivalBallId == -1 && room)
        GameManager::rivalBallId = rivalBallForDifficulty(static_cast<int>(room->Difficulty));
    ballTexture = ballTextureAt(GameManager::rivalBallId);
}

void AIPlayer::start() {
    // The rival joins a match that has started, so the rules it plays by are there to take.
    if (GameManager* gm = GameManager::instance()) rules_ = gm->rules();
    // Comes before the first cycle, which needs the positions, the error band and needLoseMatch.
    setUp();
    if (rules_.stages.staged)
        startRoutine(cycleAfterStageStart());
    else
        restartCycle();
}

Routine AIPlayer::cycleAfterStageStart() {
    co_await realSeconds(kStageStartSeconds);
    restartCycle();
}

void AIPlayer::setUp() {
    const GameData::Scenes* room = currentRoom();
    if (room) {
        minDeltaThrow = room->DeltaY[0];
        // Halving the upper value narrows the opening band: DeltaY of 0.2 and 1.0 gives a band
        // from 0.2 to 0.5.
        maxDeltaThrow = room->DeltaY[1] * 0.5f;
    }
    leagueRate = League::instance()->currentDifficulty();
    needLoseMatch = matchLinks().needLoseMatch();
    // Cleared first so that a repeated set-up does not list positions twice.
    ballPositions.clear();
    if (GameManager* gm = GameManager::instance())
        for (const auto& p : gm->shootingPositions)
            ballPositions.emplace_back(static_cast<float>(p.xPos), 1.0f,
                                       static_cast<float>(p.zPos));
}

// Stops the old routine first, since two cycles at once would both place and throw the same ball.
void AIPlayer::restartCycle() {
    if (cycle_ != 0) stopRoutine(cycle_);
    cycle_ = startRoutine(cycle());
}

bool AIPlayer::cycleRunning() const {
    return cycle_ != 0 && routineRunning(cycle_);
}

Routine AIPlayer::cycle() {
    isPauseBetweenShoots = true;
    const League* league = League::instance();
    const float pause =
        needLoseMatch ? Random::range(0.0f, 0.6f)
                      : Random::range(league->minDelayBetweenShoots, league->maxDelayBetweenShoots);
    co_await seconds(pause);
    placeNewBall();
    if (GameManager::rivalInternetLevel == 0) co_await seconds(kLagSeconds);
    isPauseBetweenShoots = false;
    GameManager* gm = GameManager::instance();
    // Time has run out but the match goes on, so the rival waits for the next stage before it
    // tries to throw.
    if (gm && !gm->isEndGame() && gm->timeLeft <= 0) co_await seconds(kBetweenStagesSeconds);
    // A refused throw ends the cycle without a retry.
    if (!throwBall()) co_return;
    co_await seconds(kCaughtBallSeconds); // a floor contact restarts the cycle before this ends
    // Set here when the ball has already landed. Otherwise it counts as landed from now on, so a
    // late floor contact does not restart the new cycle.
    if (floorColision) co_return;
    floorColision = true;
    cycle_ = startRoutine(cycle()); // this routine ends here, so it need not be stopped
}

// With fewer than two positions this returns 0 even for an empty list, so the caller has to check
// for that before indexing.
int AIPlayer::drawPosition() const {
    const int count = static_cast<int>(ballPositions.size());
    if (count < 2) return 0;
    auto draw = [count] { return Random::range(0, count - 1); };
    int index = draw();
    const GameManager* gm = GameManager::instance();
    // The second draw may return the player's spot again, so sharing a position is less likely but
    // possible.
    if (gm && ballPositions[static_cast<std::size_t>(index)] == gm->PlayerPosition)
        index = draw(); // drawn once more and kept
    return index;
}

void AIPlayer::placeNewBall() {
    // Contacts of the previous throw must not carry over, or the next score would be reported with
    // a board or rim touch it did not have.
    m_isShooting = BoardColision = RimColision = RimLevel = false;
    scoredThisThrow_ = false;
    GameObject& ball = gameObject();
    setBallBounciness(ball, kPlacedBounciness);
    const Vec3 p = ballPositions.empty() ? transform().position()
                                         : ballPositions[static_cast<std::size_t>(drawPosition())];
    Vec3 look = throw_physics::kHoopCentre;
    if (GameManager* gm = GameManager::instance())
        if (GameObject* basket = gm->basket.get()) look = basket->transform().position();
    // Levels the view direction so that the ball turns about the vertical axis alone. The spin in
    // throwBall is relative to this orientation.
    look.y = p.y;
    transform().setPosition(p);
    // Directly under the hoop there is no horizontal direction to face, so the rotation is left as
    // it is.
    if (glm::length(Vec2(look.x - p.x, look.z - p.z)) > 1e-4f) transform().lookAt(look);
    if (auto* body = ball.getComponent<Rigidbody>()) {
        // Without gravity the ball hangs at its position until throwBall turns gravity on.
        body->setUseGravity(false);
        body->setVelocity(Vec3(0));
        body->setAngularVelocity(Vec3(0));
        body->teleport(p, transform().rotation());
    }
    if (GameObject* tail = tail_.get()) tail->setActive(false);
    if (GameManager* gm = GameManager::instance()) gm->m_ignoreRivalThrow = false;
}

// Three hits in four throws is 0.75. Above a leagueRate of 0.5, that moves a band of 0.2 to 0.5 up
// to 0.3 to 0.6, so aim gets worse. Otherwise both ends drop but stop at 0, which can shrink the
// band: 0.05 to 0.5 becomes 0 to 0.4.
void AIPlayer::updateBand() {
    const float rate = throws > 0 ? static_cast<float>(hits) / static_cast<float>(throws) : 0;
    if (rate > leagueRate) {
        minDeltaThrow += kBandStep;
        maxDeltaThrow += kBandStep;
    } else {
        minDeltaThrow = std::max(0.0f, minDeltaThrow - kBandStep);
        maxDeltaThrow = std::max(0.0f, maxDeltaThrow - kBandStep);
    }
}

Vec3 AIPlayer::drawAimError() const {
    const float a = minDeltaThrow, b = maxDeltaThrow;
    // This case ignores the band, so the hit rate has no effect on these throws.
    if (needLoseMatch)
        return {Random::range(-0.15f, 0.15f), Random::range(0.0f, 0.3f),
                Random::range(-0.1f, 0.2f)};
    Vec3 e;
    // The inner edge a keeps the error away from zero on either side. For a = 0.2 and b = 0.6, x
    // misses by 0.04 to 0.12, while y is either 0.1 to 0.3 low or 0.2 to 0.6 high.
    e.x = splitRange(-0.2f * b, -0.2f * a, 0.2f * a, 0.2f * b);
    e.y = rules_.lesson ? Random::range(-1.2f, -0.8f) : splitRange(-0.5f * b, -0.5f * a, a, b);
    e.z = splitRange(-0.5f * b, -0.5f * a, a, b);
    return e;
}

bool AIPlayer::throwBall() {
    GameManager* gm = GameManager::instance();
    if (!gm || gm->timeLeft <= 0 || gm->m_stopRival) return false;
    // Skipped before the first throw, where a rate of 0 would count as poor shooting and narrow
    // the band.
    if (throws > 0) updateBand();
    floorColision = false;
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!body) return false;
    body->setUseGravity(true);
    // The throw is added as a velocity change, so any leftover speed would bend the computed path.
    body->setVelocity(Vec3(0));
    const Vec3 basket =
        gm->basket ? gm->basket->transform().position() : throw_physics::kHoopCentre;
    const Vec3 e = drawAimError();
    const Vec3 aim = basket + Vec3(e.x, e.y + 0.15f, e.z + 0.15f);
    const float t = Random::range(kMinFlight, kMaxFlight);
    body->addForce(gm->calculateBestThrowSpeed(body->position(), aim, t),
                   ForceMode::VelocityChange);
    body->setMaxAngularVelocity(throw_physics::kMaxSpin);
    body->addRelativeTorque(Vec3(kRivalSpin, 0, 0), ForceMode::VelocityChange);
    m_isShooting = true;
    throws += 1;
    return true;
}

void AIPlayer::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const std::string& tag = collision.gameObject->tag();
    if (tag == "Floor") {
        SoundEffects::playBounce(gameObject(), collision);
        // Later bounces still make a sound, but restarting on them would begin the pause anew each
        // time.
        if (floorColision) return;
        floorColision = true;
        restartCycle();
    } else if (tag == "Board") {
        BoardColision = true;
    } else if (tag == "Rim") {
        RimColision = true;
    }
}

void AIPlayer::onTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == "RimLevel") {
        // The rim has to be passed on the way down before the basket counts, so a ball entering
        // from below does not score.
        if (comesDownThroughRim(gameObject())) RimLevel = true;
    } else if (tag == "Basket" && RimLevel && !scoredThisThrow_) {
        // Limits a throw to one score, even if the ball enters the basket trigger again.
        scoredThisThrow_ = true;
        if (GameManager* gm = GameManager::instance())
            gm->AddRivalScore(BoardColision, RimColision);
        showTail(tail_);
        // Lasts until placeNewBall restores the normal bounce.
        setBallBounciness(gameObject(), kScoredBallBounciness);
        hits += 1;
    }
}

GameObject& createRivalBall() {
    BuildScope scope; // fields are set before the rival wakes
    GameObject& ball = GameObject::create("RivalBall");
    ball.setTag("RivalBall");
    ball.layer = kRivalBallLayer;
    ball.transform().setPosition(Vec3(0, 1, -3)); // out of play until the first placement
    GameObject::create(hud::ballTail, &ball).setActive(false);
    ball.addComponent<SphereCollider>(kBallRadius).setBounciness(kPlacedBounciness);
    auto& body = ball.addComponent<Rigidbody>();
    body.setMass(kBallMass);
    body.setUseGravity(false);
    body.setMaxAngularVelocity(throw_physics::kMaxSpin);
    // Continuous detection keeps a fast ball from passing through thin colliders between two
    // physics steps.
    body.setCollisionDetection(CollisionDetection::Continuous);
    ball.addComponent<AIPlayer>();
    return ball;
}

// Lets the two balls pass through each other. It works by layer, so it relies on createRivalBall
// putting the ball on kRivalBallLayer.
void separateBallLayers() {
    Physics::ignoreLayerCollision(kPlayerBallLayer, kRivalBallLayer);
}

} // namespace swish
