#pragma once
// Plain rows of the authored room and ball tables (content/rooms.json, content/balls.json).
// Depends on nothing of the game.
#include <array>
#include <string>

namespace swish {

// How hard a room's rival is meant to be.
enum class Difficulty { Novice = 0, Professional = 1, Champion = 2, Star = 3, Superstar = 4 };

// One room and its court.
struct RoomRecord {
    int SceneId = 0;
    std::string SceneName;  // engine scene that plays the match
    std::string SceneImage; // sprite name
    std::string TitleImage; // sprite name
    std::string StageName;
    int ScenePointsPrize = 0;
    int SceneTime = 0;
    swish::Difficulty Difficulty = swish::Difficulty::Novice;
    std::string title;
    int league = 0;
    int trophyMax = 0;
    int trophyOpen = 0;
    int trophyMax2 = 0;
    int trophyOpen2 = 0;
    int trophyWin = 0;
    int trophyLose = 0;
    int entryFee = 0;
    std::array<float, 2> DeltaY{};
    std::array<float, 2> DeltaZ{};
};

// One entry of the legacy ball table; `id` equals the entry's position.
struct BallRecord {
    float Precision = 0;
    float Deviation = 0;
    float Accuracy = 0;
    float RangedAcc = 0;
    float Speed = 0;
    int Price = 0;
    std::string Image;   // sprite name
    std::string Texture; // texture name
    int id = 0;
    int league = 0;
    int rarity = 0;
    std::string title;
    int cards = 0;
    int Rewards = 0;
    int power = 0;
    int bounce = 0;
    int spin = 0;
    int accuracyOld = 0;
};

} // namespace swish
