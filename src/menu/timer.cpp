#include "menu/timer.hpp"

#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/text/date_format.hpp"
#include "profile/save_controller.hpp"

namespace swish {

Timer::Timer(std::string nameIn, int durationIn, std::function<void()> actionEndIn,
             std::optional<DateTime> startDate)
    : name(std::move(nameIn)), duration(durationIn), actionEnd(std::move(actionEndIn)) {
    init(false, startDate);
}

void Timer::init(bool set, std::optional<DateTime> startDate) {
    const std::string stored = PlayerPrefs::GetString(storageKey(), "");
    enable = true;
    if (set) {
        start = startDate.value_or(Clock::now());
        SaveController::save(storageKey(), formatGeneral(start));
        timer = TimeSpan::fromMs(start.addSeconds(duration).ms - Clock::now().ms);
        return;
    }
    if (stored.empty()) {
        enable = false;
        return;
    }
    const std::optional<DateTime> read = parseGeneral(stored);
    if (!read) {
        // A damaged start cannot be trusted either way; the owner restarts the timer as it does
        // for a first run, and the stored text stays until then.
        Log::warn("timer {}: stored start \"{}\" is not a date; the timer waits for a restart",
                  name, stored);
        enable = false;
        return;
    }
    start = *read;
}

bool Timer::update() {
    if (!enable) return false;
    timer = TimeSpan::fromMs(end().ms - Clock::now().ms);
    if (timer.ms >= 1000) return false;
    enable = false;
    // A copy: the end action may replace this very timer (and so its action).
    if (auto action = actionEnd) action();
    return true;
}

void Timer::startAfter(DateTime handledEnd) {
    if (duration <= 0 || end() > handledEnd) return;
    const std::int64_t length = std::int64_t(duration) * 1000;
    const std::int64_t lengths = (handledEnd.ms - end().ms) / length + 1;
    start = DateTime{start.ms + lengths * length};
    SaveController::save(storageKey(), formatGeneral(start));
    timer = TimeSpan::fromMs(end().ms - Clock::now().ms);
}

} // namespace swish
