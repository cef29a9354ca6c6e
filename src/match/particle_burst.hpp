#pragma once
#include "platform/core/component.hpp"
#include "platform/core/time.hpp"

namespace swish {

// A one-shot particle effect (the rim's shock, the board's stars). The renderer draws a burst
// for `duration` seconds after each play; the match only starts and stops it.
class ParticleBurst : public Component {
public:
    float duration = 1.0f;

    void play() {
        ++plays_;
        startedAt_ = Time::time();
    }
    void stop() { startedAt_ = -1; }
    bool isPlaying() const { return startedAt_ >= 0 && Time::time() - startedAt_ < duration; }
    int plays() const { return plays_; }

private:
    int plays_ = 0;
    double startedAt_ = -1;
};

} // namespace swish
