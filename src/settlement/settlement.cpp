#include "settlement/settlement.hpp"

#include "chests/chest_schedule.hpp"
#include "chests/chest_slots.hpp"
#include "economy/currency.hpp"
#include "leagues/leagues_controller.hpp"
#include "platform/storage/player_prefs.hpp"
#include "services/fb_manager.hpp"

#include <algorithm>

namespace swish {
namespace {

using Counts = GameData::UserDataModel;

void send(Settlement& s, const std::string& event) {
    FBManager::SendEvent(event);
    s.events.push_back(event);
}

void sendWinEvents(Settlement& s, const std::string& level) {
    send(s, "game_complete");
    send(s, "level_complete_" + level);
    send(s, "level_end_" + level);
    send(s, "game_end");
}

void raiseWinings(Settlement& s, GameData& d) {
    Counts::changeCount(d.UserData.Winings, 1);
    s.winingsAdded = 1;
    if (d.UserData.Winings == 3 && d.RateWindowCohort == "FirstCohort") d.ShowRatePanel = true;
}

void countPlayed(Settlement& s, GameData& d, int score) {
    Counts::changeCount(d.UserData.Played, 1);
    s.playedAdded = 1;
    d.UserData.RaceRecord = std::max(d.UserData.RaceRecord, score);
}

void payWin(Settlement& s) {
    Currencies::addCash(s.prize, "Win");
    s.paid = s.prize;
}

// A career match counts played either way; a loss pays nothing but says so to analytics.
void payCareer(Settlement& s, GameData& d, const FinishedMatch& m, const GameData::Scenes& room) {
    const std::string level = std::to_string(m.room);
    if (!s.win) {
        send(s, "game_fail");
        send(s, "level_end_" + level);
        send(s, "game_end");
    } else {
        payWin(s);
        sendWinEvents(s, level);
        Counts::changeCount(d.UserData.Points, room.ScenePointsPrize);
        s.pointsAdded = room.ScenePointsPrize;
        raiseWinings(s, d);
    }
    countPlayed(s, d, m.playerScore);
}

// A one-to-one match counts only when won.
void payRace(Settlement& s, GameData& d, const FinishedMatch& m) {
    if (!s.win) return;
    payWin(s);
    sendWinEvents(s, std::to_string(m.room));
    raiseWinings(s, d);
    countPlayed(s, d, m.playerScore);
}

void settleTrophies(Settlement& s, GameData& d, const FinishedMatch& m,
                    const GameData::Scenes& room) {
    auto& trophies = d.UserData.Trophies;
    const std::size_t slot = std::size_t(m.room);
    if (trophies.size() <= slot) trophies.resize(slot + 1, 0);
    s.trophiesBefore = d.TrophiesAll();
    if (!s.win) {
        s.trophies = loseTrophies(trophies[slot], room.trophyLose);
        trophies[slot] = s.trophies.trophies;
        FBManager::LogCareerFailEvent(m.room + 1, d.UserData.UserBall, m.playerScore);
        return;
    }
    s.trophies = winTrophies(trophies[slot], room.trophyWin, room.trophyMax);
    trophies[slot] = s.trophies.trophies;
    if (d.TrophiesAll() > d.UserData.TrophiesMax) d.UserData.TrophiesMax = d.TrophiesAll();
    FBManager::LogCareerCompleteEvent(m.room + 1, d.UserData.UserBall, m.playerScore, s.chestIndex);
    s.gemsAfterWin = true;
}

} // namespace

bool isWin(int playerScore, int rivalScore) {
    return playerScore >= rivalScore;
}

TrophyChange winTrophies(int t, int trophyWin, int trophyMax) {
    long long gain = trophyWin;
    // Capped at the room's ceiling; a count already above it (raised by an unlock video) stays
    // where it is rather than moving further away.
    if ((long long)t + trophyWin > trophyMax) gain = std::max(0LL, (long long)trophyMax - t);
    const int after = Counts::added(t, gain);
    return {after, after - t};
}

TrophyChange loseTrophies(int t, int trophyLose) {
    // The floor is 0: a shortfall is not shown as lost.
    const int after = Counts::added(t, -(long long)trophyLose);
    return {after, std::max(0, t - after)};
}

Settlement settleMatch(const FinishedMatch& m, GameData& d) {
    Settlement s;
    if (m.room < 0 || m.room >= int(d.ScenesList.size())) return s;
    const GameData::Scenes& room = d.ScenesList[std::size_t(m.room)];
    s.win = isWin(m.playerScore, m.rivalScore);
    s.prize = 2 * room.entryFee;
    s.league = m.room + 1;

    // One commit: the saved match's removal, the prize, the counters, the chest and the
    // trophies reach the disk together or not at all.
    PrefsBatch batch;
    PlayerPrefs::DeleteKey("GAME_OFFLINE_TIME"); // the match can no longer be resumed
    if (LeaguesController* leagues = LeaguesController::instance())
        leagues->setWinrate(s.win, s.league);
    s.slotFree = ChestSlots::isCanSetGift();
    switch (m.mode) {
    case GameData::GameModes::Career:
        payCareer(s, d, m, room);
        break;
    case GameData::GameModes::Race:
        payRace(s, d, m);
        break;
    case GameData::GameModes::Offline:
        break;
    }
    s.chestIndex = giveChestForWin(s.win && s.slotFree, s.league).giftRarity;
    s.events.push_back("chest_gain"); // sent by the chest schedule on every ask
    settleTrophies(s, d, m, room);
    d.SaveUserData();
    s.saved = batch.commit();
    return s;
}

} // namespace swish
