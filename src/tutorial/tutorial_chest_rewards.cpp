#include "tutorial/tutorial_chest_rewards.hpp"

#include <array>

namespace swish {

namespace {

struct TaughtReward {
    const char* step;
    const char* item;
    int cards;
};

constexpr std::array<TaughtReward, 2> kTaughtRewards = {{
    {"EquipmentClick", "Shirt_1", 4},
    {"EquipmentClick2", "Shorts_1", 2},
}};

} // namespace

std::optional<StoredReward> tutorialChestReward(const std::string& stepId) {
    for (const TaughtReward& taught : kTaughtRewards)
        if (stepId == taught.step) return StoredReward{taught.item, taught.cards};
    return std::nullopt;
}

} // namespace swish
