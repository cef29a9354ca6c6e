#pragma once
// The links through which the match and the leagues reach the inventory. Depends on the
// platform's link only.
#include "platform/core/link.hpp"

namespace swish {

struct ItemLinks {
    // Not provided yet: the inventory is not built.
    //
    // The summed characteristic of the equipped gear, by characteristic type number (Precision
    // 0, Accuracy 1, RangedAcc 2, Deviation 3, Speed 4).
    Link<float(int type)> characteristicTotal{"characteristicTotal", kNotProvidedYet,
                                              "GameManager, LeaguesController", 0.0f};
};

// The one set of item links of the running game.
ItemLinks& itemLinks();

} // namespace swish
