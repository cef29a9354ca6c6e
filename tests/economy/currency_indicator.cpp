#include "currency_indicator.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_builders.hpp"

namespace swish {

namespace {
constexpr int kCountUpSteps = 7;
constexpr float kStepCounter = 0.03f;
constexpr double kStepWait = 0.02;
} // namespace

void CurrencyBurst::update() {
    const float dt = Time::unscaledDeltaTime();
    for (Particle& p : particles) {
        if (GameObject* obj = p.object.get())
            obj->transform().setPosition(obj->transform().position() + p.velocity * dt);
    }
    age_ += dt;
    if (age_ >= lifetime) GameObject::destroy(gameObject());
}

void CurrencyIndicator::onEnable() {
    if (Slider* gauge = slider.get())
        gauge->setValueWithoutNotify(float(PlayerPrefs::GetInt(piggyBankKey, 0)));
}

void CurrencyIndicator::updateView(int typeUpdated, int amountPrev, int amount) {
    if (typeUpdated != int(type)) return;
    if (!gameObject().activeSelf() || !gameObject().activeInHierarchy()) return;
    if (amountPrev == amount) return;
    if (running_) stopRoutine(running_);
    running_ = startRoutine(countUp(amountPrev, amount));
}

int CurrencyIndicator::countUpEnd(int amountPrev, int amount, float addTime) {
    const int step = (amount - amountPrev) / kCountUpSteps;
    int shown = amountPrev;
    for (float elapsed = 0; elapsed < addTime; elapsed += kStepCounter) shown += step;
    return shown;
}

bool CurrencyIndicator::animating() const { return running_ && routineRunning(running_); }

Routine CurrencyIndicator::countUp(int amountPrev, int amount) {
    const int difference = amount - amountPrev;
    if (difference > 0 && psCurrency) co_await flyParticles();
    // Integer steps: a remainder below seven is shown the next time the gauge is opened.
    const int step = difference / kCountUpSteps;
    int shown = amountPrev;
    for (float elapsed = 0; elapsed < addTime; elapsed += kStepCounter) {
        shown += step;
        if (Slider* gauge = slider.get()) gauge->setValueWithoutNotify(float(shown));
        co_await realSeconds(kStepWait);
    }
}

Routine CurrencyIndicator::flyParticles() {
    co_await realSeconds(0.01);
    GameObject& burstObj = psCurrency(gameObject().parent());
    burstObj.setActive(true);
    burstObj.transform().setPosition(flyRewardSource);
    burstObj.transform().localScale = Vec3(1);
    burst_ = burstObj.ref();
    co_await realSeconds(0.2);

    auto liveBurst = [this]() -> CurrencyBurst* {
        GameObject* obj = burst_.get();
        return obj ? obj->getComponent<CurrencyBurst>() : nullptr;
    };
    CurrencyBurst* ps = liveBurst();
    const int maxParticles = ps ? ps->maxParticles() : 0;
    const GameObject* target = icon.get();
    const Vec3 end = target ? target->transform().position() : transform().position();

    int released = 1;
    for (float elapsed = 0; elapsed < 2 * addTime && (ps = liveBurst()); elapsed += kStepCounter) {
        const int count = std::min(released, maxParticles);
        for (int i = 0; i < count; ++i) {
            auto& p = ps->particles[std::size_t(i)];
            if (GameObject* obj = p.object.get())
                p.velocity = 0.5f * p.velocity + 4.0f * (end - obj->transform().position());
        }
        ++released;
        co_await realSeconds(kStepWait);
    }
    if ((ps = liveBurst())) {
        for (auto& p : ps->particles) {
            p.velocity = Vec3(0);
            if (GameObject* obj = p.object.get()) obj->transform().setPosition(end);
        }
    }
}

GameObject& makeCurrencyBurst(GameObject* parent, int count) {
    BuildScope scope;
    GameObject& root = parent ? ui::makeElement(*parent, "CurrencyBurst",
                                                ui::Layout::at({0, 0}, {10, 10}))
                              : GameObject::create("CurrencyBurst");
    CurrencyBurst& burst = root.addComponent<CurrencyBurst>();
    for (int i = 0; i < count; ++i) {
        GameObject& p = ui::makeImage(root, "Particle", "gem", ui::Layout::at({0, 0}, {48, 48}));
        const Vec3 spread{Random::range(-300.0f, 300.0f), Random::range(-300.0f, 300.0f), 0};
        burst.particles.push_back({p.ref(), spread});
    }
    return root;
}

} // namespace swish
