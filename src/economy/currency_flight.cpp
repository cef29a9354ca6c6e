#include "economy/currency_flight.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace swish {

namespace {

constexpr const char* kCanvas = "CurrencyFlightCanvas";
constexpr float kSpread = 320;   // canvas units a second, the burst's first push outwards
constexpr float kLinger = 0.15f; // the landed particles stay this long on the icon

const char* spriteOf(Balance balance) {
    return balance == Balance::Gems ? "gem" : "coin";
}

// The whole text as a number, or nothing: "NO PRIZE" or "1,200" are not counted.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

Vec2 centreOf(const GameObject& obj) {
    const auto* rt = obj.getComponent<RectTransform>();
    return rt ? rt->worldRect().center() : Vec2(0);
}

GameObject& flightCanvas() {
    if (GameObject* found = GameObject::find(kCanvas)) return *found;
    return ui::makeCanvas(kCanvas, {.sortingOrder = CurrencyFlight::sortingOrder});
}

} // namespace

std::vector<Ref<BalanceChipTarget>>& BalanceChipTarget::live() {
    static std::vector<Ref<BalanceChipTarget>> chips;
    return chips;
}

void BalanceChipTarget::onEnable() {
    live().push_back(ref<BalanceChipTarget>());
}

void BalanceChipTarget::onDisable() {
    auto& chips = live();
    chips.erase(std::remove_if(chips.begin(), chips.end(),
                               [this](const Ref<BalanceChipTarget>& r) {
                                   return !r.get() || r.get() == this;
                               }),
                chips.end());
}

BalanceChipTarget* BalanceChipTarget::shown(Balance balance) {
    auto& chips = live();
    for (auto it = chips.rbegin(); it != chips.rend(); ++it)
        if (BalanceChipTarget* chip = it->get();
            chip && chip->balance == balance && chip->gameObject().activeInHierarchy())
            return chip;
    return nullptr;
}

int CurrencyFlight::particlesFor(int amount) {
    return std::clamp(amount, 1, kMaxParticles);
}

CurrencyFlight* makeFlight(Balance balance, int amount, Vec2 from, GameObject& chipIcon) {
    BuildScope scope;
    GameObject& canvas = flightCanvas();
    GameObject& root = ui::makeElement(canvas, "CurrencyFlight", ui::Layout::fill());
    CurrencyFlight& flight = root.addComponent<CurrencyFlight>();
    flight.target = chipIcon.ref();
    const int count = CurrencyFlight::particlesFor(amount);
    for (int i = 0; i < count; ++i) {
        ui::Layout layout = ui::Layout::at({0, 0}, Vec2(CurrencyFlight::kParticleSize));
        layout.anchorMin = layout.anchorMax = {0, 0};
        GameObject& image = ui::makeImage(root, "Particle", spriteOf(balance), layout);
        image.getComponent<Image>()->raycastTarget = false;
        // Spread evenly round the start by the golden angle: no draw from the shared random
        // generator, which the match's seeded draws depend on.
        const float angle = 2.39996f * float(i);
        CurrencyFlight::Particle p{image.ref(), from,
                                   kSpread * Vec2(std::cos(angle), std::sin(angle))};
        flight.place(p);
        flight.particles_.push_back(p);
    }
    flight.takeCounter(chipIcon, amount);
    return &flight;
}

void CurrencyFlight::takeCounter(GameObject& chipIcon, int amount) {
    Text* text = chipIcon.getComponent<Text>();
    const std::optional<int> total = text ? wholeNumber(text->text) : std::nullopt;
    if (!total || *total < amount) return;
    counter_ = text->ref<Text>();
    countTo_ = *total;
    countFrom_ = *total - amount;
    count(countFrom_);
}

// A text changed by its owner meanwhile is left as the owner wrote it.
void CurrencyFlight::count(int value) {
    Text* text = counter_.get();
    if (!text || (!counted_.empty() && text->text != counted_)) return;
    counted_ = std::to_string(value);
    text->text = counted_;
}

CurrencyFlight* CurrencyFlight::fly(Balance balance, int amount, std::optional<Vec2> from) {
    BalanceChipTarget* chip = amount > 0 ? BalanceChipTarget::shown(balance) : nullptr;
    if (!chip) return nullptr;
    const Canvas* canvas = nullptr;
    if (const auto* rt = chip->gameObject().getComponent<RectTransform>()) canvas = rt->canvas();
    const Vec2 centre = canvas ? canvas->rect().center() : Vec2(540, 960);
    return makeFlight(balance, amount, from.value_or(centre), chip->gameObject());
}

void CurrencyFlight::place(Particle& p) const {
    if (GameObject* image = p.image.get())
        if (auto* rt = image->getComponent<RectTransform>()) rt->setAnchoredPosition(p.position);
}

void CurrencyFlight::steer(int released) {
    GameObject* icon = target.get();
    if (icon) end = centreOf(*icon);
    if (!end) return;
    const int count = std::min(released, int(particles_.size()));
    for (int i = 0; i < count; ++i) {
        Particle& p = particles_[std::size_t(i)];
        p.velocity = 0.5f * p.velocity + 4.0f * (*end - p.position);
    }
}

void CurrencyFlight::land() {
    landed_ = true;
    count(countTo_);
    for (Particle& p : particles_) {
        p.velocity = Vec2(0);
        if (end) p.position = *end;
        place(p);
    }
    if (GameObject* icon = target.get()) {
        Tweens::killAll(*icon, true);
        icon->transform().localScale = Vec3(1);
        Tweens::scale(*icon, 1.25f, 0.08f).setLoops(2, LoopType::Yoyo).setUpdate(true);
    }
}

void CurrencyFlight::update() {
    const float dt = Time::unscaledDeltaTime();
    age_ += dt;
    if (landed_) {
        if (age_ >= kLinger) GameObject::destroy(gameObject());
        return;
    }
    for (Particle& p : particles_) {
        p.position += p.velocity * dt;
        place(p);
    }
    if (age_ < kStartWait) return;
    sinceStep_ += dt;
    while (sinceStep_ >= kStep && !landed_) {
        sinceStep_ -= kStep;
        if (steered_ >= 2 * kAddTime) {
            land();
            age_ = 0;
            return;
        }
        steer(++released_);
        steered_ += kStepCounter;
        const float share = std::min(steered_ / (2 * kAddTime), 1.0f);
        count(countFrom_ + int(std::lround(share * float(countTo_ - countFrom_))));
    }
}

} // namespace swish
