#pragma once
#include <string>
#include <vector>

namespace swish {

// One chest slot of the profile. Kept here because the profile stores it; the chest rules own
// its meaning. `state`: 0 empty, 1 closed, 2 opening, 3 opened, 4 preview (never stored).
struct GiftData {
    static constexpr int kEmpty = 0, kClosed = 1, kOpening = 2, kOpened = 3, kPreview = 4;
    static constexpr int kRarityCount = 8; // the chest rarities 0..7

    int rarity = 0;
    int league = 0;
    int state = 0;

    template <class V> void fields(V& v) {
        v("rarity", rarity);
        v("league", league);
        v("state", state);
    }
    bool operator==(const GiftData&) const = default;
};

// The profile always holds four slots: a new one a ready classic chest of league 1 in slot 0
// and three empty slots (the rarity and league of an empty slot mean nothing).
inline constexpr int kGiftSlotCount = 4;
inline std::vector<GiftData> newGiftSlots() {
    return {{0, 1, GiftData::kOpened}, {1, 2, GiftData::kEmpty}, {2, 3, GiftData::kEmpty},
            {3, 4, GiftData::kEmpty}};
}

// Brings stored slots back to what the chest rules can show: four of them (a new profile's when
// none is stored, empty ones added to a short list), a chest rarity of 0..7, a league of at
// least 1 and a stored state of 0..3 (a preview or unknown state keeps its chest, closed). Names
// each repair with the value found.
inline std::vector<std::string> repairGiftSlots(std::vector<GiftData>& gifts) {
    std::vector<std::string> repaired;
    if (gifts.empty()) {
        gifts = newGiftSlots();
        return repaired;
    }
    if (gifts.size() < std::size_t(kGiftSlotCount)) {
        repaired.push_back("gifts (" + std::to_string(gifts.size()) + " slots)");
        gifts.resize(std::size_t(kGiftSlotCount), GiftData{0, 1, GiftData::kEmpty});
    }
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        GiftData& g = gifts[i];
        const std::string at = "gifts[" + std::to_string(i) + "].";
        if (g.state < GiftData::kEmpty || g.state > GiftData::kOpened) {
            repaired.push_back(at + "state " + std::to_string(g.state));
            g.state = GiftData::kClosed;
        }
        if (g.state == GiftData::kEmpty) continue;
        if (g.rarity < 0 || g.rarity >= GiftData::kRarityCount) {
            repaired.push_back(at + "rarity " + std::to_string(g.rarity));
            g.rarity = 0;
        }
        if (g.league < 1) {
            repaired.push_back(at + "league " + std::to_string(g.league));
            g.league = 1;
        }
    }
    return repaired;
}

} // namespace swish
