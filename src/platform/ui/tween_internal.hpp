#pragma once
// Private to the tween library: the pooled tween record and the pool itself.
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/tween.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace swish::tween_detail {

enum class Kind { Value, Shake, Sequence };
enum class Blend { Lerp, Slerp };
enum class State { Free, Alive, Dead };

struct SequenceItem {
    float at = 0;
    float span = 0; // the child's delay plus all its cycles
    TweenRef child; // empty for a callback
    std::function<void()> call;
    double progressed = 0; // child seconds already played
    bool fired = false;
};

struct TweenData {
    std::uint32_t generation = 1;
    std::uint32_t slot = 0;
    State state = State::Free;
    Kind kind = Kind::Value;

    // What it animates and what ends it.
    bool hasOwner = false;
    const GameObject* ownerRaw = nullptr; // compared only, never dereferenced
    Ref<GameObject> owner;
    bool hasComponent = false;
    Ref<Component> component; // the animated component; its removal ends the tween too
    const void* key = nullptr;
    const void* extraKey = nullptr;
    std::function<Vec4()> get;
    std::function<void(Vec4)> set;
    Blend blend = Blend::Lerp;

    // Timing.
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    bool paused = false;
    bool started = false;
    bool fromSet = false;
    bool inSequence = false;
    bool childDone = false;       // a sequence child that has played through
    std::uint64_t bornInTick = 0; // the tick that created it; it waits for the next one
    double delayLeft = 0;
    double elapsed = 0;
    int completedLoops = 0;

    Vec4 start{0};
    Vec4 end{0};

    // Shake.
    Vec3 strength{0};
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    int shakeSegment = -1;
    float shakeAngle = 0;
    Vec3 shakeFrom{0}, shakeTo{0};

    // Sequence.
    std::vector<SequenceItem> items;
    float sequenceEnd = 0;
    float lastAppendAt = 0;

    std::function<void()> onStart, onUpdate, onComplete;
};

class Pool {
public:
    static Pool& get();

    TweenRef create(Kind kind);
    TweenData* find(const TweenRef& ref) const; // alive only
    TweenData* at(std::uint32_t slot) const {
        return slot < slots_.size() ? slots_[slot].get() : nullptr;
    }
    TweenRef refTo(const TweenData& t) const { return TweenRef(t.slot, t.generation); }

    void tick(float scaled, float unscaled);
    // Ends a tween; with complete it first jumps to its end and calls onComplete.
    void end(TweenData& t, bool complete);
    void complete(TweenData& t);
    void startIfNeeded(TweenData& t);
    void applyFrom(TweenData& t, Vec4 value);
    void reset();
    int activeCount() const;

    template <class F> void forEachAlive(F&& f) {
        Busy busy(*this);
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i]->state == State::Alive) f(*slots_[i]);
    }

    // Keeps slots from being recycled while callbacks may run.
    struct Busy {
        explicit Busy(Pool& p) : pool(p) { ++pool.busy_; }
        ~Busy() {
            if (--pool.busy_ == 0) pool.sweep();
        }
        Pool& pool;
    };

private:
    void advance(TweenData& t, double dt);
    void nextCycle(TweenData& t);
    void playCycles(TweenData& t, double dt);
    void apply(TweenData& t, double timeInCycle);
    void applyValue(TweenData& t, float progress);
    void applyShake(TweenData& t, float progress);
    void driveSequence(TweenData& t, double timeInCycle);
    void rewindSequence(TweenData& t);
    void finish(TweenData& t);
    bool ownerGone(const TweenData& t) const;

public:
    void kill(TweenData& t);

private:
    void release(TweenData& t);
    void sweep();

    std::vector<std::unique_ptr<TweenData>> slots_;
    std::vector<std::uint32_t> free_;
    int busy_ = 0;
    bool anyDead_ = false;
    bool ticking_ = false;
    std::uint64_t tickId_ = 1;
};

} // namespace swish::tween_detail
