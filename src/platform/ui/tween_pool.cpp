#include "platform/core/random.hpp"
#include "platform/ui/tween_internal.hpp"

#include <algorithm>
#include <cmath>

namespace swish::tween_detail {
namespace {

// Float time steps rarely add up exactly; a cycle this close to its end counts as ended.
constexpr double kEndEpsilon = 1e-6;

Vec4 lerp4(Vec4 a, Vec4 b, float t) {
    return a + (b - a) * t;
}

Quat unpack(Vec4 v) {
    return Quat(v.w, v.x, v.y, v.z);
}
Vec4 pack(Quat q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

} // namespace

Pool& Pool::get() {
    static Pool pool;
    return pool;
}

TweenRef Pool::create(Kind kind) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = std::uint32_t(slots_.size());
        slots_.push_back(std::make_unique<TweenData>());
    }
    TweenData& t = *slots_[slot];
    const std::uint32_t generation = t.generation;
    t = TweenData{};
    t.generation = generation;
    t.slot = slot;
    t.state = State::Alive;
    t.kind = kind;
    t.bornInTick = ticking_ ? tickId_ : 0;
    return refTo(t);
}

TweenData* Pool::find(const TweenRef& ref) const {
    TweenData* t = at(ref.slot_);
    if (!t || ref.generation_ == 0 || t->generation != ref.generation_) return nullptr;
    return t->state == State::Alive ? t : nullptr;
}

void Pool::tick(float scaled, float unscaled) {
    Busy busy(*this);
    const bool wasTicking = ticking_;
    ticking_ = true;
    ++tickId_;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        TweenData& t = *slots_[i];
        if (t.state != State::Alive || t.inSequence || t.bornInTick == tickId_) continue;
        advance(t, t.unscaled ? unscaled : scaled);
    }
    ticking_ = wasTicking;
}

bool Pool::ownerGone(const TweenData& t) const {
    return (t.hasOwner && !t.owner) || (t.hasComponent && !t.component);
}

void Pool::advance(TweenData& t, double dt) {
    if (t.paused) return;
    if (ownerGone(t)) {
        kill(t);
        return;
    }
    if (t.delayLeft > 0) {
        t.delayLeft -= dt;
        if (t.delayLeft > kEndEpsilon) return;
        dt = std::max(0.0, -t.delayLeft);
        t.delayLeft = 0;
    }
    startIfNeeded(t);
    if (t.state == State::Alive) playCycles(t, dt);
}

void Pool::startIfNeeded(TweenData& t) {
    if (t.started) return;
    t.started = true;
    if (t.kind != Kind::Sequence && t.get && !t.fromSet) {
        t.start = t.get();
        if (t.relative && t.kind == Kind::Value) t.end = t.start + t.end;
    }
    if (t.onStart) {
        auto fn = t.onStart;
        fn();
    }
}

void Pool::playCycles(TweenData& t, double dt) {
    t.elapsed += dt;
    const double d = t.duration;
    while (t.elapsed + kEndEpsilon >= d) {
        const bool last = t.loops >= 0 && t.completedLoops + 1 >= t.loops;
        if (d <= 0 && !last) { // an endless zero-length tween just sits at its end
            t.elapsed = 0;
            break;
        }
        apply(t, d);
        if (t.state != State::Alive) return;
        if (last) {
            if (t.onUpdate) t.onUpdate();
            if (t.state == State::Alive) finish(t);
            return;
        }
        ++t.completedLoops;
        t.elapsed = std::max(0.0, t.elapsed - d);
        nextCycle(t);
    }
    apply(t, t.elapsed);
    if (t.state == State::Alive && t.onUpdate) t.onUpdate();
}

void Pool::nextCycle(TweenData& t) {
    if (t.kind == Kind::Sequence) {
        rewindSequence(t);
    } else if (t.kind == Kind::Shake) {
        t.shakeSegment = -1;
        t.shakeTo = Vec3(0);
    } else if (t.loopType == LoopType::Incremental && t.blend == Blend::Lerp) {
        const Vec4 change = t.end - t.start;
        t.start = t.end;
        t.end += change;
    }
}

void Pool::apply(TweenData& t, double timeInCycle) {
    const float progress = t.duration > 0 ? float(std::min(1.0, timeInCycle / t.duration)) : 1.0f;
    switch (t.kind) {
    case Kind::Value: {
        const bool backwards = t.loopType == LoopType::Yoyo && t.completedLoops % 2 == 1;
        applyValue(t, backwards ? 1 - progress : progress);
        break;
    }
    case Kind::Shake:
        applyShake(t, progress);
        break;
    case Kind::Sequence:
        driveSequence(t, timeInCycle);
        break;
    }
}

void Pool::applyValue(TweenData& t, float progress) {
    if (!t.set) return;
    const float eased = evaluateEase(t.ease, progress, t.overshoot);
    if (t.blend == Blend::Slerp)
        t.set(pack(glm::normalize(glm::slerp(unpack(t.start), unpack(t.end), eased))));
    else
        t.set(lerp4(t.start, t.end, eased));
}

