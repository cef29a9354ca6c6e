#pragma once
#include <string>
#include <vector>

namespace swish {

// Reward ids of a battle-pass level: below 20 a chest of that dialog id, then gems and coins.
inline constexpr int kBattlePassChestIdLimit = 20;
inline constexpr int kBattlePassGemsReward = 21;
inline constexpr int kBattlePassCoinsReward = 22;

struct BattlePassReward {
    int rewardId = 0;
    int count = 0;
};

// The values are stored and authored; they never change.
enum class MissionType {
    FinishGame = 0,
    PlayerLevel = 1,
    DestroyEmeny = 2,
    CollectCoins = 3,
    CollectGems = 4,
    DestroyBoss = 5,
    Box = 6,
    DestroyDrone = 7,
    DriveDistance = 8,
    PlayCar = 9,
    ScoreBall = 10,
};

// An authored mission; the battle pass uses one as the counter of its points.
struct Mission {
    int id = 0;
    std::string title;
    std::string desc;
    std::string sprite;
    int count = 0; // target
    int rewardCount = 0;
    MissionType type = MissionType::ScoreBall;
    std::string rewardSprite;
};

// battle_pass.json: one free and one pro reward per level (index = level) and the mission.
struct BattlePassTable {
    std::vector<BattlePassReward> rewardsFree;
    std::vector<BattlePassReward> rewardsPaid;
    Mission mission;
};

} // namespace swish
