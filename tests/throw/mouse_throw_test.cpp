// The mouse as the finger: SDL's own mouse events on a real (offscreen) game window throw the
// ball, as a player at a desktop would.
#include "match/game_manager.hpp"
#include "testkit/throw_lab.hpp"
#include "platform/app/window.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/canvas.hpp"
#include "profile/game_data.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace swish::test {
namespace {

class MouseThrow : public ::testing::Test {
protected:
    void SetUp() override {
        lab_ = std::make_unique<ThrowLab>(1234);
        lab_->startRoom(0);
        lab_->passPreStart();
        lab_->gm().m_stopRival = true;
        lab_->onlyPosition(0, 4);
        // Opened last, as the game does before any input: the view's size becomes the screen's.
        std::string error;
        window_ = GameWindow::open({.offscreen = true}, error);
        if (!window_) GTEST_SKIP() << "no GL context for an offscreen window: " << error;
    }
    void TearDown() override {
        lab_.reset();
        window_.reset();
        Canvas::setScreenSize({1080, 1920});
    }

    // One frame as the windowed game runs it: the window's events, the engine, the picture.
    void frame() {
        window_->pumpEvents(lab_->engine());
        lab_->step();
        window_->renderAndPresent(lab_->engine());
    }
    // A mouse event at a point of the 540 × 960 window, in window points from the top left.
    void mouse(Uint32 type, float x, float y, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(x);
            e.motion.y = int(y);
            e.motion.state = SDL_BUTTON(button);
        } else {
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = int(x);
            e.button.y = int(y);
        }
        SDL_PushEvent(&e);
        frame();
    }
    // Drags a button straight up the window by `length` of its height, in 12 moves.
    void flickUp(float length, Uint8 button = SDL_BUTTON_LEFT) {
        const float x = 270, y0 = 960 * 0.85f, y1 = 960 * (0.85f - length);
        mouse(SDL_MOUSEBUTTONDOWN, x, y0, button);
        for (int i = 1; i <= 12; ++i)
            mouse(SDL_MOUSEMOTION, x, y0 + (y1 - y0) * float(i) / 12, button);
        mouse(SDL_MOUSEBUTTONUP, x, y1, button);
    }

    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<ThrowLab> lab_;
};

TEST_F(MouseThrow, ADragUpWithTheLeftButtonThrowsTheBallThroughTheHoop) {
    GameObject* ball = lab_->gm().playerBall();
    ASSERT_NE(ball, nullptr);
    const int before = GameData::instance()->PlayerScore;
    flickUp(0.475f);
    EXPECT_TRUE(lab_->gm().isShooting);
    frame(); // the throw's push acts in the next physics steps
    frame();
    const Vec3 v = ball->getComponent<Rigidbody>()->velocity();
    EXPECT_GT(v.y, 0); // up
    EXPECT_GT(v.z, 0); // toward the hoop, away from the player
    EXPECT_NEAR(v.x, 0, 0.05f);
    for (int i = 0; i < 180; ++i) frame(); // 0.475: the simulator's scoring swipe from (0, 4)
    EXPECT_GT(GameData::instance()->PlayerScore, before);
}

TEST_F(MouseThrow, TheRightButtonIsNotTheFinger) {
    flickUp(0.47f, SDL_BUTTON_RIGHT);
    EXPECT_FALSE(lab_->gm().isShooting);
}

} // namespace
} // namespace swish::test
