#include "chests/chest_bonus.hpp"

#include "chests/reward_roll.hpp"
#include "records/cohort_rules.hpp"

#include <algorithm>
#include <climits>

namespace swish {

namespace {

constexpr const char* kGems = "Gems";

int capped(long long value) { return int(std::clamp<long long>(value, 0, INT_MAX)); }

} // namespace

int withDivisionBonus(int amount, int percent) {
    if (amount <= 0) return amount;
    const long long extra = (long long)amount * std::max(percent, 0) / 100;
    return capped((long long)amount + extra);
}

int bonusCardAmount(int amount) {
    if (amount <= 0) return 0;
    const long long threeHalves = (long long)amount * 3;
    long long whole = threeHalves / 2;
    if (threeHalves % 2 != 0 && whole % 2 != 0) ++whole; // x.5 goes to the even neighbour
    return capped(whole);
}

std::optional<int> bonusCardIndex(const std::vector<StoredReward>& rewards, int chestRewardGroup,
                                  RollRandom& random) {
    std::vector<int> offerable;
    for (std::size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i].id != kGems && rewards[i].amount > 0) offerable.push_back(int(i));
    if (offerable.empty()) return std::nullopt;
    // Cohort 2 always gets the offer; only cohort 1 draws for it.
    const int draw = chestRewardGroup == 1 ? random.range(0, kChestBonusDrawEnd) : 0;
    if (!chestBonusOffered(chestRewardGroup, draw)) return std::nullopt;
    return offerable[std::size_t(random.range(0, int(offerable.size())))];
}

} // namespace swish
