/*
 * Keeps timers by name and, through one engine hook, updates each of them once a frame; end
 * actions run inside that update and may call back into the table.
 */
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
    // The snapshot shares ownership, so a timer erased by an earlier end action stays alive and
    // still gets this update; one added meanwhile waits for the next frame.
    for (const auto& timer : snapshot) timer->update();
}

void TimerManager::install(Engine& engine) { engine.addUpdateHook([] { updateAll(); }); }

} // namespace swish
