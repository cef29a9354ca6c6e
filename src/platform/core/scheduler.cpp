#include "platform/core/scheduler.hpp"

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

#include <algorithm>
#include <exception>

namespace swish {
namespace {
std::int64_t g_fixedSteps = 0;
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine must not take the game down; it ends here and says why.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::error("routine stopped by an unknown exception");
    }
}

WaitAwaiter nextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frame;
    w.counter = Time::frameCount();
    return {std::move(w)};
}

WaitAwaiter nextFixedStep() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::FixedStep;
    w.counter = g_fixedSteps;
    return {std::move(w)};
}

WaitAwaiter seconds(double s) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledSeconds;
    w.deadline = Time::time() + s;
    return {std::move(w)};
}

WaitAwaiter realSeconds(double s) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.deadline = Time::unscaledTime() + s;
    return {std::move(w)};
}

WaitAwaiter until(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineId RoutineScheduler::start(Component* owner, Routine routine) {
    auto h = routine.release();
    if (!h) return 0;
    const RoutineId id = nextId_++;
    entries_.push_back({id, owner, h});
    // Resume a copy: the routine may start others on its first run, which can move the list.
    Entry e = entries_.back();
    ++ticking_;
    resumeInnermost(e);
    --ticking_;
    if (e.dead) markDead(id);
    if (!ticking_) sweep();
    return id;
}

void RoutineScheduler::stop(RoutineId id) {
    markDead(id);
    if (!ticking_) sweep();
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.dead = true;
    if (!ticking_) sweep();
}

bool RoutineScheduler::running(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && !e.dead; });
}

std::size_t RoutineScheduler::count() const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(),
                                     [](const Entry& e) { return !e.dead; }));
}

bool RoutineScheduler::ready(const RoutineWait& w, bool fixedPhase) const {
    using K = RoutineWait::Kind;
    switch (w.kind) {
    case K::None: return !fixedPhase;
    case K::Frame: return !fixedPhase && Time::frameCount() > w.counter;
    case K::ScaledSeconds: return !fixedPhase && Time::time() + 1e-9 >= w.deadline;
    case K::RealSeconds: return !fixedPhase && Time::unscaledTime() + 1e-9 >= w.deadline;
    case K::Until: return !fixedPhase && (!w.predicate || w.predicate());
    case K::FixedStep: return fixedPhase && g_fixedSteps > w.counter;
    }
    return false;
}

void RoutineScheduler::resumeInnermost(Entry& e) {
    auto h = e.root;
    while (h.promise().child) h = h.promise().child;
    h.promise().wait = {};
    h.resume();
    if (e.root.done()) e.dead = true;
}

void RoutineScheduler::tickFrame() { tick(false); }

void RoutineScheduler::tickFixedStep() {
    ++g_fixedSteps;
    tick(true);
}

void RoutineScheduler::tick(bool fixedPhase) {
    ++ticking_;
    // Index loop: routines started while ticking are appended and wait for the next tick.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].dead) continue;
        auto h = entries_[i].root;
        while (h.promise().child) h = h.promise().child;
        if (!ready(h.promise().wait, fixedPhase)) continue;
        Entry e = entries_[i]; // a copy: resuming may grow the list
        resumeInnermost(e);
        if (e.dead) entries_[i].dead = true;
    }
    --ticking_;
    sweep();
}

void RoutineScheduler::markDead(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id) e.dead = true;
}

void RoutineScheduler::sweep() {
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.dead) return false;
        e.root.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
}

void RoutineScheduler::clear() {
    for (auto& e : entries_) e.dead = true;
    sweep();
}

} // namespace swish
