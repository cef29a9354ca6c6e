#pragma once
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/safe_area.hpp"

#include <gtest/gtest.h>

namespace swish::testing {

// A live engine with clean time, tweens and screen for every test.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Time::reset();
        Tweens::reset();
        Canvas::setScreenSize({1080, 1920});
        SafeArea::clearScreenSafeArea();
    }
    ~UiTest() override { Tweens::reset(); }

    // Advances tweens in equal steps of scaled and real time.
    static void run(float seconds, float step = 0.01f) {
        for (float t = 0; t + step * 0.5f < seconds; t += step)
            Tweens::tick(step, step);
    }

    Engine engine;
};

} // namespace swish::testing
