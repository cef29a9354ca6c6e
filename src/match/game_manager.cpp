#include "match/game_manager.hpp"

#include "leagues/league.hpp"
#include "match/ai_player.hpp"
#include "sound/audio_manager.hpp"
#include "match/ball.hpp"
#include "match/ball_looks.hpp"
#include "match/camera_position.hpp"
#include "match/gameplay_canvas.hpp"
#include "match/hud_names.hpp"
#include "items/item_links.hpp"
#include "match/match_links.hpp"
#include "match/particle_burst.hpp"
#include "match/score_rules.hpp"
#include "match/throw_physics.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_builders.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "profile/game_data.hpp"
#include "profile/save_controller.hpp"
#include "match/left_match.hpp"
#include "services/fb_manager.hpp"

#include <cmath>

namespace swish {
namespace {

using Sfx = AudioManager::SoundEffects;

constexpr int kFieryBonusPosition = 3;
constexpr float kPointsRestY = 200;
constexpr float kPointsRiseY = 350;
constexpr int kTutorialMatchSeconds = 30;
constexpr int kLastShotSeconds = 5;
constexpr float kBallHeight = 1;
constexpr float kMovedBoardZ = 12.69f;
const char* const kPraise = "Awesome!,Great!,Cool!,Nice!";
constexpr const char* kWho = "GameManager";

GameData* data() {
    return GameData::instance();
}

void setText(const Ref<Text>& t, const std::string& s) {
    // A label the screen lacks is skipped, so callers need no check of their own.
    if (Text* text = t.get()) text->text = s;
}

std::string number(float v) {
    // Rounds to the nearest whole number, so 29.6 shows as 30.
    return std::to_string(static_cast<int>(std::lround(v)));
}

void play(Sfx effect) {
    AudioManager::PlaySoundEffect(effect);
}

void playBurst(const Ref<ParticleBurst>& burst) {
    if (ParticleBurst* b = burst.get()) b->play();
}

Ref<GameObject> refOf(GameObject* obj) {
    return obj ? obj->ref() : Ref<GameObject>{};
}

template <class T> Ref<T> refOf(T* component) {
    return component ? component->template ref<T>() : Ref<T>{};
}

std::vector<std::string> splitComma(const std::string& s) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = s.find(',', from);
        // For the last piece `comma` is npos and the length runs past the end, which substr cuts
        // to the rest of the string. An empty input gives one empty piece.
        out.push_back(s.substr(from, comma - from));
        if (comma == std::string::npos) return out;
        from = comma + 1;
    }
}

// The board indicator's pulse: grow in, then after 2 s beat six times there and back.
void pulse(GameObject* indicator) {
    if (!indicator) return;
    // Tweens left from an earlier pulse or shrink would fight this one over the scale.
    Tweens::killAll(*indicator);
    indicator->setActive(true);
    Ref<GameObject> target = indicator->ref();
    // The callback holds a Ref and looks it up again, because the object may be gone when the
    // grow-in ends.
    Tweens::scale(*indicator, 0.05f, 0.25f).onComplete([target] {
        if (GameObject* obj = target.get())
            Tweens::scale(*obj, 0.075f, 0.15f)
                .setDelay(2)
                .setEase(Ease::Linear)
                .setLoops(12, LoopType::Yoyo);
    });
}

void shrinkAway(GameObject* obj, float duration, bool completeFirst) {
    if (!obj) return;
    Tweens::killAll(*obj, completeFirst);
    // The object stays active at scale zero, and the next pulse grows it from there.
    Tweens::scale(*obj, 0.0f, duration);
}

} // namespace

// ---- creation and start ---------------------------------------------------------------------

void GameManager::awake() {
    claimInstance();
    GiveUp = false;
    showTutorialCourtVariant();
    matchStarted = true;
}

void GameManager::showTutorialCourtVariant() {
    GameObject* variants = env.get();
    if (!variants) return;
    const int chosen = PlayerPrefs::GetInt(cohort_keys::tutorialCourt, 0);
    // Turns on the one child whose index matches; a stored value outside the child range turns
    // them all off.
    for (std::size_t i = 0; i < variants->childCount(); ++i)
        variants->child(i)->setActive(static_cast<int>(i) == chosen);
}

