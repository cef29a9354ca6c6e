#include "rooms/match_save.hpp"

#include "items/items_controller.hpp"
#include "leagues/league.hpp"
#include "match/ai_player.hpp"
#include "match/game_manager.hpp"
#include "match/match_links.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/game_data.hpp"
#include "records/cohort_rules.hpp"
#include "rooms/opponent_manager.hpp"
#include "services/fb_manager.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace swish::match_save {
namespace {

namespace key {
constexpr const char* timer = "GAME_TIMER";
// read treats a save as present just while this key exists and drops a damaged one by deleting it
// alone; the other values may stay behind until saveVars overwrites them.
constexpr const char* offlineTime = "GAME_OFFLINE_TIME";
constexpr const char* rivalBall = "GAME_RIVAL_BALL";
constexpr const char* rivalId = "GAME_RIVAL_ID";
constexpr const char* rivalScores = "GAME_RIVAL_SCORES";
constexpr const char* playerScores = "GAME_PLAYER_SCORES";
constexpr const char* scene = "GAME_SCENE";
constexpr const char* stage = "GAME_STAGE";
constexpr const char* wind = "GAME_WIND";
constexpr const char* playerStamina = "GAME_PLAYER_STAMINA";
constexpr const char* rivalStamina = "GAME_RIVAL_STAMINA";
constexpr const char* rivalStageScore = "GAME_RIVAL_STAGE_SCORE";
constexpr const char* playerStageScore = "GAME_PLAYER_STAGE_SCORE";
} // namespace key

constexpr int kTutorialBuildIndex = 10;
constexpr int kFirstCourtBuildIndex = 4;
// Far above any match clock; a larger saved clock is not one this game wrote.
constexpr float kLongestClock = 24 * 3600;
constexpr int kMostStages = 1000;

bool onlineCohortNow() {
    return onlineCohort(PlayerPrefs::GetInt(cohort_keys::online, 0));
}

// Indices 4 to 9 and 11 upward pass; 3 and the tutorial's 10 do not.
bool isRoomCourt(int buildIndex) {
    return buildIndex >= kFirstCourtBuildIndex && buildIndex != kTutorialBuildIndex;
}

// Reads the keys one by one; the first that is missing, mistyped or out of range spoils it.
class SaveReader {
public:
    // Both bounds are inclusive. On failure this returns 0, which can itself be a legal value, so
    // the caller must ask spoiled() before using the results.
    int integer(const char* name, long long lo, long long hi) {
        const auto v = PlayerPrefs::Get(name);
        if (!v || v->type != PrefType::Int || v->intValue < lo || v->intValue > hi) return spoil(name);
        return v->intValue;
    }
    float real(const char* name, float lo, float hi) {
        const auto v = PlayerPrefs::Get(name);
        // A NaN is neither below lo nor above hi, so the isfinite test is what rejects it.
        if (!v || v->type != PrefType::Float || !std::isfinite(v->floatValue) ||
            v->floatValue < lo || v->floatValue > hi)
            return float(spoil(name));
        return v->floatValue;
    }
    DateTime moment(const char* name) {
        const auto v = PlayerPrefs::Get(name);
        std::optional<DateTime> t;
        if (v && v->type == PrefType::String) t = parseIso8601(v->stringValue);
        if (!t) return DateTime{spoil(name)};
        return *t;
    }
    const char* spoiled() const { return spoiled_; }

private:
    // Keeps the first bad name, so the log points at the earliest failing key; the 0 it returns
    // lets each reader fail in one expression.
    int spoil(const char* name) {
        if (!spoiled_) spoiled_ = name;
        return 0;
    }
    const char* spoiled_ = nullptr;
};

// An empty list gives -1. For the rival and the ball, whose lower bound is -1, that leaves -1 as
// the one valid value; for the room no value passes.
int lastIndex(std::size_t count) {
    return static_cast<int>(std::min<std::size_t>(count, INT_MAX)) - 1;
}

// The room's court must be one of the game's room courts.
bool roomPlayable(const GameData& gd, int scene) {
    const auto index = Engine::get().buildIndexOf(gd.ScenesList[std::size_t(scene)].SceneName);
    return index && isRoomCourt(*index);
}

StageCohortRules stageRules() {
    return stageCohortRules(FBManager::userGroupGameplayStage);
}

float leagueDifficulty() {
    return std::max(0.0f, League::instance()->currentDifficulty());
}

int addClamped(int score, int gain) {
    return static_cast<int>(std::min<long long>((long long)score + gain, INT_MAX));
}

void storeStages(const SavedMatchNow& now) {
    PrefsBatch batch;
    PlayerPrefs::SetInt(key::stage, now.stage);
    PlayerPrefs::SetInt(key::rivalStageScore, now.rivalStageScore);
}

// Back into the room where the saved match is played; the match start resumes it.
void enterRoom(GameData& gd, const SavedMatch& saved) {
    gd.SelectedScene = saved.scene;
    gd.GameMode = GameData::GameModes::Career;
    // currentFakeRival answers from this index, so the match and the result screen get the saved
    // rival; -1 gives the guest.
    OpponentManager::indexFakePlayer = saved.rivalId;
    GameManager::rivalBallId = saved.rivalBall;
}

} // namespace

