#include "platform/app/window.hpp"

#include "platform/app/frame_loop.hpp"
#include "platform/app/options.hpp"
#include "platform/app/window_placement.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/cloth.hpp"
#include "platform/ui/input_field.hpp"

#include <malloc.h>
#include "platform/render/gl_renderer.hpp"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace swish {
namespace {

enum PointerPhase { kDown, kMove, kUp };

// Frames longer than this (a window drag, a debugger stop) are cut so the game does not jump.
constexpr float kLongestFrameSeconds = 0.25f;

// How long a new window waits for the window manager to tell the size of its frame.
constexpr int kFrameWaitTries = 25;
constexpr Uint32 kFrameWaitMilliseconds = 10;

// Mesa's CPU rasterisers name themselves in the renderer string.
bool softwareRasteriser() {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string renderer = name;
    return renderer.find("llvmpipe") != std::string::npos ||
           renderer.find("softpipe") != std::string::npos;
}

} // namespace

std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options, std::string& error) {
    if (options.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    // The click that brings the window back to the front is also a press in the game: a player
    // who clicked elsewhere and then on a button means that button.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const char* driver = SDL_GetCurrentVideoDriver();
    // Without a display SDL falls back to a driver that draws nowhere: a window nobody can see
    // or close would run until killed. Asked for by name in SDL_VIDEODRIVER, it is a choice.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!options.offscreen && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "no display found (DISPLAY and WAYLAND_DISPLAY name none that can be opened): "
                "start the game inside a desktop session, or use --offscreen";
        return nullptr;
    }
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->offscreen_ = options.offscreen;
    // An on-screen window asks for 4x multisampling, unless the GL driver turns out to be a
    // software rasteriser: there every sample costs the process memory (16 MB more at 540 x
    // 960) and the rasteriser time, so the window is made again without it.
    if (!w->createWindowAndContext(options, !options.offscreen, error)) return nullptr;
    if (!options.offscreen && w->multisampled_ && softwareRasteriser()) {
        Log::info("window: a software GL driver draws without multisampling");
        w->destroyWindowAndContext();
        if (!w->createWindowAndContext(options, false, error)) return nullptr;
    }
    SDL_ShowWindow(w->window_);
    if (!options.offscreen) w->fitToFrame(options);
    w->vsync_ = !options.offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (options.offscreen) SDL_GL_SetSwapInterval(0);
    w->renderer_ = GlRenderer::create(error);
    if (!w->renderer_) return nullptr;
    w->updateDrawableSize();
    // The system's text input (and an on-screen keyboard where there is one) only while a text
    // field has the keyboard; SDL starts with it on.
    SDL_StopTextInput();
    InputField::setTextInputHook([](bool active) {
        if (active) SDL_StartTextInput();
        else SDL_StopTextInput();
    });
    Cloth::setViewOpen(true); // from now on somebody can see the nets swing
#ifdef __GLIBC__
    // A software GL driver keeps textures on the heap. A fixed threshold gives every large
    // buffer a mapping of its own, which goes back to the system when freed; by default the
    // threshold climbs after the first large free and freed textures stay with the process.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    Log::info("window: {} video, {}", driver ? driver : "?",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

namespace {

bool usableArea(ScreenRect& out) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return false;
    out = {usable.x, usable.y, usable.w, usable.h};
    return true;
}

// The first window's client rect: the wanted size on the display's usable area, shrunk to fit
// it. An offscreen surface has no display to fit and keeps the wanted size.
ScreenRect firstWindowRect(const WindowOptions& options) {
    ScreenRect usable;
    if (options.offscreen || !usableArea(usable))
        return {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), options.width,
                options.height};
    return fitWindowToDisplay(usable, options.width, options.height);
}

} // namespace

bool GameWindow::createWindowAndContext(const WindowOptions& options, bool multisample,
                                        std::string& error) {
    // Hidden until kept, so a window made again does not flash open and shut first.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         SDL_WINDOW_HIDDEN;
    const ScreenRect at = firstWindowRect(options);
    auto create = [&](bool samples) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples ? 4 : 0);
        window_ = SDL_CreateWindow(options.title.c_str(), at.x, at.y, at.width, at.height, flags);
        multisampled_ = samples && window_;
    };
    create(multisample);
    if (!window_ && multisample) create(false); // no multisampling on this display: try plain
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    return true;
}