void GameManager::start() {
    GameData* gd = data();
    if (!gd) {
        Log::error("a match needs the profile holder; the court stays idle");
        return;
    }
    matchLinks().clearSceneLoading();
    hud_ = MatchHud::bindScene();
    bindCourt();
    wireButtons();
    gd->resetGameTempVars();
    readRules(*gd);
    AudioManager::PlayMusic(AudioManager::AmbientMusic::GameplayMusic);
    showPlayers();
    playerBallTexture_ = equippedBallTexture();
    if (mayRival()) {
        if (GameObject* panel = hud_.rivalPanel.get()) panel->setActive(true);
        rivalBall_ = createRivalBall().ref();
    }
    if (Slider* bar = hud_.processBar.get()) bar->gameObject().setActive(rules_.core.powerBar);
    if (rules_.core.aimLine) makeAimLine();
    // The league environments are placed by the downloadable-content owner; rooms 0 and 6 play
    // on the court as built.
    SaveController::save("MATCH_COUNT", PlayerPrefs::GetInt("MATCH_COUNT", 0) + 1);
    left_match::markIfLosable(*gd); // a resumed match is one again
    gd->IsInitStart = false;
    applyDefaultValues();
    if (isRecovery) matchLinks().recoveryVarsAfterOffline();
    initialiseMatch();
    if (Engine::get().activeScene().buildIndex() == 4) placeCourtVariant();
}

// The one reading of the groups and the tutorial state for the whole match: the screen and the
// rival take them from here when they start, after this.
void GameManager::readRules(const GameData& gd) {
    rules_ = matchRules(PlayerPrefs::GetInt(cohort_keys::coreGameplayGroup, 0),
                        FBManager::userGroupGameplayStage, gd.UserData.Tutorial);
}

void GameManager::showPlayers() {
    GameData& gd = *data();
    setText(hud_.PlayerName, gd.UserData.UserName);
    if (Image* img = hud_.PlayerImage.get()) img->sprite = gd.UserPhoto;
    std::string rivalName = gd.RivalName;
    std::string rivalPhoto = gd.RivalPhoto;
    // The lesson's name takes precedence over a fake rival and leaves the photo from the profile;
    // a fake rival replaces both.
    if (rules_.lesson) {
        rivalName = "Jane";
    } else if (auto fake = matchLinks().fakeRival()) {
        rivalName = fake->namePlayer;
        rivalPhoto = fake->avatarPlayer;
    }
    setText(hud_.RivalName, rivalName);
    if (Image* img = hud_.RivalImage.get()) img->sprite = rivalPhoto;
}

// The parts of the court the builder made for the match to drive. The court itself comes in
// fields set by the builder; a part missing from it is said here, once.
void GameManager::bindCourt() {
    // Board and rim are bound independently. If one is missing its refs stay empty, and playBurst,
    // pulse and shrinkAway skip empty ones.
    if (GameObject* b = board.get()) {
        court_.indicator = refOf(b->requireChild(hud::boardIndicator, kWho));
        court_.indicatorGreen = refOf(b->requireChild(hud::boardIndicatorGreen, kWho));
        court_.stars = refOf(b->requireChildComponent<ParticleBurst>(hud::boardStars, kWho));
    }
    if (GameObject* r = rim.get())
        court_.shock = refOf(r->requireChildComponent<ParticleBurst>(hud::rimShock, kWho));
    mainCamera_ = refOf(GameObject::require(hud::mainCamera, kWho));
}

// The aim line's two end points, placed by the swipe; the screen draws the line between them.
void GameManager::makeAimLine() {
    Canvas* canvas = hud_.canvas.get();
    if (!canvas) return; // the screen's binding has said so
    GameObject& line = ui::makeElement(canvas->gameObject(), hud::aimLine, ui::Layout::fill());
    // Both anchors sit on the same corner, so an end point's position is an offset from that
    // corner and does not stretch with the screen.
    const ui::Layout corner{.anchorMin = {0, 0}, .anchorMax = {0, 0}};
    aimStart_ = ui::makeElement(line, hud::aimStart, corner).ref();
    aimEnd_ = ui::makeElement(line, hud::aimEnd, corner).ref();
    line.setActive(false);
    aimLine_ = line.ref();
}

void GameManager::wireButtons() {
    // The listeners hold a Ref instead of `this`, so a click that arrives after the manager is
    // gone does nothing.
    Ref<GameManager> self = ref<GameManager>();
    if (Button* b = hud_.PauseButton.get())
        b->onClick.addListener([self] {
            if (auto* gm = self.get()) gm->PauseDialog();
        });
    if (Button* b = hud_.continueButton.get())
        b->onClick.addListener([self] {
            if (auto* gm = self.get()) gm->ContinueClick();
        });
    if (Button* b = hud_.menuButton.get())
        b->onClick.addListener([self] {
            if (auto* gm = self.get()) gm->GiveUpClick();
        });
}

