#pragma once
#include <cstdint>
#include <string>

namespace swish {

class GameObject;
struct ItemRecord;

// A length of time with millisecond resolution, split into the components the timer texts show.
// The components of a negative span are negative (as a clock difference reads).
struct TimeSpan {
    std::int64_t ms = 0;

    static TimeSpan fromSeconds(double s);
    static TimeSpan fromMs(std::int64_t m) { return TimeSpan{m}; }

    int days() const;    // whole days
    int hours() const;   // 0..23 (of a positive span)
    int minutes() const; // 0..59
    int seconds() const; // 0..59, the fraction dropped
    double totalSeconds() const { return double(ms) / 1000.0; }

    auto operator<=>(const TimeSpan&) const = default;
};

// The number and time texts used on every screen, and a few scene-tree chores.
struct Tools {
    // Thousands grouped, no decimals: 1234567 -> "1,234,567", -1500 -> "-1,500", 0 -> "0".
    static std::string getToString(int number);
    // Rounded to a whole number with halves away from zero (2.5 -> "3"), then grouped as above.
    // Anything that rounds to zero reads "0", never an empty text.
    static std::string getToString(double number);
    // "2d 5h ", "5h 30m", "30m 10s", "45s", "0s": days and minutes never together, seconds only
    // without days and hours. A span that has already run out reads as "0s".
    static std::string getTimeStr(TimeSpan t);

    // Shows the child of `t` at sibling position `id` and hides every other one; -1 hides all.
    static void enableGO(GameObject& t, int id);
    // Destroys every child of `parent` (at the end of the frame, as every destroy).
    static void removeChildsInParent(GameObject& parent);
    // Swaps the texture, icon and title of two items.
    static void changeTexturesInItem(ItemRecord& item1, ItemRecord& item2);
};

} // namespace swish
