#pragma once
// Plain rows of the authored item table (content/items.json). Depends on nothing of the game.
#include <string>
#include <vector>

namespace swish {

// One characteristic range of an item: `type` 0 precision, 1 accuracy, 2 ranged accuracy,
// 3 deviation, 4 speed; the value runs from minValue at the start level to maxValue at the top.
struct ItemChRecord {
    int type = 0;
    int minValue = 0;
    int maxValue = 0;
};

// The authored record of one item. `type`: 0 ball, 1 shirt, 2 shorts, 3 sneakers, 4 hat,
// 5 accessory, 6 water, 7 character, 8 currency. `rarity`: 0 common, 1 rare, 2 epic.
struct ItemRecord {
    static constexpr int BallType = 0;
    static constexpr int WaterType = 6;

    std::string id;
    int type = 0;
    int rarity = 0;
    std::string icon;     // sprite name
    std::string material; // material name
    std::string texture;  // texture name
    std::string title;
    std::string desc;
    int startLevel = 1;
    int league = 1;
    int startCards = 0;
    bool startEquiped = false;
    bool comingSoon = false;
    std::vector<ItemChRecord> chs;
};

} // namespace swish