// Sets the clock for a match or stage. Later assignments win: the lesson's 30 seconds override the
// stage time, which overrides the league's scene time.
void GameManager::applyDefaultValues() {
    timeLeft = static_cast<float>(League::instance()->SceneTime);
    if (rules_.stages.staged)
        timeLeft = static_cast<float>(League::instance()->stageTimeFor(rules_.stages));
    if (rules_.lesson) timeLeft = kTutorialMatchSeconds;
    windForce = 0;
}

// Runs at the start of the match and again from finishEnding for each further stage, so it first
// clears what the last stage left on screen and on court.
void GameManager::initialiseMatch() {
    if (Image* black = hud_.BlackScreen.get()) {
        // A fade still running from EndOfGame would darken the screen again after the alpha is
        // reset.
        Tweens::killAll(black->gameObject());
        black->color.a = 0;
        black->gameObject().setActive(false);
    }
    if (GameObject* old = playerBall_.get()) GameObject::destroy(*old);
    playerBall_.reset();
    ResetPlayer();
    showScores();
    showTimer();
    // EndOfGame raised generation_ before a further stage gets here, so this routine carries the
    // new value and those of the old stage do not match it.
    startRoutine(preStartRoutine(generation_));
    if (GameplayCanvas* screen = GameplayCanvas::instance()) screen->updateViewWaterContent();
}

void GameManager::placeCourtVariant() {
    const int variant = PlayerPrefs::GetInt(cohort_keys::league1Court, 0);
    if (GameObject* variants = courts.get())
        for (std::size_t i = 0; i < variants->childCount(); ++i)
            variants->child(i)->setActive(static_cast<int>(i) == variant);
    // Variant 0 keeps the board where the builder put it; any other value moves its depth and
    // leaves x and y alone.
    if (variant != 0)
        if (GameObject* b = board.get()) {
            Vec3 p = b->transform().position();
            p.z = kMovedBoardZ;
            b->transform().setPosition(p);
        }
    // An index outside the list keeps the present skybox.
    if (variant >= 0 && variant < static_cast<int>(skyboxMaterials.size()))
        activeSkybox = skyboxMaterials[static_cast<std::size_t>(variant)];
}

// ---- cohorts --------------------------------------------------------------------------------

int GameManager::stageCount() const {
    return rules_.stages.staged ? League::instance()->stageCountFor(rules_.stages) : 0;
}

bool GameManager::lastShotEnabled() const {
    return rules_.lastShot();
}

// When this is false, no rival ball is made, the clock is not started, and ball positions come
// from the tutorial link instead of a draw.
bool GameManager::mayRival() const {
    return matchLinks().mayRival();
}

bool GameManager::isEndGame() const {
    // A match without stages ends with its first buzzer. With three stages, the buzzers of stages
    // 1 and 2 return false and that of stage 3 returns true, while giving up ends the match in any
    // stage.
    return !rules_.stages.staged || stage >= stageCount() || GiveUp;
}

// ---- pre-start and clock --------------------------------------------------------------------

Routine GameManager::preStartRoutine(int generation) {
    // GameOver also means that play has not opened yet: while it is set, update() leaves ballTime
    // alone.
    GameOver = true;
    setText(hud_.playerStageScoreText, std::to_string(playerStageScore));
    setText(hud_.rivalStageScoreText, std::to_string(rivalStageScore));
    co_await nextFrame();
    // Giving up during the count-down runs EndOfGame, which raises generation_. Without this test
    // after the waits, the routine would go on to reopen play and start a clock for a match that
    // is over.
    if (generation != generation_) co_return;
    // A recovered match skips the count-down and with it the stage increment, so it resumes in the
    // stage it was in.
    if (rules_.stageCountDown() && !isRecovery) {
        stage += 1;
        if (GameObject* panel = hud_.preStart.get()) panel->setActive(true);
        setText(hud_.stageText,
                "STAGE " + std::to_string(stage) + "/" + std::to_string(stageCount()));
        if (GameplayCanvas* screen = GameplayCanvas::instance()) screen->showPreStart();
        co_await realSeconds(0.5);
        for (int n = 3; n >= 1; --n) {
            co_await countDownNumber(n);
            if (generation != generation_) co_return;
        }
        if (GameplayCanvas* screen = GameplayCanvas::instance()) screen->hidePreStart();
        co_await realSeconds(0.5);
        if (generation != generation_) co_return;
    }
    if (GameplayCanvas* screen = GameplayCanvas::instance()) screen->spendWaterCard();
    if (GameObject* panel = hud_.preStart.get()) panel->setActive(false);
    GameOver = false;
    if (mayRival()) startRoutine(matchClock(generation));
    // Cleared last, since the count-down test above reads it; the next stage then counts down as
    // usual.
    isRecovery = false;
}

