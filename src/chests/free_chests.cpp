#include "chests/free_chests.hpp"

#include "chests/chest_timer_text.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/text/date_format.hpp"
#include "profile/game_data.hpp"
#include "profile/save_controller.hpp"
#include "services/fb_manager.hpp"

#include <algorithm>
#include <climits>

namespace swish {

namespace {

namespace keys = standing_chest_keys;

void saveProfile(GameData& data) {
    data.SaveUserData();
    data.UpdateGui = true;
}

// Seconds left of a wait of `length` that started at the stamp, with their fraction, between 0
// and `length`; nullopt when the stamp cannot be read. A start ahead of the clock means the clock
// went back: the stamp is kept and the whole wait is left, so that setting the clock back and
// forward again never shortens a wait.
std::optional<double> waitLeft(const std::string& stamp, int length) {
    const std::optional<DateTime> start = parseGeneral(stamp);
    if (!start) return std::nullopt;
    const DateTime now = Clock::now();
    if (*start > now) return double(length);
    return std::clamp(double(length) - now.secondsSince(*start), 0.0, double(length));
}

std::string progressText(int hit, int need) {
    return std::to_string(hit) + "/" + std::to_string(need);
}

} // namespace

// ---- the free chest ----

double FreeChest::timeLeft() {
    GameData* data = GameData::instance();
    if (!data) return kWaitSeconds;
    std::string& stamp = data->UserData.freeGiftTimeStart;
    if (const std::optional<double> left = waitLeft(stamp, kWaitSeconds)) return *left;
    // A new profile's chest is ready ten minutes after it is made, so a lost stamp must not make
    // the player wait longer than a new one: the chest is ready now.
    Log::warn("the free chest's stamp \"{}\" cannot be read; the chest is ready", stamp);
    stamp = formatGeneral(Clock::now().addSeconds(-kWaitSeconds));
    saveProfile(*data);
    return 0;
}

StandingChestState FreeChest::state() {
    StandingChestState s;
    const double left = timeLeft();
    s.secondsLeft = int(left);
    s.ready = left <= 0;
    s.timerText = s.ready ? kOpenText : chestTimeText(s.secondsLeft);
    return s;
}

std::optional<ChestOpening> FreeChest::open() {
    if (!ready()) return std::nullopt;
    std::optional<ChestOpening> opening =
        ChestOpenings::beginOpening(ChestSource::freeChest(), [] {
            GameData& data = *GameData::instance();
            data.UserData.freeGiftTimeStart = formatGeneral(Clock::now());
            saveProfile(data);
        });
    if (opening) {
        FBManager::SendEvent("FreeChestOpen");
        FBManager::SendEvent("free_chest_open");
    }
    return opening;
}

// ---- the goal chest ----

int GoalChest::NeedBallsToChest() {
    const int need = PlayerPrefs::GetInt(keys::kNeedBalls, kFirstNeed);
    return need >= 1 ? need : kFirstNeed;
}

int GoalChest::HittedPlayerBall() {
    return std::clamp(PlayerPrefs::GetInt(keys::kHitBalls, 0), 0, NeedBallsToChest());
}

int GoalChest::CollectedGoalChests() {
    return std::max(PlayerPrefs::GetInt(keys::kCollected, 0), 0);
}

void GoalChest::setHittedPlayerBall(int balls) {
    SaveController::save(keys::kHitBalls, std::clamp(balls, 0, NeedBallsToChest()));
}

int GoalChest::nextNeed(int need) {
    switch (need) {
    case 10: return 25;
    case 25: return 50;
    case 50: return 75;
    case 75:
    case 100: return 100;
    default: return kFirstNeed;
    }
}

void GoalChest::IncrementNeedBallsToChest() {
    SaveController::save(keys::kNeedBalls, nextNeed(PlayerPrefs::GetInt(keys::kNeedBalls,
                                                                        kFirstNeed)));
}

float GoalChest::goalTimeLeft() {
    GameData* data = GameData::instance();
    if (!data) return 0;
    // Read from the stored stamp, not from what a menu view last saw: a match played straight
    // after a start (a resumed match) must not count balls during a wait.
    return float(waitLeft(data->UserData.goalGiftTimeStart, kWaitSeconds).value_or(0));
}

void GoalChest::addScoredBall() {
    if (goalTimeLeft() > 0) return;
    const int hit = HittedPlayerBall();
    if (hit < NeedBallsToChest()) setHittedPlayerBall(hit + 1);
}

bool GoalChest::ready() { return goalTimeLeft() <= 0 && HittedPlayerBall() >= NeedBallsToChest(); }

StandingChestState GoalChest::state() {
    StandingChestState s;
    const float left = goalTimeLeft();
    s.secondsLeft = int(left);
    s.need = NeedBallsToChest();
    s.counting = left <= 0;
    if (!s.counting) {
        s.timerText = chestTimeText(s.secondsLeft);
        return s;
    }
    s.hit = HittedPlayerBall();
    s.ready = s.hit >= s.need;
    s.timerText = s.ready ? FreeChest::kOpenText : progressText(s.hit, s.need);
    return s;
}

std::optional<ChestOpening> GoalChest::open() {
    if (!ready()) return std::nullopt;
    std::optional<ChestOpening> opening =
        ChestOpenings::beginOpening(ChestSource::goalChest(), [] {
            IncrementNeedBallsToChest();
            setHittedPlayerBall(0);
            const int collected = CollectedGoalChests();
            const int opened = collected < INT_MAX ? collected + 1 : INT_MAX;
            SaveController::save(keys::kCollected, opened);
            GameData& data = *GameData::instance();
            if (opened >= kChestsWithoutWait)
                data.UserData.goalGiftTimeStart = formatGeneral(Clock::now());
            data.UserData.giftGoals = 0;
            saveProfile(data);
        });
    if (opening) {
        FBManager::SendEvent("GoalChestOpen");
        FBManager::SendEvent("goal_chest_open");
    }
    return opening;
}

} // namespace swish