std::optional<SavedMatch> read() {
    if (!PlayerPrefs::HasKey(key::offlineTime)) return std::nullopt;
    const GameData* gd = GameData::instance();
    if (!gd || gd->ScenesList.empty()) return std::nullopt;
    SaveReader r;
    SavedMatch s;
    s.savedAt = r.moment(key::offlineTime);
    s.timer = r.real(key::timer, 0, kLongestClock);
    s.scene = r.integer(key::scene, 0, lastIndex(gd->ScenesList.size()));
    s.rivalId = r.integer(key::rivalId, -1, lastIndex(gd->listPlayerFake.size()));
    s.rivalBall = r.integer(key::rivalBall, -1, lastIndex(ItemsController::items().balls().size()));
    s.rivalScore = r.integer(key::rivalScores, 0, INT_MAX);
    s.playerScore = r.integer(key::playerScores, 0, INT_MAX);
    s.stage = r.integer(key::stage, 0, kMostStages);
    s.playerStamina = r.real(key::playerStamina, 0, kLongestClock);
    s.rivalStamina = r.real(key::rivalStamina, 0, kLongestClock);
    s.rivalStageScore = r.integer(key::rivalStageScore, 0, kMostStages);
    s.playerStageScore = r.integer(key::playerStageScore, 0, kMostStages);
    const char* bad = r.spoiled();
    if (!bad && !roomPlayable(*gd, s.scene)) bad = key::scene;
    if (bad) {
        Log::warn("match save: \"{}\" is unreadable; the saved match is dropped", bad);
        PlayerPrefs::DeleteKey(key::offlineTime);
        return std::nullopt;
    }
    return s;
}

// Example: 20 seconds left in stage 1 with a stage count of 4, stages of 60 seconds, 100 seconds
// away. The clock starts at -80; stage 1 goes to the rival and leaves -20, stage 2 does the same
// and leaves 40, so the result is stage 3 with 40 seconds and two more stage points for the rival.
SavedMatchNow advance(const SavedMatch& saved, DateTime now) {
    SavedMatchNow result;
    // A clock set back gives no time, and a clock set far forward cannot overflow the count.
    result.secondsAway = std::clamp(now.secondsSince(saved.savedAt), 0.0, double(kLongestClock) * 2);
    // The fraction is cut off, so 0.9 seconds left becomes 0 and counts as run out. Both operands
    // are bounded, which keeps the cast in range.
    result.timeLeft = static_cast<int>(double(saved.timer) - result.secondsAway);
    result.stage = saved.stage;
    result.rivalStageScore = saved.rivalStageScore;
    const StageCohortRules rules = stageRules();
    if (!rules.staged) return result;
    const League& league = *League::instance();
    const int count = league.stageCountFor(rules);
    const int stageTime = league.stageTimeFor(rules);
    for (int s = saved.stage; s < count; ++s) {
        if (result.timeLeft > 0) continue;
        // The player was not there for this stage: it goes to the rival.
        result.timeLeft += stageTime;
        result.stage = s + 1;
        result.rivalStageScore += 1;
    }
    return result;
}

// 90 seconds at difficulty 0.5 give 90 / 3 * 0.5 * 2 = 30 points. The cap is applied while the
// value is still a double, because casting one beyond INT_MAX is undefined.
int rivalGain(double secondsAway, float difficulty) {
    const double gain = std::max(0.0, secondsAway) / 3 * std::max(0.0f, difficulty) * 2;
    return static_cast<int>(std::min(gain, double(INT_MAX)));
}

