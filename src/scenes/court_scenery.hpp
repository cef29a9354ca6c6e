#pragma once
#include "content/court_looks.hpp"

#include <string_view>

namespace swish {

class GameObject;

// The look of the court scene `court`: its row of court_looks.json, else the plain look, with a
// warning the first time each court is met without one.
CourtLook courtLookFor(std::string_view court);
// Warns again for every court, as in a new process.
void forgetReportedCourtLooks();

// Surrounds the court on `floor` with its look: the ground, the wall behind the hoop, the
// scenery beyond and a sun or moon. Only drawn: nothing here is physical.
void addCourtScenery(GameObject& floor, const CourtLook& look);

} // namespace swish
