#pragma once
// A plain row of the authored division table (content/divisions.json). Depends on the
// platform's colour only.
#include "platform/ui/color.hpp"

#include <array>
#include <string>

namespace swish {

// One of the weekly divisions, from the lowest (id 0) to the highest. `bonus` is the extra
// share of cards every chest opened while in it gives (0.1 = +10 %).
struct DivisionRecord {
    std::string title;
    std::string badge; // sprite name
    float bonus = 0;
    std::array<Color, 2> gradient{}; // top, bottom of its header and list row
};

} // namespace swish
