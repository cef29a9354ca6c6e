#pragma once
#include "platform/app/drive.hpp"
#include "platform/core/transform.hpp"

#include <atomic>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_KeyboardEvent;

namespace swish {

class Engine;
class GlRenderer;
class Renderer;
struct AppOptions;

struct WindowOptions {
    bool offscreen = false; // SDL's offscreen video driver: real GL, no screen
    int width = 540;        // the window's size, in window points
    int height = 960;
    std::string title = "Swish";
};

// The game's window: an SDL window with an OpenGL 3.3 core context and the renderer drawing
// into it. The mouse stands in for the finger: left button down, moves and up go to Input in
// pixels of the letterboxed view (origin bottom left); touches do the same; Escape is the back
// key; F11 toggles full screen; typing, Backspace, Enter, Escape and Ctrl+V go to the text field
// that has the keyboard (Escape is the back key only while none has it), and the system's text
// input is on only while one has it; focus and minimising reach the engine as focus and pause.
class GameWindow {
public:
    // Null with a reason when no window or context can be had (no display, no GL 3.3).
    static std::unique_ptr<GameWindow> open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Handles the window system's pending events; false once the window was asked to close.
    bool pumpEvents(Engine& engine);
    // Draws the current state of the scenes and shows it.
    void renderAndPresent(Engine& engine);
    // The same, unless the frame would look just like the one on screen: then nothing is drawn
    // or shown, and it answers false.
    bool presentIfChanged(Engine& engine);
    // The display's refresh rate in Hz, 0 when it does not say.
    int refreshRate() const;
    bool vsync() const { return vsync_; }
    void toggleFullscreen();
    bool offscreen() const { return offscreen_; }
    bool closeRequested() const { return closeRequested_; }
    Renderer& renderer();

private:
    GameWindow() = default;
    void updateDrawableSize();
    Vec2 toViewPixels(Vec2 windowPoint) const;
    void handlePointer(int phase, Vec2 windowPoint);
    void handleKey(const SDL_KeyboardEvent& key);

    bool createWindowAndContext(const WindowOptions& options, bool multisample,
                                std::string& error);
    void destroyWindowAndContext();
    // Places the shown window inside the display's usable area, its real frame included.
    void fitToFrame(const WindowOptions& options);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool multisampled_ = false;
    bool vsync_ = false;
    std::unique_ptr<GlRenderer> renderer_;
    bool offscreen_ = false;
    bool closeRequested_ = false;
    bool pointerHeld_ = false;
    long long activeFinger_ = -1;
    Vec2 windowSize_{1}, drawableSize_{1};
};

// The game on screen in real time until the window closes or `stop` is set. With
// options.offscreen the same frames are rendered into an offscreen surface. Returns the exit code
// (1 when no window can be opened, after saying why).
int runWindowed(Engine& engine, const AppOptions& options, const std::atomic<bool>* stop = nullptr);

// Exact 1/60 s frames for the drive protocol; a visible window also shows each stepped frame,
// an offscreen one draws only when a screenshot asks.
DriveProtocol::Stepper windowStepper(Engine& engine, GameWindow& window);

// Adds {"cmd":"screenshot","file":F}: renders the current frame and writes the game view as PNG
// to F, replying with its size; and {"cmd":"draw"}: renders the current frame and replies with
// the active scene once its pixels are done (an offscreen drive draws nothing otherwise). Without
// a renderer that draws pixels (--headless) both answer an error.
void registerRenderDriveCommands(DriveProtocol& drive, Renderer* renderer);

} // namespace swish
