#pragma once
#include "menu/tools.hpp"
#include "platform/core/date_time.hpp"

#include <functional>
#include <optional>
#include <string>

namespace swish {

// A named wall-clock timer. Its start is stored under name + "Timer" as general date-time text,
// so the timer goes on across app restarts; when less than a second is left it stops and runs
// its end action once.
class Timer {
public:
    std::string name;
    int duration = 0; // seconds
    std::function<void()> actionEnd; // may be empty
    DateTime start{};
    TimeSpan timer{}; // time left, recomputed at every update
    bool enable = false;

    // Sets the fields, then init(false, startDate): a stored start is picked up, else the timer
    // stays stopped until its owner calls init(true).
    Timer(std::string nameIn, int durationIn, std::function<void()> actionEndIn,
          std::optional<DateTime> startDate = std::nullopt);

    // With `set`, (re)starts now or at `startDate` and stores the start; without, resumes from
    // the stored start, or stops when none is stored (or the stored text cannot be read).
    void init(bool set, std::optional<DateTime> startDate = std::nullopt);
    // Recomputes the time left; below one second the timer stops and runs its end action.
    // True when it ended at this update.
    bool update();
    // The moment it runs out.
    DateTime end() const { return start.addSeconds(duration); }
    // A start whose end is not after `handledEnd` moves on by whole lengths until it is, and is
    // stored: an end already handled is not handled again.
    void startAfter(DateTime handledEnd);
    // Lets the timer run out at its next update (running its end action then).
    void stop() { duration = 0; }

    std::string storageKey() const { return name + "Timer"; }
    static std::string storageKey(const std::string& name) { return name + "Timer"; }
};

} // namespace swish
