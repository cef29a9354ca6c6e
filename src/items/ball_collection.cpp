#include "items/ball_collection.hpp"

#include "economy/currency.hpp"
#include "items/items_controller.hpp"
#include "platform/core/clock.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/text/date_format.hpp"
#include "profile/game_data.hpp"
#include "profile/save_controller.hpp"
#include "services/fb_manager.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace swish {
namespace {

GameData* data() { return GameData::instance(); }

std::string ballItemId(int id) { return "Ball_" + std::to_string(id); }

const Item* ballItem(int id) {
    const Item* item = ItemsController::items().find(ballItemId(id));
    return item && item->type() == ItemType::Ball ? item : nullptr;
}

// The legacy number of a "Ball_<n>" item; -1 for any other id.
int legacyIdOf(const std::string& itemId) {
    constexpr std::string_view prefix = "Ball_";
    if (itemId.compare(0, prefix.size(), prefix) != 0) return -1;
    int id = -1;
    const char* first = itemId.data() + prefix.size();
    const char* last = itemId.data() + itemId.size();
    const auto [end, error] = std::from_chars(first, last, id);
    return error == std::errc() && end == last && first != last ? id : -1;
}

void sendBallSelect(int id) { FBManager::SendEvent("BallSelect", {{"BallId", id}}); }

// `OpenBalls` lists each ball bought or unlocked here once.
void addToOpenBalls(int id) {
    GameData* d = data();
    if (!d || BallCollection::listHolds(d->UserData.OpenBalls, id)) return;
    d->UserData.OpenBalls += (d->UserData.OpenBalls.empty() ? "" : ",") + std::to_string(id);
}

// The ball becomes the player's (its card, put on, chosen), the lists and the profile as one
// commit; "BallSelect" when that changed the choice.
void takeBall(int id) {
    const int before = BallCollection::chosenBall();
    {
        PrefsBatch batch;
        addToOpenBalls(id);
        ItemsController::grantBall(id);
        if (GameData* d = data()) {
            d->UserData.UserBall = id;
            d->SaveUserData();
        }
        batch.commit();
    }
    if (before != id) sendBallSelect(id);
}

// The stored end of the video wait: a missing or unreadable time is no wait, and one further
// ahead than a window (a clock set back, a hand-edited store) waits one window from now.
DateTime storedWaitEnd() {
    const DateTime now = Clock::now();
    const auto stored = parseGeneral(PlayerPrefs::GetString(BallCollection::kWaitingTimeKey, ""));
    if (!stored) return now;
    if (stored->secondsSince(now) <= BallCollection::kWindowSeconds) return *stored;
    const DateTime capped = now.addSeconds(BallCollection::kWindowSeconds);
    SaveController::save(BallCollection::kWaitingTimeKey, formatGeneral(capped));
    return capped;
}

} // namespace

const std::vector<BallRecord>& BallCollection::table() {
    static const std::vector<BallRecord> none;
    GameData* d = data();
    return d ? d->Balls : none;
}

const BallRecord* BallCollection::ball(int id) {
    const auto& balls = table();
    if (id < 0 || id >= int(balls.size())) return nullptr;
    return &balls[std::size_t(id)];
}

bool BallCollection::owns(int id) { return ball(id) && ItemsController::ownsBall(id); }

std::vector<int> BallCollection::ownedBalls() {
    std::vector<int> owned;
    for (int id = 0; id < int(table().size()); ++id)
        if (owns(id)) owned.push_back(id);
    return owned;
}

int BallCollection::chosenBall() {
    if (const Item* worn = ItemsController::items().equipped(ItemType::Ball)) {
        const int id = legacyIdOf(worn->id());
        if (ball(id)) return id;
    }
    GameData* d = data();
    return d ? d->UserData.UserBall : 0;
}

bool BallCollection::choose(int id) {
    const Item* item = ballItem(id);
    if (!item || !owns(id)) return false;
    const bool changed = chosenBall() != id;
    {
        PrefsBatch batch;
        if (!item->equiped()) ItemsController::equipItem(*item);
        if (GameData* d = data(); d && d->UserData.UserBall != id) {
            d->UserData.UserBall = id;
            d->SaveUserData();
        }
        batch.commit();
    }
    if (changed) sendBallSelect(id);
    return true;
}

