#pragma once
#include <cstdint>

namespace swish {

// Engine-side time values; only the engine loop writes them.
struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    float smoothDeltaTime = 0; // the frames' scaled time, smoothed over the last few frames
    double time = 0, unscaledTime = 0, fixedTime = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

// Engine time as components see it. Only the engine loop advances it.
class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime() { return s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    // The frame time smoothed over recent frames; the same inside a fixed step as outside it.
    static float smoothDeltaTime() { return s.smoothDeltaTime; }
    static double time() { return s.time; }                   // scaled seconds since start
    static double unscaledTime() { return s.unscaledTime; }   // real seconds since start
    static double realtimeSinceStartup() { return s.unscaledTime; }
    static std::int64_t frameCount() { return s.frameCount; }
    static float timeScale() { return s.timeScale; }
    static void setTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    static bool inFixedStep() { return s.inFixedStep; }

    // Engine side.
    using State = TimeState;
    static State& state() { return s; }
    static void reset() { s = TimeState{}; }

private:
    static inline TimeState s{};
};

} // namespace swish