// Shows one number for a full second, 0.8 s still and 0.2 s growing. With the half seconds before
// and after, the whole count-down takes 4 s.
Routine GameManager::countDownNumber(int n) {
    Text* text = hud_.timerPrestartText.get();
    if (text) {
        text->text = std::to_string(n);
        // The 2 and the 1 first shrink back from the 1.8 that the number before them grew to.
        if (n < 3) Tweens::scale(text->gameObject(), 1.2f, 0.1f).setUpdate(true);
    }
    co_await realSeconds(0.8);
    // Looked up again, because the label may have been destroyed during the wait.
    if (Text* t = hud_.timerPrestartText.get())
        Tweens::scale(t->gameObject(), 1.8f, 0.2f).setUpdate(true);
    co_await realSeconds(0.2);
}

Routine GameManager::matchClock(int generation) {
    while (true) {
        showTimer(); // the first tick shows the starting value
        co_await seconds(1);
        if (generation != generation_) co_return;
        timeLeft -= 1;
        // The default times are whole seconds and fall by exactly 1, so equality is reached once.
        // The last shot starts at 5, below this mark, and does not trigger it again.
        if (timeLeft == 10) matchLinks().stopCapture();
        // Starting from 30, the values 30 down to 0 are each shown for a second, and the 31st tick
        // reaches -1 and falls through.
        if (timeLeft > -1) continue;
        // The player has seen 0 for one second.
        const bool lastStage = !rules_.stages.staged || stage == stageCount();
        // StartLastThrow sets m_lastThrow, so when the extra seconds run out this test fails and
        // the match goes on to EndOfGame. In a staged match, earlier stages get no last shot.
        if (!m_lastThrow && lastShotEnabled() && lastStage) {
            StartLastThrow();
            timeLeft = kLastShotSeconds;
            continue;
        }
        EndOfGame();
        co_return;
    }
}

void GameManager::showTimer() {
    setText(hud_.TimerText, number(timeLeft));
}

void GameManager::showScores() {
    if (!data()) return;
    setText(hud_.PlayerScore, std::to_string(data()->PlayerScore));
    setText(hud_.RivalScore, std::to_string(data()->RivalScore));
}

void GameManager::update() {
    if (isShooting && !GameOver) {
        ballTime -= Time::deltaTime();
        if (ballTime <= 0) ResetPlayer();
    }
    handleTouch();
}

// ---- placing a ball -------------------------------------------------------------------------

int GameManager::choosePositionIndex() {
    GameData& gd = *data();
    const int count = static_cast<int>(shootingPositions.size());
    if (!mayRival()) return matchLinks().tutorialBallPosition();
    // The fire bonus is spent on one ball, which gets a fixed position and the board reward. A
    // court with too few positions uses its last one.
    if (gd.isFieryBonusActive) {
        gd.isFieryBonusActive = false;
        switchBoardRewardOn();
        if (count > kFieryBonusPosition) return kFieryBonusPosition;
        Log::warn("the court has no shooting position {} for the fire bonus", kFieryBonusPosition);
        return count - 1;
    }
    // The upper bound is exclusive, so five positions give a draw from 0 to 3. A court with a
    // single position skips the draw, whose range would be empty.
    return count > 1 ? Random::range(0, count - 1) : 0;
}