void BallCollection::syncChosenBall() {
    GameData* d = data();
    if (!d) return;
    const int chosen = chosenBall();
    if (d->UserData.UserBall == chosen) return;
    d->UserData.UserBall = chosen;
    d->SaveUserData();
}

bool BallCollection::canAfford(int id) {
    const BallRecord* b = ball(id);
    return b && Currencies::amount(Balance::Cash) >= b->Price;
}

BallPurchase BallCollection::buy(int id) {
    const BallRecord* b = ball(id);
    // Without its item the ball could be paid for and never played.
    if (!b || isVideoBall(*b) || !ballItem(id)) return BallPurchase::NotForSale;
    if (owns(id)) return BallPurchase::AlreadyOwned;
    if (!canAfford(id)) return BallPurchase::TooFewCoins;
    FBManager::LogBallBoughtEvent(id);
    {
        PrefsBatch batch;
        if (b->Price > 0 && !Currencies::spendCash(b->Price, "BuyBall"))
            return BallPurchase::TooFewCoins;
        takeBall(id);
        batch.commit();
    }
    FBManager::SendEvent("ball_bought");
    FBManager::SendEvent("ball_bought_" + std::to_string(id));
    return BallPurchase::Bought;
}

bool BallCollection::videosOpen() {
    GameData* d = data();
    return d && d->isCanShowBallsReward;
}

void BallCollection::checkVideoWindow() {
    GameData* d = data();
    if (!d) return;
    d->isCanShowBallsReward = storedWaitEnd().secondsSince(Clock::now()) <= 0;
    if (d->isCanShowBallsReward && d->UserData.DailyWatchesCounter >= kVideosPerWindow) {
        d->UserData.DailyWatchesCounter = 0;
        d->SaveUserData();
    }
}

void BallCollection::openVideoWindow() {
    SaveController::save(kWaitingTimeKey, formatGeneral(Clock::now()));
    checkVideoWindow();
}

void BallCollection::closeVideoWindow() {
    SaveController::save(kWaitingTimeKey, formatGeneral(Clock::now().addSeconds(kWindowSeconds)));
    if (GameData* d = data()) d->isCanShowBallsReward = false;
}

void BallCollection::onScreenOpened() {
    if (PlayerPrefs::GetString(kWaitingTimeKey, "").empty()) openVideoWindow();
    else checkVideoWindow();
}

int BallCollection::videosWatched(int id) {
    GameData* d = data();
    if (!d || id < 0 || id >= int(d->UserData.RewardedWatches.size())) return 0;
    return d->UserData.RewardedWatches[std::size_t(id)];
}

int BallCollection::videosLeft(int id) {
    const BallRecord* b = ball(id);
    if (!b || !isVideoBall(*b)) return 0;
    return std::max(0, b->Rewards - videosWatched(id));
}

bool BallCollection::rewardVideo(int id) {
    GameData* d = data();
    const BallRecord* b = ball(id);
    if (!d || !b || !isVideoBall(*b) || !ballItem(id) || owns(id)) return false;
    auto& watches = d->UserData.RewardedWatches;
    if (watches.size() <= std::size_t(id)) watches.resize(std::size_t(id) + 1, 0);
    GameData::UserDataModel::changeCount(watches[std::size_t(id)], 1);
    GameData::UserDataModel::changeCount(d->UserData.DailyWatchesCounter, 1);
    if (d->UserData.DailyWatchesCounter >= kVideosPerWindow) closeVideoWindow();
    const bool complete = watches[std::size_t(id)] >= b->Rewards;
    if (complete) takeBall(id);
    else d->SaveUserData();
    return complete;
}

bool BallCollection::listHolds(const std::string& ids, int id) {
    std::stringstream in(ids);
    const std::string wanted = std::to_string(id);
    for (std::string element; std::getline(in, element, ',');)
        if (element == wanted) return true;
    return false;
}

} // namespace swish
