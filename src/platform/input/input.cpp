#include "platform/input/input.hpp"

#include <cctype>
#include <cstdint>
#include <deque>

namespace swish {
namespace {

enum class EventKind { Down, Move, Up, Back, Letter, Wheel };
struct Event {
    EventKind kind;
    Vec2 pos;
    char letter = 0;
    float notches = 0;
};

struct State {
    Vec2 screen{1080, 1920};
    std::deque<Event> queue;
    bool held = false, down = false, up = false, back = false;
    Vec2 position{0}, previous{0};
    bool movedThisFrame = false;
    std::uint32_t letters = 0; // bit n: the letter 'A' + n was pressed this frame
    float wheel = 0;
    Vec2 wheelAt{0};
} g;

} // namespace

// The frame of a release still counts as a touch, so callers can read Ended and the final
// position.
int Input::touchCount() { return (g.held || g.up) ? 1 : 0; }

Touch Input::getTouch(int index) {
    Touch t;
    if (index != 0 || touchCount() == 0) return t;
    t.position = g.position;
    t.deltaPosition = g.position - g.previous;
    if (g.down) t.phase = TouchPhase::Began;
    else if (g.up) t.phase = TouchPhase::Ended;
    else t.phase = g.movedThisFrame ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

bool Input::getMouseButton(int button) { return button == 0 && g.held; }
bool Input::getMouseButtonDown(int button) { return button == 0 && g.down; }
bool Input::getMouseButtonUp(int button) { return button == 0 && g.up; }
Vec2 Input::mousePosition() { return g.position; }
bool Input::backKeyDown() { return g.back; }
bool Input::letterKeyDown(char letter) {
    const int n = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    return n >= 0 && n < 26 && (g.letters >> n & 1u);
}
float Input::wheelDelta() { return g.wheel; }
Vec2 Input::wheelPosition() { return g.wheelAt; }
Vec2 Input::screenSize() { return g.screen; }
Vec2 Input::toFraction(Vec2 p) { return p / g.screen; }
Vec2 Input::toPixels(Vec2 f) { return f * g.screen; }

void Input::setScreenSize(Vec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) g.screen = pixels;
}
void Input::pointerDown(Vec2 p) { g.queue.push_back({EventKind::Down, p}); }
void Input::pointerMove(Vec2 p) { g.queue.push_back({EventKind::Move, p}); }
void Input::pointerUp(Vec2 p) { g.queue.push_back({EventKind::Up, p}); }
void Input::pressBack() { g.queue.push_back({EventKind::Back, {}}); }
void Input::turnWheel(Vec2 pixels, float notches) {
    g.queue.push_back({EventKind::Wheel, pixels, 0, notches});
}
void Input::pressLetter(char letter) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (upper >= 'A' && upper <= 'Z') g.queue.push_back({EventKind::Letter, {}, upper});
}

void Input::beginFrame() {
    if (g.up) g.held = false;
    g.down = g.up = g.back = false;
    g.letters = 0;
    g.wheel = 0;
    g.movedThisFrame = false;
    g.previous = g.position;
    // Moves coalesce; a press or release ends this frame's batch so each phase gets a frame.
    while (!g.queue.empty()) {
        const Event e = g.queue.front();
        if (e.kind == EventKind::Down) {
            if (g.movedThisFrame) break; // let this frame's moves be seen first
            g.queue.pop_front();
            if (g.held) { // a second press without a release reads as a move
                g.position = e.pos;
                g.movedThisFrame = true;
            } else {
                g.held = g.down = true;
                g.position = g.previous = e.pos;
            }
            break;
        }
        if (e.kind == EventKind::Up) {
            if (g.movedThisFrame && g.held) break;
            g.queue.pop_front();
            if (g.held) {
                g.up = true;
                g.position = e.pos;
            }
            break;
        }
        g.queue.pop_front();
        if (e.kind == EventKind::Back) {
            g.back = true;
            continue;
        }
        if (e.kind == EventKind::Letter) {
            g.letters |= 1u << (e.letter - 'A');
            continue;
        }
        if (e.kind == EventKind::Wheel) { // turns in one frame add up
            g.wheel += e.notches;
            g.wheelAt = e.pos;
            continue;
        }
        g.position = e.pos;
        g.movedThisFrame = true;
    }
}

void Input::reset() { g = State{}; }

} // namespace swish
