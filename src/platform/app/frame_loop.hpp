#pragma once
#include <atomic>

namespace swish {

class Engine;

// Drives the engine: a fixed 60 frames per second of game time when stepped (tests, --drive), or
// paced by the real clock when the game runs on its own.
class FrameLoop {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit FrameLoop(Engine& engine) : engine_(engine) {}
    void step(int frames);                      // as fast as possible, exact 1/60 s frames
    void runRealTime(const std::atomic<bool>& stop); // until stop is set

private:
    Engine& engine_;
};

// Paces a real-time loop to the display: each frame takes at least one refresh period, and
// what the frame's work left of it is slept. A display that does not say its rate is taken as
// 60 Hz. Where vsync already held the frame to the period nothing is left to sleep.
class FramePacer {
public:
    explicit FramePacer(int refreshHz);
    double periodSeconds() const { return period_; }
    // Whole milliseconds to sleep after a frame that took `spentSeconds`.
    unsigned millisecondsToSleep(double spentSeconds) const;

private:
    double period_;
};

} // namespace swish
