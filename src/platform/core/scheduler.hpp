#pragma once
#include "platform/core/routine.hpp"

#include <memory>
#include <vector>

namespace swish {

class Component;

// Runs every started routine. A routine belongs to a component: it is dropped when stopped, or
// when its component is disabled, deactivated or destroyed.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineId start(Component* owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component* owner);
    bool running(RoutineId id) const;
    void tickFrame();      // after update
    void tickFixedStep();  // after each fixed step
    std::size_t count() const;
    void clear();

private:
    struct Entry {
        RoutineId id;
        const Component* owner;
        Routine::Handle root;
        bool dead = false;
    };
    bool ready(const RoutineWait& w, bool fixedPhase) const;
    void resumeInnermost(Entry& e);
    void markDead(RoutineId id);
    void tick(bool fixedPhase);
    void sweep();
    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int ticking_ = 0;
};

} // namespace swish