// Prepares the next shot, and the order counts: placeBall reads newPos and the board reward, and
// checkSilverBall needs the ball to exist and must settle needSilver before the shot's origin is
// recorded.
void GameManager::ResetPlayer() {
    GameData* gd = data();
    if (!gd || shootingPositions.empty()) return;
    isShooting = false;
    if (rules_.lesson) matchLinks().moveBall(false);
    const int index =
        std::clamp(choosePositionIndex(), 0, static_cast<int>(shootingPositions.size()) - 1);
    newPos = shootingPositions[static_cast<std::size_t>(index)];
    if (Slider* bar = hud_.processBar.get()) {
        // A handle set aside in barHandle_ goes back on the bar before the value is set, and the
        // holder is emptied so it is not restored twice.
        if (!bar->handleRect && barHandle_) bar->handleRect = barHandle_;
        barHandle_.reset();
        bar->setValueWithoutNotify(newPos.power / maxDistance);
        if (RectTransform* fill = bar->fillRect.get()) fill->gameObject().setActive(false);
    }
    const auto gearSpeed = static_cast<int>(itemLinks().characteristicTotal(4));
    // Each point of the characteristic brings the next ball 0.01 s sooner, so a total of 50 saves
    // half a second.
    ballTime = ResetPlayerTime - 0.01f * static_cast<float>(gearSpeed);
    // About one ball in ten lights the board, provided no offer is running, there is a rival and
    // the last shot has not begun.
    const bool draw = Random::value() <= 0.1f;
    if (draw && !BoardColisionReward && mayRival() && !m_lastThrow) switchBoardRewardOn();
    placeBall();
    wireNet();
    magnite = false;
    // The flag concerns only a ball already in the air when the last shot began; a ball placed
    // from now on counts as a real last shot.
    m_ignoreLastThrow = false;
    const auto prec = static_cast<int>(itemLinks().characteristicTotal(0));
    // Percent to fraction: a total of 15 becomes 0.15.
    precision = static_cast<float>(prec) / 100.0f;
    checkSilverBall();
    if (GameObject* ball = playerBall_.get())
        if (Ball* shot = ball->getComponent<Ball>()) shot->origin = currentShot();
}

void GameManager::placeBall() {
    GameData& gd = *data();
    GameObject& ball = GameObject::create("PlayerBall");
    ball.setTag("PlayerBall");
    PlayerPosition = currentBallPos = Vec3(newPos.xPos, kBallHeight, newPos.zPos);
    ball.transform().setPosition(currentBallPos);
    Vec3 look = basket ? basket->transform().position() : Vec3(0, 0, currentBallPos.z + 1);
    // The aim height is this object's own, not the basket's, so the basket's height does not tilt
    // the ball.
    look.y = transform().position().y;
    // With the target directly above or below there is no level direction to face, so the ball
    // keeps its default orientation.
    if (glm::length(Vec2(look.x - currentBallPos.x, look.z - currentBallPos.z)) > 1e-4f)
        ball.transform().lookAt(Vec3(look.x, look.y, look.z));
    makeBallPhysical(ball);
    if (Ball* shot = ball.getComponent<Ball>()) shot->texture = playerBallTexture_;
    // The ball burns only if the offer is already on, which is why ResetPlayer makes its draw
    // before placing the ball.
    if (BoardColisionReward && gd.fireEffect) gd.fireEffect(&ball);
    playerBall_ = ball.ref();
    // Comes after the ball has been turned, because the camera takes its place from the ball's
    // forward direction.
    if (CameraPosition* camera = CameraPosition::instance()) camera->follow(ball);
    if (GameObject* b = basket.get()) {
        const Vec3 d = b->transform().position() - currentBallPos;
        // Level distance with the height left out: 3 m aside and 4 m deep give 5.
        distanceToBasket = std::sqrt(d.x * d.x + d.z * d.z);
    }
}

void GameManager::checkSilverBall() {
    // The previous ball was the silver one. Its turn is over: the markers go out, this ball is
    // plain, and the markers must be lit anew.
    if (needSilver) {
        needSilver = false;
        for (auto& marker : hud_.activeSilverBalls)
            if (GameObject* m = marker.get()) m->setActive(false);
        return;
    }
    bool allLit = true;
    for (auto& marker : hud_.activeSilverBalls) {
        GameObject* m = marker.get();
        // A missing marker counts as unlit, so the silver ball needs every marker present and
        // active.
        allLit = allLit && m && m->activeSelf();
    }
    needSilver = allLit;
    if (needSilver)
        if (GameObject* ball = playerBall_.get()) GameObject::create("SilverBallEffect", ball);
}

void GameManager::switchBoardRewardOn() {
    // The offer stands until a score by either side is ruled a BoardReward or StartLastThrow
    // withdraws it.
    BoardColisionReward = true;
    play(Sfx::X4score);
    pulse(court_.indicator.get());
}

void GameManager::withdrawBoardReward(bool completePulse) {
    BoardColisionReward = false;
    shrinkAway(court_.indicator.get(), 0.25f, completePulse);
}

// ---- scores ---------------------------------------------------------------------------------

Vec3 GameManager::scoringSpot() const {
    if (GameObject* b = basket.get()) return b->transform().position();
    return currentBallPos;
}

void GameManager::AddPlayerScore(bool BoardCollisionPlayer, bool RimColisionPlayer) {
    // Values the score by the shot as it stands now; Ball uses the other overload to pass the
    // origin stored on the ball that scored.
    AddPlayerScore(BoardCollisionPlayer, RimColisionPlayer, currentShot());
}