void saveVars() {
    if (!onlineCohortNow()) return;
    GameManager* gm = GameManager::instance();
    const GameData* gd = GameData::instance();
    if (!gm || !gd || !isRoomCourt(Engine::get().activeScene().buildIndex())) return;
    // Only a career match that is still being played can be resumed.
    if (gm->rules().lesson || gd->GameMode != GameData::GameModes::Career || gm->GiveUp ||
        gm->isEnding() || gm->timeLeft <= 0)
        return;
    PrefsBatch batch;
    PlayerPrefs::SetFloat(key::timer, gm->timeLeft);
    PlayerPrefs::SetString(key::offlineTime, toIso8601(Clock::now()));
    PlayerPrefs::SetInt(key::rivalBall, GameManager::rivalBallId);
    // The index is stored only if it still names a made-up player; a stale one could fail the
    // range check in read and cost the whole save.
    PlayerPrefs::SetInt(key::rivalId, OpponentManager::currentFakeRival() ? OpponentManager::indexFakePlayer : -1);
    PlayerPrefs::SetInt(key::rivalScores, gd->RivalScore);
    PlayerPrefs::SetInt(key::playerScores, gd->PlayerScore);
    PlayerPrefs::SetInt(key::scene, gd->SelectedScene);
    PlayerPrefs::SetInt(key::stage, gm->stage);
    PlayerPrefs::SetFloat(key::wind, 0.0f);
    PlayerPrefs::SetFloat(key::playerStamina, gm->playerStamina);
    PlayerPrefs::SetFloat(key::rivalStamina, gm->rivalStamina);
    PlayerPrefs::SetInt(key::rivalStageScore, gm->rivalStageScore);
    PlayerPrefs::SetInt(key::playerStageScore, gm->playerStageScore);
}

int gameTimeLeft(bool stageSave) {
    const auto saved = read();
    if (!saved) return 0;
    const SavedMatchNow now = advance(*saved, Clock::now());
    if (stageSave && now.stage != saved->stage) storeStages(now);
    if (now.timeLeft >= 1) GameManager::isRecovery = true;
    return now.timeLeft;
}

// Reads the save anew instead of taking over what routeSavedMatch found, so the seconds spent
// loading are charged to the clock as well.
void recoveryVarsAfterOffline() {
    GameManager* gm = GameManager::instance();
    GameData* gd = GameData::instance();
    const auto saved = onlineCohortNow() ? read() : std::nullopt;
    if (!gm || !gd || !saved) {
        GameManager::isRecovery = false;
        return;
    }
    const SavedMatchNow now = advance(*saved, Clock::now());
    if (now.stage != saved->stage) storeStages(now);
    // The last seconds can run out between the launch check and this point; the new match then
    // keeps the values it already has.
    if (now.timeLeft < 1) {
        GameManager::isRecovery = false;
        return;
    }
    enterRoom(*gd, *saved);
    // The rival kept scoring while the player was away.
    gd->RivalScore = addClamped(saved->rivalScore, rivalGain(now.secondsAway, leagueDifficulty()));
    gd->PlayerScore = saved->playerScore;
    gm->timeLeft = float(now.timeLeft);
    if (AIPlayer* rival = AIPlayer::instance()) rival->chooseBall();
    gm->stage = now.stage;
    gm->playerStamina = saved->playerStamina;
    gm->rivalStamina = saved->rivalStamina;
    gm->playerStageScore = saved->playerStageScore;
    gm->rivalStageScore = now.rivalStageScore;
}

bool routeSavedMatch() {
    GameData* gd = GameData::instance();
    const auto saved = gd && onlineCohortNow() ? read() : std::nullopt;
    if (!saved) return false;
    // Needed for both outcomes, as the result screen reads the rival's index too.
    enterRoom(*gd, *saved);
    const SavedMatchNow now = advance(*saved, Clock::now());
    if (now.timeLeft >= 1) {
        GameManager::isRecovery = true;
        Engine::get().loadScene(gd->ScenesList[std::size_t(saved->scene)].SceneName);
        return true;
    }
    // The match ran out while the player was away: it is lost, with the points the rival made
    // in the time that was left, and always by at least one. The result screen settles it (and
    // removes the save), so the fee paid for it is not gone without a result.
    const int rival = addClamped(saved->rivalScore, rivalGain(saved->timer, leagueDifficulty()));
    gd->PlayerScore = saved->playerScore;
    // With the player at 30 and the rival computed at 24, the rival gets 31; computed at 45, it
    // keeps 45.
    gd->RivalScore = std::max(rival, addClamped(saved->playerScore, 1));
    // Takes effect only at the top of the range: with the player at INT_MAX the clamped addition
    // cannot go one higher, so the player's score gives way by one.
    if (gd->PlayerScore >= gd->RivalScore) gd->PlayerScore = gd->RivalScore - 1;
    Engine::get().loadScene("GameOverScene");
    return true;
}

void provideLinks() {
    matchLinks().saveMatch.provide([] { saveVars(); });
    matchLinks().recoveryVarsAfterOffline.provide([] { recoveryVarsAfterOffline(); });
    // A resumed match skips the opponent search, which would otherwise provide its rival.
    matchLinks().fakeRival.provide([] { return OpponentManager::currentFakeRival(); });
}

} // namespace swish::match_save
