#include "platform/ui/tween.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/tween_internal.hpp"

#include <algorithm>

namespace swish {

using tween_detail::Kind;
using tween_detail::Pool;
using tween_detail::SequenceItem;
using tween_detail::TweenData;

namespace {

TweenData* data(const TweenRef& r);

Vec4 toVec4(float v) {
    return Vec4(v, 0, 0, 0);
}
Vec4 toVec4(Vec2 v) {
    return Vec4(v, 0, 0);
}
Vec4 toVec4(Vec3 v) {
    return Vec4(v, 0);
}
Vec4 toVec4(Color c) {
    return Vec4(c.r, c.g, c.b, c.a);
}

} // namespace

// ---- handle -------------------------------------------------------------------------------

namespace {
TweenData* data(const TweenRef& r) {
    // TweenRef's fields are private; Pool::find is its friend and does the lookup.
    return Pool::get().find(r);
}
} // namespace

bool TweenRef::isActive() const {
    return data(*this) != nullptr;
}
bool TweenRef::isPlaying() const {
    const TweenData* t = data(*this);
    return t && !t->paused;
}

TweenRef& TweenRef::setDelay(float seconds) {
    if (TweenData* t = data(*this)) {
        t->delay = std::max(0.0f, seconds);
        if (!t->started) t->delayLeft = t->delay;
    }
    return *this;
}

TweenRef& TweenRef::setEase(Ease ease, float overshoot) {
    if (TweenData* t = data(*this)) {
        t->ease = ease;
        t->overshoot = overshoot;
    }
    return *this;
}

TweenRef& TweenRef::setLoops(int count, LoopType type) {
    if (TweenData* t = data(*this)) {
        t->loops = count < 0 ? -1 : std::max(1, count);
        t->loopType = type;
    }
    return *this;
}

TweenRef& TweenRef::setUpdate(bool unscaledTime) {
    if (TweenData* t = data(*this)) t->unscaled = unscaledTime;
    return *this;
}

TweenRef& TweenRef::setRelative(bool relative) {
    if (TweenData* t = data(*this); t && !t->started) t->relative = relative;
    return *this;
}

TweenRef& TweenRef::onStart(std::function<void()> fn) {
    if (TweenData* t = data(*this)) t->onStart = std::move(fn);
    return *this;
}

TweenRef& TweenRef::onUpdate(std::function<void()> fn) {
    if (TweenData* t = data(*this)) t->onUpdate = std::move(fn);
    return *this;
}

TweenRef& TweenRef::onComplete(std::function<void()> fn) {
    if (TweenData* t = data(*this)) t->onComplete = std::move(fn);
    return *this;
}

TweenRef& TweenRef::from() {
    if (TweenData* t = data(*this)) Pool::get().applyFrom(*t, t->end);
    return *this;
}

TweenRef& TweenRef::from(float value) {
    if (TweenData* t = data(*this)) Pool::get().applyFrom(*t, toVec4(value));
    return *this;
}

TweenRef& TweenRef::from(Vec2 value) {
    if (TweenData* t = data(*this)) Pool::get().applyFrom(*t, toVec4(value));
    return *this;
}

TweenRef& TweenRef::from(Vec3 value) {
    if (TweenData* t = data(*this)) Pool::get().applyFrom(*t, toVec4(value));
    return *this;
}

TweenRef& TweenRef::from(Color value) {
    if (TweenData* t = data(*this)) Pool::get().applyFrom(*t, toVec4(value));
    return *this;
}

TweenRef& TweenRef::setTarget(const void* key) {
    if (TweenData* t = data(*this)) t->extraKey = key;
    return *this;
}

void TweenRef::pause() {
    if (TweenData* t = data(*this)) t->paused = true;
}

void TweenRef::play() {
    if (TweenData* t = data(*this)) t->paused = false;
}

void TweenRef::kill(bool complete) {
    if (TweenData* t = data(*this)) Pool::get().end(*t, complete);
}

void TweenRef::complete() {
    if (TweenData* t = data(*this)) Pool::get().complete(*t);
}

float TweenRef::duration() const {
    const TweenData* t = data(*this);
    return t ? t->duration : 0;
}

float TweenRef::elapsed() const {
    const TweenData* t = data(*this);
    return t ? float(t->elapsed) : 0;
}

int TweenRef::completedLoops() const {
    const TweenData* t = data(*this);
    return t ? t->completedLoops : 0;
}

// ---- sequence -----------------------------------------------------------------------------

namespace {

// Takes a tween out of the frame loop and returns its span, or a negative value when it cannot
// join (ended, already in a sequence, or the sequence itself).
float adopt(TweenData& seq, const TweenRef& tween) {
    TweenData* c = data(tween);
    if (!c || c == &seq || c->inSequence) return -1;
    c->inSequence = true;
    const int cycles = c->loops < 0 ? 1 : c->loops;
    return c->delay + c->duration * float(cycles);
}

void addItem(TweenData& seq, float at, float span, TweenRef child, std::function<void()> call) {
    SequenceItem item;
    item.at = std::max(0.0f, at);
    item.span = span;
    item.child = child;
    item.call = std::move(call);
    seq.items.push_back(std::move(item));
    seq.duration = std::max(seq.duration, item.at + span);
}

} // namespace

Sequence& Sequence::append(TweenRef tween) {
    TweenData* s = data(*this);
    if (!s) return *this;
    const float span = adopt(*s, tween);
    if (span < 0) return *this;
    const float at = s->sequenceEnd;
    addItem(*s, at, span, tween, {});
    s->lastAppendAt = at;
    s->sequenceEnd = at + span;
    return *this;
}

Sequence& Sequence::join(TweenRef tween) {
    TweenData* s = data(*this);
    if (!s) return *this;
    const float span = adopt(*s, tween);
    if (span < 0) return *this;
    addItem(*s, s->lastAppendAt, span, tween, {});
    s->sequenceEnd = std::max(s->sequenceEnd, s->lastAppendAt + span);
    return *this;
}

Sequence& Sequence::insert(float atSeconds, TweenRef tween) {
    TweenData* s = data(*this);
    if (!s) return *this;
    const float span = adopt(*s, tween);
    if (span < 0) return *this;
    addItem(*s, atSeconds, span, tween, {});
    s->sequenceEnd = std::max(s->sequenceEnd, atSeconds + span);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (TweenData* s = data(*this)) {
        s->sequenceEnd += std::max(0.0f, seconds);
        s->duration = std::max(s->duration, s->sequenceEnd);
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (TweenData* s = data(*this)) addItem(*s, s->sequenceEnd, 0, {}, std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> fn) {
    if (TweenData* s = data(*this)) addItem(*s, atSeconds, 0, {}, std::move(fn));
    return *this;
}

// ---- engine -------------------------------------------------------------------------------

void Tweens::install(Engine& engine) {
    engine.addUpdateHook([] { Tweens::update(); });
}

void Tweens::update() {
    tick(Time::deltaTime(), Time::unscaledDeltaTime());
}

void Tweens::tick(float scaledDeltaSeconds, float unscaledDeltaSeconds) {
    Pool::get().tick(std::max(0.0f, scaledDeltaSeconds), std::max(0.0f, unscaledDeltaSeconds));
}

int Tweens::killAll(GameObject& target, bool complete) {
    int n = 0;
    Pool& pool = Pool::get();
    pool.forEachAlive([&](TweenData& t) {
        if (t.inSequence || t.ownerRaw != &target) return;
        pool.end(t, complete);
        ++n;
    });
    return n;
}

int Tweens::killTarget(const void* key, bool complete) {
    if (!key) return 0;
    int n = 0;
    Pool& pool = Pool::get();
    pool.forEachAlive([&](TweenData& t) {
        if (t.inSequence || (t.key != key && t.extraKey != key)) return;
        pool.end(t, complete);
        ++n;
    });
    return n;
}

void Tweens::killAll(bool complete) {
    Pool& pool = Pool::get();
    pool.forEachAlive([&](TweenData& t) {
        if (!t.inSequence) pool.end(t, complete);
    });
}

bool Tweens::isTweening(GameObject& target) {
    bool found = false;
    Pool::get().forEachAlive([&](TweenData& t) {
        if (t.ownerRaw == &target && t.owner) found = true;
    });
    return found;
}

int Tweens::activeCount() {
    return Pool::get().activeCount();
}

void Tweens::reset() {
    Pool::get().reset();
}

Sequence Tweens::sequence() {
    TweenRef r = Pool::get().create(Kind::Sequence);
    if (TweenData* t = data(r)) t->ease = Ease::Linear;
    return Sequence(r);
}

} // namespace swish
