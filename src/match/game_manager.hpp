#pragma once
#include "match/match_hud.hpp"
#include "match/score_rules.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "platform/core/transform.hpp"
#include "records/cohort_rules.hpp"

#include <string>
#include <vector>

namespace swish {

class GameData;
class GameObject;
class Text;
class RectTransform;
class ParticleBurst;

// Runs one timed one-on-one match in a court scene: the set-up from the room and its league,
// the pre-start count-down, the match clock with its optional last-shot phase and stages, the
// placing of the player's ball before every throw, both point tables, pause and give-up, and the
// hand-over to the result scene.
class GameManager : public Component, public SceneInstance<GameManager> {
public:
    // A shooting position: lateral column, depth on the court (smaller = longer shot) and the
    // power-bar mark. A ball there stands at (xPos, 1, zPos).
    struct BallPosition {
        int xPos = 0;
        int zPos = 0;
        float power = 0;
    };

    static inline bool matchStarted = false;
    static inline bool isRecovery = false;
    static inline int rivalBallId = -1;
    static inline int rivalInternetLevel = 3;

    // Scene settings.
    std::vector<BallPosition> shootingPositions;
    float ResetPlayerTime = 1;
    Ref<GameObject> rim, net, basket, board;
    Ref<GameObject> env;    // court variants of the tutorial court
    Ref<GameObject> courts; // court variants of the first league court
    std::vector<std::string> skyboxMaterials;

    // Match state.
    float timeLeft = 0;
    int stage = 0;
    int playerStageScore = 0;
    int rivalStageScore = 0;
    bool GameOver = false;
    bool GiveUp = false;
    bool isShooting = false;
    bool isThrowed = false;
    bool BoardColisionReward = false;
    bool m_lastThrow = false;
    bool m_ignoreLastThrow = false;
    bool m_ignoreRivalThrow = false;
    bool m_stopRival = false;
    bool needSilver = false;
    BallPosition newPos;
    Vec3 PlayerPosition{0};
    Vec3 currentBallPos{0};
    float distanceToBasket = 0;
    float ballTime = 0;
    float precision = 0;
    float windForce = 0;
    std::string activeSkybox;

    // Stamina is carried by the match save and shown by the match screen; nothing in a match
    // changes it.
    float playerStamina = 0, rivalStamina = 0, maxPlayerStamina = 0, maxRivalStamina = 0;

    void awake() override;
    void start() override;
    void update() override;

    void ResetPlayer();
    // A score of the ball now standing ready.
    void AddPlayerScore(bool BoardCollisionPlayer, bool RimColisionPlayer);
    // A score priced by the scoring ball's own throw, whichever ball stands ready now.
    void AddPlayerScore(bool BoardCollisionPlayer, bool RimColisionPlayer, const ShotOrigin& from);
    // The position and silver state of the ball now standing ready.
    ShotOrigin currentShot() const { return {newPos.xPos, newPos.zPos, needSilver}; }
    void AddRivalScore(bool BoardCollisionRival, bool RimColisionRival);
    void StartLastThrow();
    void EndOfGame();
    void PauseDialog();
    // The pause dialog's two buttons.
    void ContinueClick();
    void GiveUpClick();

    bool isEndGame() const;
    float TimeLeft() const { return timeLeft; }
    // From the end of a match or stage until what follows it.
    bool isEnding() const { return ending_; }

    // The cohort switches and the tutorial state as read when the match started.
    const MatchRules& rules() const { return rules_; }
    int stageCount() const;           // stages of this match, 0 without stages
    bool lastShotEnabled() const;     // the last-shot phase may follow the clock
    bool mayRival() const;

    GameObject* playerBall() const { return playerBall_.get(); }
    const MatchHud& hudRefs() const { return hud_; }

