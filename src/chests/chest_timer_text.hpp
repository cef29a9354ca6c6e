#pragma once
#include <string>

namespace swish {

// A chest's countdown: "3h 25m", "3h " (no minutes), "25m 10s", "25m " (no seconds), "10s"; the
// empty text for nothing left. A day or more keeps its days: "1d 5h 30m". Seconds show only
// under an hour; a negative span reads as nothing left.
std::string chestTimeText(long long seconds);

} // namespace swish
