#pragma once
#include "platform/core/date_time.hpp"

namespace swish {

// The UTC wall clock. By default it reads the system clock; tests and --clock pin it to a start
// instant, after which it advances with the engine's real time, so timers still run.
class Clock {
public:
    static DateTime now();
    static void set(DateTime utc);  // pin: now() = utc + real time elapsed since this call
    static void advance(double seconds);
    static void useSystemClock();
    static bool pinned();
};

} // namespace swish
