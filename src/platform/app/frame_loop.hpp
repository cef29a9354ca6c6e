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

} // namespace swish