void GameWindow::fitToFrame(const WindowOptions& options) {
    // The window system's real title bar and borders are known once the window is shown; some
    // window managers also put the frame, not the client area, where the window was asked to go.
    // They come a moment after the window is mapped; without a window manager they never come,
    // and the first placement, which left room for a usual frame, stands.
    int top = 0, left = 0, bottom = 0, right = 0;
    ScreenRect usable;
    if (!usableArea(usable)) return;
    for (int tries = 0; tries < kFrameWaitTries; ++tries) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top > 0) break;
        top = 0;
        SDL_Delay(kFrameWaitMilliseconds);
    }
    if (top <= 0) return;
    const ScreenRect at = fitWindowToDisplay(usable, options.width, options.height,
                                             {.top = top, .side = std::max({left, right, bottom})});
    SDL_SetWindowSize(window_, at.width, at.height);
    SDL_SetWindowPosition(window_, at.x, at.y);
    Log::info("window: {} x {} at {}, {} on a usable area of {} x {}", at.width, at.height, at.x,
              at.y, usable.width, usable.height);
}

void GameWindow::destroyWindowAndContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

GameWindow::~GameWindow() {
    Cloth::setViewOpen(false);
    InputField::setTextInputHook({});
    renderer_.reset(); // its GL objects go while the context is still current
    destroyWindowAndContext();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Renderer& GameWindow::renderer() { return *renderer_; }

void GameWindow::updateDrawableSize() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    windowSize_ = glm::max(Vec2(float(ww), float(wh)), Vec2(1));
    drawableSize_ = glm::max(Vec2(float(dw), float(dh)), Vec2(1));
    renderer_->resize(drawableSize_);
}

Vec2 GameWindow::toViewPixels(Vec2 windowPoint) const {
    // Window points and drawable pixels differ on high-density screens.
    const Vec2 pixels = windowPoint * (drawableSize_ / windowSize_);
    return renderer_->layout().windowToView(pixels, drawableSize_.y);
}

void GameWindow::handlePointer(int phase, Vec2 windowPoint) {
    const Vec2 p = toViewPixels(windowPoint);
    switch (phase) {
    case kDown:
        if (pointerHeld_ || !renderer_->layout().insideView(p)) return; // a press on the bars
        pointerHeld_ = true;
        Input::pointerDown(p);
        break;
    case kMove:
        if (pointerHeld_) Input::pointerMove(p);
        break;
    case kUp:
        if (!pointerHeld_) return;
        pointerHeld_ = false;
        Input::pointerUp(p);
        break;
    }
}

void GameWindow::handleKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    // A held Backspace repeats; every other key counts once per press.
    if (sym == SDLK_BACKSPACE) {
        InputField::sendKey(TextKey::Backspace);
        return;
    }
    if (key.repeat) return;
    const bool ctrl = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
        InputField::sendKey(TextKey::Enter);
    } else if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
        // A field with the keyboard takes Escape as its cancel; only then is it the back key.
        if (!InputField::sendKey(TextKey::Escape)) Input::pressBack();
    } else if (sym == SDLK_v && ctrl && InputField::focused()) {
        if (char* clip = SDL_GetClipboardText()) {
            InputField::sendText(clip);
            SDL_free(clip);
        }
    } else if (sym == SDLK_F11) {
        toggleFullscreen();
    } else if (sym >= SDLK_a && sym <= SDLK_z && !ctrl && !InputField::focused()) {
        Input::pressLetter(static_cast<char>('A' + (sym - SDLK_a)));
    }
}

