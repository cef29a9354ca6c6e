#pragma once
#include <string>

namespace swish {

// A chest's countdown: "3h 25m", "3h " (no minutes), "25m 10s", "25m " (no seconds), "10s"; the
// empty text for nothing left. A day or more keeps its days: "1d 5h 30m". Seconds show only
// under an hour. The text counts the whole seconds left, the fraction dropped (59.5 s reads
// "59s", never "1m "); a negative span reads as nothing left.
std::string chestTimeText(double seconds);

} // namespace swish
