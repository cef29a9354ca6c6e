#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace swish {

// What a suspended routine waits for. Checked once per frame, after the components' update.
struct RoutineWait {
    enum class Kind { None, Frame, ScaledSeconds, RealSeconds, Until, FixedStep };
    Kind kind = Kind::None;
    double deadline = 0;       // seconds, scaled or real by kind
    std::int64_t counter = 0;  // frame or fixed-step number at suspension
    std::function<bool()> predicate;
};

// A waiting routine written as a C++20 coroutine:
//
//     Routine GameManager::preStart() { co_await nextFrame(); co_await realSeconds(0.5); ... }
//
// Start it with Component::startRoutine; it runs at once up to its first wait. `co_await` on
// another Routine runs that one to its end first. Write routines as member functions or as
// lambdas without captures (pass what they need as parameters): a capturing lambda's captures die
// with the lambda object, before the routine resumes.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto p = h.promise().parent) return p;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return bool(h_); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().parent = parent;
        parent.promise().child = h_;
        parent_ = parent;
        return h_;
    }
    void await_resume() noexcept {
        if (parent_) parent_.promise().child = {};
    }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
    Handle parent_;
};

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

WaitAwaiter nextFrame();
WaitAwaiter nextFixedStep();
WaitAwaiter seconds(double s);      // scaled game time
WaitAwaiter realSeconds(double s);  // unaffected by the time scale
WaitAwaiter until(std::function<bool()> predicate);

using RoutineId = std::uint64_t;

} // namespace swish
