#include "battlepass/battle_pass.hpp"

#include "battlepass/battle_pass_keys.hpp"
#include "chests/chest_slots.hpp"
#include "content/battle_pass_content.hpp"
#include "economy/currency.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/save_controller.hpp"
#include "services/fb_manager.hpp"
#include "sound/audio_manager.hpp"

#include <algorithm>

namespace swish {
namespace keys = battle_pass_keys;
namespace {

int missionId() { return battlePassTable().mission.id; }

void store(const PassProgress& p) {
    PrefsBatch batch; // the level and its points move together
    SaveController::save(keys::level, p.level);
    SaveController::save(keys::missionCount(missionId()), p.points);
    SaveController::save(keys::maxValue, p.maxValue);
    batch.commit();
}

const std::vector<BattlePassReward>& track(PassTrack t) {
    const BattlePassTable& table = battlePassTable();
    return t == PassTrack::Pro ? table.rewardsPaid : table.rewardsFree;
}

const char* source(PassTrack t) { return t == PassTrack::Pro ? "BattlePassPro" : "BattlePass"; }

} // namespace

int BattlePass::level() {
    return std::clamp(PlayerPrefs::GetInt(keys::level, 0), 0, kBattlePassMaxLevel);
}

int BattlePass::progress() {
    return std::max(0, PlayerPrefs::GetInt(keys::missionCount(missionId()), 0));
}

int BattlePass::missionMaxValue() {
    const int stored = PlayerPrefs::GetInt(keys::maxValue, 0);
    return stored > 0 ? stored : pointsToLeave(level());
}

int BattlePass::seasonNumber() { return std::max(1, PlayerPrefs::GetInt(keys::season, 1)); }

bool BattlePass::proOwned() { return PlayerPrefs::GetInt(keys::proOwned, 0) == 1; }

void BattlePass::stepMission(int points) {
    const PassProgress before = passProgress();
    if (before.level >= kBattlePassMaxLevel || points <= 0) return;
    store(addPoints(before, points));
}

void BattlePass::beginRun(DateTime now) {
    if (PlayerPrefs::GetInt(keys::maxValue, 0) <= 0)
        SaveController::save(keys::maxValue, pointsToLeave(level()));
    const int season = std::max(seasonNumber(), seasonAt(now).number);
    if (season != PlayerPrefs::GetInt(keys::season, 1)) SaveController::save(keys::season, season);
}

SeasonAt BattlePass::endSeason(DateTime endedAt, DateTime now) {
    // The end is due up to a second before its boundary; the next season starts at the
    // boundary, not at the calendar's reading of this moment (still the season that ended).
    SeasonAt next = seasonAt(std::max(endedAt, now));
    next.number = std::max(next.number, seasonNumber());
    PrefsBatch batch;
    SaveController::save(keys::proOwned, 0);
    SaveController::save(keys::season, next.number);
    SaveController::save(keys::level, 0);
    SaveController::save(keys::missionCount(missionId()), 0);
    SaveController::save(keys::maxValue, pointsToLeave(0));
    batch.commit();
    return next;
}

void BattlePass::buyBattlePass() { SaveController::save(keys::proOwned, 1); }

const BattlePassReward* BattlePass::reward(PassTrack t, int lvl) {
    const auto& rewards = track(t);
    return lvl >= 0 && lvl < int(rewards.size()) ? &rewards[std::size_t(lvl)] : nullptr;
}

int BattlePass::claimedSeason(PassTrack t, int lvl) {
    return PlayerPrefs::GetInt(keys::claimedSeason(t == PassTrack::Pro, lvl), 0);
}

bool BattlePass::claimedThisSeason(PassTrack t, int lvl) {
    return claimedSeason(t, lvl) == seasonNumber();
}

bool BattlePass::canClaim(PassTrack t, int lvl) {
    return reward(t, lvl) && !claimedThisSeason(t, lvl) && lvl <= level() &&
           (t == PassTrack::Free || proOwned());
}

std::optional<int> BattlePass::firstWaitingLevel() {
    for (int l = 0; l <= level(); ++l)
        if (canClaim(PassTrack::Free, l) || canClaim(PassTrack::Pro, l)) return l;
    return std::nullopt;
}

ClaimResult BattlePass::claim(PassTrack t, int lvl) {
    if (!canClaim(t, lvl)) return ClaimResult::NotClaimable;
    const BattlePassReward r = *reward(t, lvl);
    // The reward and the claim reach the disk in one commit: a game closed in between gives
    // neither, and nothing twice.
    PrefsBatch batch;
    ClaimResult given = ClaimResult::NotClaimable;
    if (r.rewardId < kBattlePassChestIdLimit) {
        if (ChestSlots::addAndOpenImmediately(r.rewardId)) given = ClaimResult::Chest;
    } else if (r.rewardId == kBattlePassGemsReward) {
        if (Currencies::addGems(r.count, source(t))) given = ClaimResult::Gems;
    } else if (r.rewardId == kBattlePassCoinsReward) {
        if (Currencies::addCash(r.count, source(t))) given = ClaimResult::Coins;
    }
    if (given == ClaimResult::NotClaimable) return given;
    SaveController::save(keys::claimedSeason(t == PassTrack::Pro, lvl), seasonNumber());
    batch.commit();
    if (given != ClaimResult::Chest)
        AudioManager::PlaySoundEffect(given == ClaimResult::Gems ? AudioManager::SoundEffects::BonusMoney
                                                       : AudioManager::SoundEffects::Money);
    FBManager::SendEvent("ProPassClaim", {{"Id", lvl}});
    return given;
}

} // namespace swish
