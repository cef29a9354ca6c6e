#pragma once
#include "economy/currency.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

#include <optional>
#include <string>
#include <vector>

namespace swish {

class GameObject;
class Text;

// Where a balance's reward particles land: the icon of a balance chip. The newest one that is
// on screen takes them.
class BalanceChipTarget : public Component {
public:
    Balance balance = Balance::Cash;

    void onEnable() override;
    void onDisable() override;
    // The chip icon of that balance on screen now; null when none is shown.
    static BalanceChipTarget* shown(Balance balance);

private:
    static std::vector<Ref<BalanceChipTarget>>& live();
};

// Coins or gems flying into their chip when a balance grows: a burst of images at a point of
// the screen (its centre unless told), released one per step of 0.02 s and steered into the
// chip's icon, gone on arrival, the chip giving a pulse as they land. A target that is itself a
// number already showing the new total (a prize line) counts up to it from the old one as the
// particles come in. It runs in real time on a canvas of its own over every other, so it shows
// over any dialog, and removes itself.
class CurrencyFlight : public Component {
public:
    static constexpr int kMaxParticles = 10;
    static constexpr float kParticleSize = 56;
    static constexpr float kStartWait = 0.2f; // the burst spreads before it is steered
    static constexpr float kStep = 0.02f;
    static constexpr float kStepCounter = 0.03f;
    static constexpr float kAddTime = 0.2f; // the steering lasts twice this on the counter
    static constexpr int sortingOrder = 200;

    // The flight for a credit of `amount`, or null when no chip of that balance is on screen.
    // `from` is a point in canvas units (origin at the bottom left).
    static CurrencyFlight* fly(Balance balance, int amount, std::optional<Vec2> from = {});
    // One particle a unit up to ten.
    static int particlesFor(int amount);

    Ref<GameObject> target;  // the chip's icon
    std::optional<Vec2> end; // where the particles land, in canvas units

    void update() override;
    bool landed() const { return landed_; }
    int particleCount() const { return int(particles_.size()); }

private:
    struct Particle {
        Ref<GameObject> image;
        Vec2 position{0};
        Vec2 velocity{0};
    };
    void place(Particle& p) const;
    void steer(int released);
    void land();
    void takeCounter(GameObject& chipIcon, int amount);
    void count(int value);
    friend CurrencyFlight* makeFlight(Balance, int, Vec2, GameObject&);

    std::vector<Particle> particles_;
    float age_ = 0;
    float steered_ = 0; // the step counter
    float sinceStep_ = 0;
    int released_ = 0;
    bool landed_ = false;
    // The number counted up, while no one else has written to it.
    Ref<Text> counter_;
    int countFrom_ = 0;
    int countTo_ = 0;
    std::string counted_;
};

} // namespace swish
