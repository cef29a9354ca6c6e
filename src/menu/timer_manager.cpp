#include "menu/timer_manager.hpp"

#include "platform/core/engine.hpp"

#include <vector>

namespace swish {

std::shared_ptr<Timer> TimerManager::add(std::string name, int duration,
                                         std::function<void()> actionEnd,
                                         std::optional<DateTime> startDate) {
    auto timer =
        std::make_shared<Timer>(std::move(name), duration, std::move(actionEnd), startDate);
    add(timer);
    return timer;
}

void TimerManager::add(std::shared_ptr<Timer> timer) {
    if (!timer) return;
    const std::string name = timer->name;
    timers[name] = std::move(timer);
}

std::shared_ptr<Timer> TimerManager::find(const std::string& name) {
    auto it = timers.find(name);
    return it == timers.end() ? nullptr : it->second;
}

void TimerManager::remove(const std::string& name) { timers.erase(name); }

void TimerManager::updateAll() {
    // End actions may add, replace or remove timers: walk a snapshot.
    std::vector<std::shared_ptr<Timer>> snapshot;
    snapshot.reserve(timers.size());
    for (const auto& [name, timer] : timers) snapshot.push_back(timer);
    for (const auto& timer : snapshot) {
        const DateTime handledEnd = timer->end();
        if (!timer->update()) continue;
        // The end is due in the last second before its boundary, so an end action that starts
        // its timer again from the calendar's reading of this moment lands on the very boundary
        // it handled, and would end again at every frame of that second: such a restart counts
        // from the next boundary. The action may have replaced the timer under its name.
        if (auto again = find(timer->name); again && again->enable) again->startAfter(handledEnd);
    }
}

void TimerManager::install(Engine& engine) { engine.addUpdateHook([] { updateAll(); }); }

} // namespace swish
