/*
 * Advances the engine by fixed steps or by measured time, and works out the sleep for a loop paced
 * to a display. Both loops call Input::beginFrame before the engine's frame.
 */
#include "platform/app/frame_loop.hpp"

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"

#include <chrono>
#include <cmath>
#include <thread>

namespace swish {

void FrameLoop::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Input::beginFrame();
        engine_.frame(kFrameSeconds);
    }
}

void FrameLoop::runRealTime(const std::atomic<bool>& stop) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    const auto frameBudget = std::chrono::duration<double>(kFrameSeconds);
    while (!stop.load()) {
        const auto now = clock::now();
        // Measured from frame start to frame start, so it includes the last sleep; the first frame
        // gets almost 0.
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        Input::beginFrame();
        engine_.frame(dt);
        const auto spent = clock::now() - now;
        if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
}

FramePacer::FramePacer(int refreshHz)
    : period_(refreshHz > 0 ? 1.0 / double(refreshHz) : double(FrameLoop::kFrameSeconds)) {}

// At 60 Hz, 10 ms of work leaves 6.67 ms, so 6; 20 ms leaves nothing, so 0.
unsigned FramePacer::millisecondsToSleep(double spentSeconds) const {
    const double left = period_ - spentSeconds;
    // Rounded down: waking a little early costs a short frame, waking late a missed refresh.
    return left > 0 ? unsigned(std::floor(left * 1000.0)) : 0u;
}

} // namespace swish