void GameManager::AddPlayerScore(bool BoardCollisionPlayer, bool RimColisionPlayer,
                                 const ShotOrigin& from) {
    GameData* gd = data();
    if (!gd || ending_) return; // after the buzzer: the stage's winner is already decided
    playBurst(court_.shock);
    play(Sfx::FallInNet);
    if (BoardColisionReward && !m_ignoreLastThrow && gd->fireExplosion) {
        GameObject& fx = gd->fireExplosion(nullptr);
        fx.transform().setPosition(scoringSpot());
        GameObject::destroy(fx, 5);
        play(Sfx::FallInNetFire);
    }
    if (rules_.core.silverBalls && from.silver) {
        GameObject& fx = GameObject::create("SilverExplosion");
        fx.transform().setPosition(scoringSpot());
        GameObject::destroy(fx, 5);
        play(Sfx::FallInNetFire);
    }
    if (rules_.lesson) matchLinks().hitGoal(BoardCollisionPlayer);

    const ShotKind kind = playerShotKind(BoardColisionReward, BoardCollisionPlayer,
                                         m_ignoreLastThrow, RimColisionPlayer);
    if (kind == ShotKind::BoardReward) {
        collectBoardReward(*gd);
    } else if (kind == ShotKind::Clean) {
        play(Sfx::BoardReward);
        praise();
    }

    const int points = playerPoints(from.zPos, kind, from.silver, m_lastThrow);
    play(Sfx::Winner);
    gd->PlayerScore = addPoints(gd->PlayerScore, points);
    FBManager::SendEvent(
        "Score", {{"Score", points}, {"League", gd->getLeague()}, {"Ball", gd->UserData.UserBall}});
    matchLinks().stepMission(points);
    floatPoints(hud_.PlayerPoints, hud_.PlayerScore, points, true);

    if (matchLinks().goalTimeLeft() <= 0) {
        GameData::UserDataModel::changeCount(gd->UserData.giftGoals, 1);
        matchLinks().hittedPlayerBall();
    }
    if (m_lastThrow && !m_ignoreLastThrow) {
        timeLeft = 0;
        setText(hud_.TimerText, "0");
    }
    m_ignoreLastThrow = false;
    if (rules_.core.silverBalls) litSilverMarker(from.xPos);
    gd->SaveUserData();
}

// A score that won the board reward: its sound, the board's stars, and the offer ends.
void GameManager::collectBoardReward(const GameData& gd) {
    play(Sfx::BoardReward);
    if (gd.SpecialEfects == 1) playBurst(court_.stars);
    if (mayRival()) shrinkAway(court_.indicator.get(), 0.25f, false);
    // Both sides share the one flag, so whoever scores first off the board takes the offer from
    // the other.
    BoardColisionReward = false;
}

void GameManager::AddRivalScore(bool BoardCollisionRival, bool RimColisionRival) {
    GameData* gd = data();
    if (!gd || ending_) return;
    playBurst(court_.shock);
    const ShotKind kind = rivalShotKind(BoardColisionReward, BoardCollisionRival,
                                        m_ignoreRivalThrow, RimColisionRival);
    if (kind == ShotKind::BoardReward) collectBoardReward(*gd);
    const int points = rivalPoints(distanceToBasket >= kFarDistance, kind, m_lastThrow);
    gd->RivalScore = addPoints(gd->RivalScore, points);
    floatPoints(hud_.RivalPoints, hud_.RivalScore, points, false);
    if (m_lastThrow && !m_ignoreRivalThrow) m_stopRival = true;
    m_ignoreRivalThrow = false;
}

void GameManager::litSilverMarker(int xPos) {
    // Position 0 lights marker 1, position 1 and negative ones light marker 0, and 2 or more
    // lights marker 2.
    const std::size_t marker = xPos == 0 ? 1 : (xPos < 2 ? 0 : 2);
    if (GameObject* m = hud_.activeSilverBalls[marker].get()) m->setActive(true);
}