void Pool::applyShake(TweenData& t, float progress) {
    if (!t.set) return;
    if (progress >= 1) {
        t.set(t.start);
        return;
    }
    const int segments = std::max(1, int(std::lround(t.vibrato * t.duration)));
    const int segment = std::min(int(progress * float(segments)), segments - 1);
    while (t.shakeSegment < segment) {
        ++t.shakeSegment;
        t.shakeFrom = t.shakeTo;
        if (t.shakeSegment == segments - 1) {
            t.shakeTo = Vec3(0); // the last swing returns to rest
            continue;
        }
        // Each swing heads roughly opposite the last one, wandering by up to `randomness`.
        t.shakeAngle = t.shakeSegment == 0
                           ? Random::range(0.0f, 360.0f)
                           : t.shakeAngle + 180 + Random::range(-t.randomness, t.randomness);
        const float a = glm::radians(t.shakeAngle);
        const float zSign = t.shakeSegment % 2 == 0 ? 1.0f : -1.0f;
        t.shakeTo = Vec3(std::cos(a) * t.strength.x, std::sin(a) * t.strength.y,
                         zSign * t.strength.z * Random::range(0.5f, 1.0f));
    }
    const float within = progress * float(segments) - float(segment);
    const float fade = t.fadeOut ? 1 - progress : 1;
    t.set(t.start + Vec4((t.shakeFrom + (t.shakeTo - t.shakeFrom) * within) * fade, 0));
}

void Pool::driveSequence(TweenData& t, double time) {
    for (std::size_t i = 0; i < t.items.size(); ++i) {
        SequenceItem& item = t.items[i];
        if (time + kEndEpsilon < item.at) continue;
        if (!item.child.generation_) {
            if (!item.fired) {
                item.fired = true;
                if (item.call) {
                    auto fn = item.call;
                    fn();
                }
                if (t.state != State::Alive) return;
            }
            continue;
        }
        TweenData* c = find(item.child);
        if (!c || c->childDone) continue;
        const double target = std::clamp(time - item.at, 0.0, double(item.span));
        const double step = target - item.progressed;
        if (step <= 0 && c->started && target < item.span) continue;
        item.progressed = target;
        advance(*c, std::max(0.0, step) + (target >= item.span ? kEndEpsilon : 0.0));
        if (t.state != State::Alive) return;
    }
}

void Pool::rewindSequence(TweenData& t) {
    for (SequenceItem& item : t.items) {
        item.progressed = 0;
        item.fired = false;
        if (TweenData* c = find(item.child)) {
            c->elapsed = 0;
            c->completedLoops = 0;
            c->delayLeft = c->delay;
            c->childDone = false;
            c->shakeSegment = -1;
            c->shakeTo = Vec3(0);
        }
    }
}

void Pool::finish(TweenData& t) {
    if (t.inSequence) {
        t.childDone = true;
    } else {
        t.state = State::Dead;
        anyDead_ = true;
        if (t.kind == Kind::Sequence)
            for (SequenceItem& item : t.items)
                if (TweenData* c = find(item.child)) kill(*c);
    }
    if (t.onComplete) {
        auto fn = t.onComplete;
        fn();
    }
}

void Pool::complete(TweenData& t) {
    if (t.state != State::Alive || t.inSequence) return;
    Busy busy(*this);
    if (ownerGone(t)) {
        kill(t);
        return;
    }
    t.delayLeft = 0;
    startIfNeeded(t);
    if (t.state != State::Alive) return;
    if (t.loops > 0) {
        while (t.completedLoops + 1 < t.loops) {
            if (t.kind == Kind::Value) nextCycle(t);
            ++t.completedLoops;
        }
    }
    apply(t, t.duration);
    if (t.state != State::Alive) return;
    if (t.onUpdate) t.onUpdate();
    if (t.state == State::Alive) finish(t);
}

void Pool::end(TweenData& t, bool complete) {
    if (complete)
        this->complete(t);
    else
        kill(t);
}

void Pool::applyFrom(TweenData& t, Vec4 value) {
    if (t.kind != Kind::Value || !t.get) return;
    const Vec4 current = t.get();
    t.start = t.relative ? current + value : value;
    t.end = current;
    t.relative = false;
    t.fromSet = true;
    if (t.set) t.set(t.start);
}

void Pool::kill(TweenData& t) {
    if (t.state != State::Alive) return;
    t.state = State::Dead;
    anyDead_ = true;
    if (t.kind == Kind::Sequence)
        for (SequenceItem& item : t.items)
            if (TweenData* c = find(item.child)) kill(*c);
    if (busy_ == 0) sweep();
}

void Pool::release(TweenData& t) {
    const std::uint32_t generation = t.generation + 1 == 0 ? 1 : t.generation + 1;
    const std::uint32_t slot = t.slot;
    t = TweenData{};
    t.generation = generation;
    t.slot = slot;
    free_.push_back(slot);
}

void Pool::sweep() {
    if (!anyDead_) return;
    anyDead_ = false;
    for (auto& t : slots_)
        if (t->state == State::Dead) release(*t);
}

void Pool::reset() {
    for (auto& t : slots_)
        if (t->state == State::Alive) t->state = State::Dead;
    anyDead_ = true;
    if (busy_ == 0) sweep();
}

int Pool::activeCount() const {
    int n = 0;
    for (auto& t : slots_)
        if (t->state == State::Alive && !t->inSequence) ++n;
    return n;
}

} // namespace swish::tween_detail
