/*
 * Answers now() from the system clock or, once pinned, from a base instant plus the unscaled
 * engine time elapsed since the pin.
 */
#include "platform/core/clock.hpp"

#include "platform/core/time.hpp"

#include <chrono>

namespace swish {
namespace {
bool g_pinned = false;
DateTime g_base;
double g_realAtPin = 0;
} // namespace

DateTime Clock::now() {
    if (g_pinned) return g_base.addSeconds(Time::unscaledTime() - g_realAtPin);
    using namespace std::chrono;
    return {duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()};
}

void Clock::set(DateTime utc) {
    g_pinned = true;
    g_base = utc;
    g_realAtPin = Time::unscaledTime();
}

// Pins the clock if it was not pinned yet; otherwise re-bases it, keeping the time already
// elapsed.
void Clock::advance(double seconds) { set(now().addSeconds(seconds)); }
void Clock::useSystemClock() { g_pinned = false; }
bool Clock::pinned() { return g_pinned; }

} // namespace swish
