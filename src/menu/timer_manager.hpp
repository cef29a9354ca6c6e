#pragma once
#include "menu/timer.hpp"

#include <map>
#include <memory>
#include <string>

namespace swish {

class Engine;

// The shared table of named timers, updated once per frame. Timers are held by shared pointer
// so an end action may replace or remove its own timer (or register others) safely.
class TimerManager {
public:
    static inline std::map<std::string, std::shared_ptr<Timer>> timers;

    // Makes a timer (which picks up its stored start) and registers it; a later registration
    // under the same name replaces the earlier one.
    static std::shared_ptr<Timer> add(std::string name, int duration,
                                      std::function<void()> actionEnd,
                                      std::optional<DateTime> startDate = std::nullopt);
    static void add(std::shared_ptr<Timer> timer);
    // nullptr when no timer of that name is registered.
    static std::shared_ptr<Timer> find(const std::string& name);
    static void remove(const std::string& name);

    // One update of every registered timer (what the frame hook calls).
    static void updateAll();
    // Hooks updateAll into the engine's frame; once per engine.
    static void install(Engine& engine);
    // An empty table, as at program start (tests).
    static void clear() { timers.clear(); }
};

} // namespace swish
