// The floor under the game's start, as a process of its own: SDL's offscreen video, one window
// and a GL 3.3 core context made as the game makes them, one cleared frame drawn, presented and
// finished, then "drawn" on stdout. Linked against SDL alone, so exec and dynamic linking cost
// what any SDL program pays.
#include <SDL2/SDL.h>

#include <cstdio>

namespace {

using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);
using FinishFn = void (*)();
constexpr unsigned kColorBufferBit = 0x00004000;
constexpr unsigned kDepthBufferBit = 0x00000100;

int fail(const char* what) {
    std::fprintf(stderr, "bare_gl_window: %s: %s\n", what, SDL_GetError());
    return 1;
}

} // namespace

int main() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("no video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window) return fail("no window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return fail("no GL 3.3 core context");
    auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
    auto finish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    if (!clearColor || !clear || !finish) return fail("no GL entry points");
    clearColor(0.1f, 0.1f, 0.15f, 1);
    clear(kColorBufferBit | kDepthBufferBit);
    SDL_GL_SwapWindow(window);
    finish();
    std::puts("drawn");
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