void GameManager::floatPoints(const Ref<Text>& pointsText, const Ref<Text>& scoreText, int points,
                              bool player) {
    Text* text = pointsText.get();
    if (!text) {
        // Normally the score label changes when the rising points arrive; with no points label it
        // is updated at once.
        showScores();
        return;
    }
    GameObject& obj = text->gameObject();
    Tweens::killAll(obj);
    RectTransform& rt = RectTransform::of(obj);
    text->text = "+" + std::to_string(points);
    text->color.a = 1;
    // An animation cut short may have left the label partway up, so each one starts from the rest
    // height.
    rt.setAnchoredPosition({rt.anchoredPosition().x, kPointsRestY});
    obj.setActive(true);
    Tweens::fade(*text, 0, 0.5f).setDelay(0.5f);
    Ref<Text> pts = pointsText;
    Ref<Text> score = scoreText;
    // Writes the current total instead of adding `points`, so scores in quick succession still end
    // on the right sum.
    Tweens::anchorPosY(rt, kPointsRiseY, 1).onComplete([pts, score, player] {
        if (Text* s = score.get())
            if (GameData* gd = data())
                s->text = std::to_string(player ? gd->PlayerScore : gd->RivalScore);
        Text* t = pts.get();
        if (!t) return;
        t->gameObject().setActive(false);
        Tweens::fade(*t, 1, 0.1f);
        Tweens::anchorPosY(RectTransform::of(t->gameObject()), kPointsRestY, 0.1f);
    });
}

void GameManager::praise() {
    const std::vector<std::string> texts = splitComma(kPraise);
    // Only the first three are ever drawn.
    const int pick = Random::range(0, static_cast<int>(texts.size()) - 1);
    showMessage(texts[static_cast<std::size_t>(pick)], 0.5f);
}

void GameManager::showMessage(const std::string& text, float hold) {
    setText(hud_.GuiMessage, text);
    GameObject* panel = hud_.messagePanel.get();
    if (!panel) return;
    // A newer message replaces a running one and starts again from zero scale. Growing and
    // shrinking add 0.6 s to `hold`, so a hold of 2 is on screen for 2.6 s.
    Tweens::killAll(*panel);
    panel->setActive(true);
    panel->transform().localScale = Vec3(0);
    Sequence s = Tweens::sequence();
    s.append(Tweens::scale(*panel, 1.0f, 0.25f));
    s.appendInterval(hold);
    s.append(Tweens::scale(*panel, 0.0f, 0.35f).setEase(Ease::InBack));
}

// ---- phases ---------------------------------------------------------------------------------

void GameManager::StartLastThrow() {
    // Balls thrown before the phase began are marked on both sides, so they are not treated as
    // last shots.
    if (isShooting) m_ignoreLastThrow = true;
    if (const AIPlayer* rival = AIPlayer::instance(); rival && rival->m_isShooting)
        m_ignoreRivalThrow = true;
    m_lastThrow = true;
    // The board offer does not carry over into this phase, and ResetPlayer's random draw stays off
    // while m_lastThrow is set.
    if (BoardColisionReward) withdrawBoardReward(true);
    if (Text* t = hud_.TimerText.get()) t->color = Color::green();
    if (Image* icon = hud_.timerIcon.get()) icon->color = Color::green();
    showMessage("Last Shot\nScore X4", 2);
    play(Sfx::X4score);
    pulse(court_.indicatorGreen.get());
}

void GameManager::EndOfGame() {
    GameData* gd = data();
    if (!gd || ending_) return;
    ++generation_; // the clock and any pre-start of this stage stop here
    GameOver = true;
    // The clock can run out while the give-up dialog is still closing: the player has already
    // given up, so the match is still the 0 to 1 loss and not the reset 0 to 0 scores.
    if (giveUpPending_ && !GiveUp) {
        GiveUp = true;
        gd->PlayerScore = 0;
        gd->RivalScore = 1;
    }
    if (Image* black = hud_.BlackScreen.get()) {
        black->gameObject().setActive(true);
        Tweens::fade(*black, 0.5f, 0.5f);
    }
    play(Sfx::Timeout);
    // The lesson is over at its buzzer, before its "TIME OUT!" is seen through.
    if (rules_.lesson) matchLinks().lessonOver();
    if (!rules_.lesson) {
        if (gd->PlayerScore >= gd->RivalScore)
            ++playerStageScore;
        else
            ++rivalStageScore;
        if (GameplayCanvas* screen = GameplayCanvas::instance()) screen->ensureWaterEquipped();
    }
    ending_ = true;
    // A basket's points count up on screen a second after it; the last ones must not still be
    // on their way while "TIME OUT!" shows a score the result then contradicts.
    showScores();
    if (GiveUp) return finishEnding();
    showMessage("TIME OUT!", kTimeOutHold);
    // The player sees the message through before the next screen or stage replaces it.
    startRoutine(finishEndingAfter(kTimeOutSeconds));
}

Routine GameManager::finishEndingAfter(float delay) {
    // No generation test is needed after the wait, since ending_ keeps a second EndOfGame from
    // starting another of these.
    co_await seconds(delay);
    finishEnding();
}

