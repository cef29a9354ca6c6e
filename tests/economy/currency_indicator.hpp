#pragma once
#include "economy/currency.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "profile/game_data.hpp"

#include <vector>

namespace swish {

class GameObject;
class Slider;
class Text;

// Reward particles made by code: UI images that fly by their own velocity in real time. The
// indicator steers them into its icon.
class CurrencyBurst : public Component {
public:
    struct Particle {
        Ref<GameObject> object;
        Vec3 velocity{0};
    };
    std::vector<Particle> particles;
    float lifetime = 3.0f; // the burst removes itself after this many real seconds

    int maxParticles() const { return int(particles.size()); }
    void update() override;

private:
    float age_ = 0;
};

// A gauge that counts up (or down) when its amount changes, with a burst of reward particles
// flying into its icon first when the amount grows.
class CurrencyIndicator : public Component {
public:
    static inline Vec3 flyRewardSource{0, 1.5f, 0};
    static inline std::string piggyBankKey = "PIGGY_BANK_GEMS";

    CurrencyType type = CurrencyType::Gem;
    Ref<GameObject> icon;
    float addTime = 0.2f;
    PrefabFn psCurrency; // empty: no burst
    Ref<Slider> slider;
    Ref<Text> expLevelText;

    void onEnable() override; // the gauge takes the stored piggy-bank amount

    // Animates from amountPrev to amount when the type matches, the gauge is shown and the
    // amounts differ; otherwise nothing.
    void updateView(int typeUpdated, int amountPrev, int amount);

    // The value the count-up ends on: amountPrev + 7 steps of (amount - amountPrev) / 7.
    static int countUpEnd(int amountPrev, int amount, float addTime = 0.2f);
    bool animating() const;

private:
    Routine countUp(int amountPrev, int amount);
    Routine flyParticles();
    Ref<GameObject> burst_;
    RoutineId running_ = 0;
};

// A burst of `count` particle images named "Particle" under `parent` (a psCurrency template).
GameObject& makeCurrencyBurst(GameObject* parent, int count = 10);

} // namespace swish
