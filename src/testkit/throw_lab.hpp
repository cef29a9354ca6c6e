#pragma once
#include "platform/core/transform.hpp"

#include <memory>

namespace swish {

class Engine;
class GameManager;
class GameObject;

// The twelve courts and the tutorial court, with empty stand-ins for the scenes a match leads
// to (menu, search, result), for runs that play matches and nothing else.
void registerCourtsAlone(Engine& engine);

// A court played headless on the real engine and physics at 60 frames a second: the balance
// simulator, the throw tests and the match benchmark drive matches through it. It owns the
// engine, keeps the preferences in memory and feeds the finger through Input like a device.
class ThrowLab {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit ThrowLab(unsigned seed);
    ~ThrowLab();
    ThrowLab(const ThrowLab&) = delete;
    ThrowLab& operator=(const ThrowLab&) = delete;

    // Loads the court of `room` and runs its first frame (tutorial 1 = tutorial done).
    void startRoom(int room, int tutorial = 1, int coreGroup = 0);
    // Loads the tutorial court with a new player's lesson and runs its first frame.
    void startLesson();
    // Runs frames until the pre-start is over and the player may throw.
    void passPreStart();
    void step(int frames = 1);
    void runSeconds(double seconds);
    // Steps until `done` holds or `limit` seconds pass; true when it held.
    template <class F> bool runUntil(F done, double limit) {
        for (int i = 0; i < static_cast<int>(limit * 60.0 + 0.5); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // A swipe from `from` to `to` (screen fractions) in `frames` frames of moves, then the
    // finger is lifted.
    void swipe(Vec2 from, Vec2 to, int frames = 12);
    // Moves the player's waiting ball to a shooting position (the next balls stand there too).
    void onlyPosition(int x, int z);

    // Steps the current match to its end (at most `limit` seconds) with nobody throwing for the
    // player, and returns what the rival threw and scored in it.
    struct RivalCount {
        int throws = 0, hits = 0;
    };
    RivalCount finishMatchCountingRival(double limit = 120);

    GameManager& gm();
    Engine& engine() { return *engine_; }
    bool inMatch() const; // the court is still the active scene

private:
    std::unique_ptr<Engine> engine_;
};

} // namespace swish
