#pragma once

namespace swish {

// One chest slot of the profile. Kept here because the profile stores it; the chest screens own
// its meaning. `state`: 0 empty, 1 closed, 2 opening, 3 opened, 4 preview (never stored).
struct GiftData {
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

} // namespace swish