void GameManager::finishEnding() {
    GameData* gd = data();
    if (!gd) return;
    // The lesson has no result screen: its scores are reset and the menu follows.
    if (rules_.lesson) {
        gd->resetGameTempVars();
        Engine::get().loadScene("MenuScene");
        return;
    }
    if (isEndGame()) {
        // Stages won do not outweigh a give-up: it stays the 0 to 1 loss it was set to.
        if (rules_.stages.resultIsStagesWon && !GiveUp) {
            // Stages won replace the points as the result, so two stages against one end as 2 to 1
            // whatever was scored in them.
            gd->PlayerScore = playerStageScore;
            gd->RivalScore = rivalStageScore;
        }
        Engine::get().loadScene("GameOverScene");
        return;
    }
    // Points restart with each stage only when stages decide the result; otherwise they add up
    // over the whole match.
    if (rules_.stages.resultIsStagesWon) {
        gd->PlayerScore = 0;
        gd->RivalScore = 0;
    }
    // Play cannot resume while this is set, as scores would be refused. The defaults come next,
    // because initialiseMatch shows the timer.
    ending_ = false;
    applyDefaultValues();
    initialiseMatch();
}

// ---- pause ----------------------------------------------------------------------------------

void GameManager::PauseDialog() {
    GameObject* panel = hud_.PauseDialogPanel.get();
    if (!panel || ending_) return; // the result is decided; nothing is left to pause
    panel->setActive(true);
    if (GameObject* dialog = hud_.pauseDialog.get()) {
        // Said only where it holds: before the lesson brings the rival in, nobody plays on.
        if (GameObject* note = dialog->findChild(hud::pauseNote)) note->setActive(mayRival());
        Tweens::killAll(*dialog);
        dialog->transform().localScale = Vec3(0);
        Tweens::scale(*dialog, 1.0f, 0.2f).setEase(Ease::OutBack);
    }
    setText(hud_.continueText, timeLeft > 0 ? "CONTINUE" : "PLAY AGAIN");
}

void GameManager::ContinueClick() {
    Time::setTimeScale(1);
    Ref<GameManager> self = ref<GameManager>();
    // Runs when the dialog has closed, or at once if there is none, so timeLeft is judged at that
    // moment and not at the click.
    auto then = [self] {
        GameManager* gm = self.get();
        if (!gm) return;
        if (gm->timeLeft > 0) {
            if (GameObject* panel = gm->hud_.PauseDialogPanel.get()) panel->setActive(false);
            return;
        }
        GameData* gd = data();
        if (!gd) return;
        gd->resetGameTempVars();
        const int room = gd->SelectedScene;
        // With a room outside the list no scene is loaded.
        if (room >= 0 && room < static_cast<int>(gd->ScenesList.size()))
            Engine::get().loadScene(gd->ScenesList[static_cast<std::size_t>(room)].SceneName);
    };
    GameObject* dialog = hud_.pauseDialog.get();
    if (!dialog) return then();
    Tweens::killAll(*dialog);
    Tweens::scale(*dialog, 0.0f, 0.25f).onComplete(then);
}

// Reads the profile without a check of its own; GiveUpClick has made sure of it before calling.
void GameManager::sendLevelEvents() {
    FBManager::SendEvent("game_quit");
    FBManager::SendEvent("game_end");
    FBManager::SendEvent("level_end_" + std::to_string(data()->SelectedScene));
}

void GameManager::GiveUpClick() {
    GameData* gd = data();
    if (!gd || giveUpPending_ || ending_) return; // a dialog left open past the buzzer
    // Set at the click and not when the dialog has closed: further clicks are ignored, and
    // EndOfGame recognises the give-up if the clock runs out during the half second of closing.
    giveUpPending_ = true;
    gd->resetGameTempVars();
    sendLevelEvents();
    Ref<GameManager> self = ref<GameManager>();
    auto then = [self] {
        GameManager* gm = self.get();
        GameData* live = data();
        if (!gm || !live || gm->GiveUp) return; // the clock ended the match first
        // The flag and the scores must be in place before EndOfGame, which picks the stage's
        // winner from the scores and skips the message when GiveUp is set.
        gm->GiveUp = true;
        live->PlayerScore = 0;
        live->RivalScore = 1;
        matchLinks().stopCapture();
        gm->EndOfGame();
    };
    GameObject* dialog = hud_.pauseDialog.get();
    if (!dialog) return then();
    Tweens::killAll(*dialog);
    Tweens::scale(*dialog, 0.0f, 0.5f).onComplete(then);
}

} // namespace swish