bool GameWindow::pumpEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_KEYDOWN: handleKey(e.key); break;
        case SDL_TEXTINPUT: InputField::sendText(e.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as synthetic mouse events; the finger events handle those.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            handlePointer(e.type == SDL_MOUSEBUTTONDOWN ? kDown : kUp,
                          Vec2(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const Vec2 p = toViewPixels(Vec2(float(e.wheel.mouseX), float(e.wheel.mouseY)));
            if (renderer_->layout().insideView(p)) Input::turnWheel(p, flip * e.wheel.preciseY);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            handlePointer(kMove, Vec2(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger is the pointer; others are ignored until it lifts.
            const long long id = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN && activeFinger_ < 0 && !pointerHeld_) activeFinger_ = id;
            if (id != activeFinger_) break;
            const Vec2 at = Vec2(e.tfinger.x, e.tfinger.y) * windowSize_;
            handlePointer(e.type == SDL_FINGERDOWN ? kDown : e.type == SDL_FINGERUP ? kUp : kMove, at);
            if (e.type == SDL_FINGERUP) activeFinger_ = -1;
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: updateDrawableSize(); break;
            // Uncovered or shown again: what was on screen may be gone, so the next frame is drawn.
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN: renderer_->invalidate(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: engine.sendApplicationFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: engine.sendApplicationFocus(false); break;
            case SDL_WINDOWEVENT_MINIMIZED: engine.sendApplicationPause(true); break;
            case SDL_WINDOWEVENT_RESTORED: engine.sendApplicationPause(false); break;
            case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
            default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: engine.sendApplicationPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: engine.sendApplicationPause(false); break;
        default: break;
        }
    }
    return !closeRequested_;
}

void GameWindow::renderAndPresent(Engine& engine) {
    renderer_->render(engine);
    SDL_GL_SwapWindow(window_);
}

bool GameWindow::presentIfChanged(Engine& engine) {
    if (!renderer_->renderIfChanged(engine)) return false;
    SDL_GL_SwapWindow(window_);
    return true;
}

int GameWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void GameWindow::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateDrawableSize();
}

int runWindowed(Engine& engine, const AppOptions& options, const std::atomic<bool>* stop) {
    std::string error;
    auto window = GameWindow::open({.offscreen = options.offscreen}, error);
    if (!window) {
        Log::error("{} (run with --headless to play without one)", error);
        return 1;
    }
    // One frame per refresh of the display. Vsync holds a shown frame to it where the driver
    // has vsync; a frame that shows nothing new (the picture did not change), or a driver
    // without vsync, sleeps out the rest of the period instead of drawing again at once.
    const FramePacer pacer(window->refreshRate());
    Log::info("window: {:.1f} Hz frames, vsync {}", 1.0 / pacer.periodSeconds(),
              window->vsync() ? "on" : "off");
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (window->pumpEvents(engine) && !(stop && stop->load())) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = std::min(float(double(now - last) / ticksPerSecond), kLongestFrameSeconds);
        last = now;
        Input::beginFrame();
        engine.frame(dt);
        window->presentIfChanged(engine);
        const double spent = double(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        if (const unsigned ms = pacer.millisecondsToSleep(spent)) SDL_Delay(ms);
    }
    return 0;
}

DriveProtocol::Stepper windowStepper(Engine& engine, GameWindow& window) {
    return [&engine, &window](int frames) {
        for (int i = 0; i < frames; ++i) {
            window.pumpEvents(engine);
            Input::beginFrame();
            engine.frame(FrameLoop::kFrameSeconds);
        }
        if (!window.offscreen()) window.renderAndPresent(engine);
    };
}

void registerRenderDriveCommands(DriveProtocol& drive, Renderer* renderer) {
    drive.registerCommand("draw", [renderer](const nlohmann::json&) {
        if (!renderer || !renderer->drawsPixels())
            throw DriveError("nothing is drawn in --headless: run with --offscreen or a window");
        renderer->render(Engine::get());
        renderer->finish();
        return nlohmann::json{{"scene", Engine::get().activeScene().name()}};
    });
    drive.registerCommand("screenshot", [renderer](const nlohmann::json& req) {
        const std::string file = DriveProtocol::string(req, "file");
        if (!renderer || !renderer->drawsPixels())
            throw DriveError("no screenshots in --headless: run with --offscreen or a window");
        renderer->render(Engine::get());
        std::string error;
        if (!renderer->screenshot(file, error)) throw DriveError(error);
        const Rect& v = renderer->layout().view;
        return nlohmann::json{{"file", file}, {"width", int(v.width)}, {"height", int(v.height)}};
    });
}

} // namespace swish
