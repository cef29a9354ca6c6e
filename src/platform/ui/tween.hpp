#pragma once
#include "platform/core/transform.hpp"
#include "platform/ui/ease.hpp"
#include "platform/ui/color.hpp"

#include <cstdint>
#include <functional>

namespace swish {

class Engine;
class GameObject;
class Graphic;
class CanvasGroup;
class Image;
class RectTransform;
namespace tween_detail {
class Pool;
}

enum class LoopType {
    Restart,     // every cycle runs start → end again
    Yoyo,        // odd cycles run back from end to start
    Incremental, // every cycle continues from where the last one ended
};

enum class RotateMode {
    Fast,          // the shortest way to the end orientation (at most 180° about any axis)
    FastBeyond360, // the Euler angles themselves are interpolated, so -720 spins twice
};

// A handle to a tween. It is a plain value, safe to keep and to call after the tween has ended:
// every call on an ended tween does nothing and the queries answer false/0.
//
// Options chain on the handle right after creation:
//     Tweens::scale(panel, 1.0f, 0.2f).setEase(Ease::OutBack).setDelay(0.5f).onComplete(fn);
class TweenRef {
public:
    TweenRef() = default;

    bool isActive() const;  // created and neither completed nor killed
    bool isPlaying() const; // active and not paused (the delay counts as playing)
    explicit operator bool() const { return isActive(); }

    TweenRef& setDelay(float seconds);
    TweenRef& setEase(Ease ease, float overshoot = kDefaultOvershoot); // default OutQuad
    // count is the number of cycles; -1 loops forever. Yoyo with 2 goes there and back.
    TweenRef& setLoops(int count, LoopType type = LoopType::Restart);
    // true: real time, keeps running while the time scale is 0. Default is scaled game time.
    TweenRef& setUpdate(bool unscaledTime);
    // The end value is taken as an offset from the start value.
    TweenRef& setRelative(bool relative = true);
    TweenRef& onStart(std::function<void()> fn);    // once, when the delay is over
    TweenRef& onUpdate(std::function<void()> fn);   // after every applied step
    TweenRef& onComplete(std::function<void()> fn); // once, when the last cycle ends

    // Runs from the given value (applied at once) to the value the target has now.
    TweenRef& from(); // from the tween's end value
    TweenRef& from(float value);
    TweenRef& from(Vec2 value);
    TweenRef& from(Vec3 value);
    TweenRef& from(Color value);

    // An extra key that Tweens::killTarget finds this tween by.
    TweenRef& setTarget(const void* key);

    void pause();
    void play();
    // Stops the tween; with complete, it first jumps to its end and calls onComplete.
    void kill(bool complete = false);
    void complete(); // jump to the end, call onComplete, stop

    float duration() const; // one cycle, without delay
    float elapsed() const;  // seconds into the current cycle
    int completedLoops() const;

    bool operator==(const TweenRef& o) const = default;

private:
    friend class Tweens;
    friend class Sequence;
    friend class tween_detail::Pool;
    TweenRef(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0; // 0 never names a live tween
};

// Tweens laid out on one timeline and played as one tween. A tween handed to a sequence is
// driven by it only (its own delay and finite loops count as part of its span; an endless child
// plays one cycle). Loops of a sequence always restart; its ease is ignored.
class Sequence : public TweenRef {
public:
    Sequence() = default;
    Sequence& append(TweenRef tween); // after everything so far
    Sequence& join(TweenRef tween);   // together with the last appended item
    Sequence& insert(float atSeconds, TweenRef tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float atSeconds, std::function<void()> fn);

private:
    friend class Tweens;
    explicit Sequence(TweenRef r) : TweenRef(r) {}
};

// The tween engine. Tweens advance once per frame from the engine's update hook (after the
// components' update and routines); tests call tick() by hand. A tween whose target object is
// destroyed stops silently, without onComplete. Ticking running tweens does not allocate.
class Tweens {
public:
    static void install(Engine& engine); // once per engine
    static void update();                // one step from swish::Time's frame deltas
    static void tick(float scaledDeltaSeconds, float unscaledDeltaSeconds);

    // Every tween on this object (its transform and its components).
    static int killAll(GameObject& target, bool complete = false);
    // Tweens whose key is `key`: a component (&image), &obj.transform(), or a setTarget key.
    static int killTarget(const void* key, bool complete = false);
    static void killAll(bool complete = false);
    static bool isTweening(GameObject& target);
    static int activeCount();
    // Drops every tween without callbacks: scene teardown and test set-up.
    static void reset();

    // Transform, local space.
    static TweenRef moveLocal(GameObject& obj, Vec3 to, float duration);
    static TweenRef moveLocalX(GameObject& obj, float to, float duration);
    static TweenRef moveLocalY(GameObject& obj, float to, float duration);
    static TweenRef moveLocalZ(GameObject& obj, float to, float duration);
    // Transform, world space.
    static TweenRef move(GameObject& obj, Vec3 to, float duration);
    static TweenRef moveX(GameObject& obj, float to, float duration);
    static TweenRef moveY(GameObject& obj, float to, float duration);
    static TweenRef moveZ(GameObject& obj, float to, float duration);
    // Local scale.
    static TweenRef scale(GameObject& obj, Vec3 to, float duration);
    static TweenRef scale(GameObject& obj, float uniform, float duration);
    static TweenRef scaleX(GameObject& obj, float to, float duration);
    static TweenRef scaleY(GameObject& obj, float to, float duration);
    // Rotation to Euler degrees, world or local.
    static TweenRef rotate(GameObject& obj, Vec3 eulerDegrees, float duration,
                           RotateMode mode = RotateMode::Fast);
    static TweenRef rotateLocal(GameObject& obj, Vec3 eulerDegrees, float duration,
                                RotateMode mode = RotateMode::Fast);

    // UI.
    static TweenRef anchorPos(RectTransform& rt, Vec2 to, float duration);
    static TweenRef anchorPosX(RectTransform& rt, float to, float duration);
    static TweenRef anchorPosY(RectTransform& rt, float to, float duration);
    static TweenRef sizeDelta(RectTransform& rt, Vec2 to, float duration);
    static TweenRef fade(Graphic& graphic, float alpha, float duration);
    static TweenRef fade(CanvasGroup& group, float alpha, float duration);
    static TweenRef color(Graphic& graphic, Color to, float duration);
    static TweenRef fill(Image& image, float fillAmount, float duration);

    // Shakes around the value at start and settle back on it. strength is the largest offset
    // per axis (degrees for rotation), vibrato the shakes per second, randomness (0..180) how
    // far each new direction may wander from the opposite of the last one.
    static TweenRef shakePosition(GameObject& obj, float duration, Vec3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenRef shakePosition(GameObject& obj, float duration, float strength = 1,
                                  int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static TweenRef shakeScale(GameObject& obj, float duration, float strength = 1,
                               int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static TweenRef shakeRotation(GameObject& obj, float duration, Vec3 strengthDegrees,
                                  int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // Calls fn once after `seconds` (scaled time unless unscaledTime).
    static TweenRef delayedCall(float seconds, std::function<void()> fn, bool unscaledTime = false);

    // Any value reached through a getter and a setter. The getter is read once, at start.
    static TweenRef to(std::function<float()> get, std::function<void(float)> set, float end,
                       float duration);
    static TweenRef to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                       float duration);
    static TweenRef to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                       float duration);
    static TweenRef to(std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float duration);

    static Sequence sequence();
};

} // namespace swish