    // ---- the throw ----
    // Throw state (screen fractions for the points).
    Vec2 firstPoint{0}, secondPoint{0};
    Vec2 SwipeDirection{0};
    float powerY = 0;
    float clickTimer = 0;
    float shootingDelay = 0.1f;
    float shootingForce = 800;
    float strangeThrowBall = 0.55f;
    float maxDistance = 800;
    float m_slowSwipe = 1, m_fastSwipe = 1;
    float arc = 0;
    float accuracy = 0, rangedAcc = 0, speed = 0;
    bool magnite = false;
    float barGradientOffset = 0; // the power bar fill's colour-gradient offset

    // Throws from the current finger position; with `isNeedProcessBar` the power bar's largest
    // upward swipe is the swipe length.
    void ThrowPlayerBall(bool isNeedProcessBar);
    // The equipped characteristics' term of a throw (also refreshes the per-hundred totals).
    float calculatePrecition();
    // One physics step of the pull toward the hoop.
    void magniteToBasket();
    Vec3 calculateBestThrowSpeed(Vec3 origin, Vec3 target, float timeToTarget);
    bool autoThrowPending() const { return autoThrow_ != 0; }

    void fixedUpdate() override;
    void onApplicationFocus(bool focus) override;
    // Leaving the game (minimised, closed, stopped) keeps the running match for the next launch.
    void onApplicationPause(bool paused) override;

private:
    void readRules(const GameData& gd);
    void showPlayers();
    void applyDefaultValues();
    void initialiseMatch();
    void placeCourtVariant();
    void showTutorialCourtVariant();
    void wireButtons();
    void bindCourt();
    void makeAimLine();
    int choosePositionIndex();
    void placeBall();
    void checkSilverBall();
    void switchBoardRewardOn();
    void withdrawBoardReward(bool completePulse);
    void litSilverMarker(int xPos);
    void floatPoints(const Ref<Text>& pointsText, const Ref<Text>& scoreText, int points,
                     bool player);
    void praise();
    void collectBoardReward(const GameData& gd);
    void showMessage(const std::string& text, float hold); // grow, hold, shrink
    void showTimer();
    void showScores();
    void sendLevelEvents();
    Vec3 scoringSpot() const;
    Routine preStartRoutine(int generation);
    Routine countDownNumber(int number);
    Routine matchClock(int generation);
    Routine finishEndingAfter(float delay);
    void finishEnding(); // the result screen, the menu (tutorial) or the next stage
    // The throw input.
    void handleTouch();
    void touchBegan(Vec2 point);
    void touchHeld(Vec2 point);
    void touchEnded();
    bool barDrivesThrow() const;
    void scheduleAutoThrow();
    void cancelAutoThrow();
    Routine autoThrowAfter(float delay);
    void showAimLine(bool shown);
    void placeAimPoint(const Ref<GameObject>& point, Vec2 fraction);
    void slideLuckPanel();
    void makeBallPhysical(GameObject& ball);
    void wireNet();

    MatchHud hud_;
    // The court's parts the match drives, bound when it starts.
    struct CourtParts {
        Ref<GameObject> indicator, indicatorGreen; // the board offer's and the last shot's
        Ref<ParticleBurst> stars, shock;           // the board's and the rim's bursts
    };
    CourtParts court_;
    Ref<GameObject> playerBall_;
    Ref<GameObject> rivalBall_; // none in a match without a rival
    Ref<GameObject> mainCamera_;
    MatchRules rules_;
    int generation_ = 0; // bumped by every end of match or stage; stale routines stop
    bool giveUpPending_ = false;
    bool ending_ = false; // from the end of a match or stage until what follows it
    // "TIME OUT!" grows in over 0.25 s, holds, and shrinks out over 0.35 s.
    static constexpr float kTimeOutHold = 2;
    static constexpr float kTimeOutSeconds = 0.25f + kTimeOutHold + 0.35f;
    RoutineId autoThrow_ = 0;
    bool swipeStarted_ = false; // this touch's start point is known
    std::string playerBallTexture_; // the equipped ball's, read at the start of the match
    Ref<GameObject> aimLine_, aimStart_, aimEnd_; // made in the aim-line cohort only
    Ref<RectTransform> barHandle_; // the power bar's handle while the swipe has detached it
};

} // namespace swish
