#include "scenes/court_fire.hpp"

#include "match/hud_names.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/mesh_renderer.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace swish {
namespace {

constexpr const char* kFlameSprite = "fire_flame";
constexpr const char* kIndicatorSprite = "board_indicator";
constexpr float kBallRadius = 0.12f; // the flames are sized to a ball, whatever it is
constexpr float kFlameAspect = 1.5f; // the sprite's height over its width

// Young flames are white-hot yellow, old ones deep red; alpha fades them out.
Color flameColour(float age, float alpha) {
    const Color young = Color::fromBytes(255, 236, 150), old = Color::fromBytes(230, 52, 18);
    const float t = std::clamp(age, 0.0f, 1.0f);
    return Color{young.r + (old.r - young.r) * t, young.g + (old.g - young.g) * t,
                 young.b + (old.b - young.b) * t, std::clamp(alpha, 0.0f, 0.99f)};
}

std::shared_ptr<const Mesh> flameCard() {
    static const auto card = std::make_shared<const Mesh>(Mesh::quad({1, kFlameAspect}));
    return card;
}

// The tongues of one fire, moved every frame in world space: the ball under them spins, the
// flames do not.
class Flames : public Component {
public:
    bool burst = false; // a burst flies outward once; a burning ball's fire goes on
    int count = 10;

    void start() override {
        born_ = Time::time();
        for (int i = 0; i < count; ++i) {
            GameObject& tongue = GameObject::create("Flame" + std::to_string(i), &gameObject());
            tongue.addComponent<MeshRenderer>(flameCard(), Material{.color = flameColour(0, 0.9f),
                                                                    .texture = kFlameSprite,
                                                                    .lit = false,
                                                                    .specular = 0});
            tongues_.push_back(tongue.ref());
        }
        lateUpdate();
    }

    void lateUpdate() override {
        const GameObject* cam = GameObject::find("Main Camera");
        const Vec3 centre = transform().position();
        const Vec3 eye = cam ? cam->transform().position() : centre - Vec3(0, 0, 3);
        Vec3 toEye = eye - centre;
        toEye.y = 0;
        toEye = glm::length(toEye) > 1e-4f ? glm::normalize(toEye) : Vec3(0, 0, -1);
        const Vec3 up(0, 1, 0), side = glm::cross(up, toEye);
        const float now = float(Time::time() - born_);
        for (std::size_t i = 0; i < tongues_.size(); ++i) {
            GameObject* tongue = tongues_[i].get();
            if (!tongue) continue;
            place(*tongue, int(i), now, centre, side, toEye);
            // A card turned to the eye about the vertical, so the flames always stand up.
            tongue->transform().lookAt(tongue->transform().position() - toEye);
        }
    }

private:
    void place(GameObject& tongue, int i, float now, Vec3 centre, Vec3 side, Vec3 toEye) {
        const float spread = float(i) / float(count);
        const float angle = 2 * glm::pi<float>() * spread;
        auto* card = tongue.getComponent<MeshRenderer>();
        float age = 0, size = 0, alpha = 0;
        Vec3 at = centre;
        if (burst) {
            // Out from the hoop in every direction, growing, then gone after a second.
            age = std::min(now / 1.0f, 1.0f);
            const Vec3 out = side * std::cos(angle) + Vec3(0, 1, 0) * std::sin(angle);
            at += out * (0.1f + 0.9f * age) + toEye * 0.2f;
            size = 0.25f + 0.35f * age;
            alpha = 1 - age;
        } else {
            // Each tongue lives for a fraction of a second, born on the ball's rim in the view
            // and rising as it thins; its neighbours are at other points of their lives.
            const float life = 0.45f + 0.15f * std::fmod(spread * 7.3f, 1.0f);
            age = std::fmod(now / life + spread * 3.7f, 1.0f);
            const float rim = kBallRadius * 0.85f;
            at += side * (std::cos(angle) * rim) + Vec3(0, std::sin(angle) * rim * 0.7f, 0) +
                  Vec3(0, age * 0.22f, 0);
            // The lower half of the ring licks over the ball's face, small and thin, so that the
            // ball still shows through; the upper half burns behind and above it.
            const bool front = std::sin(angle) < 0;
            at += toEye * (front ? kBallRadius * 1.1f : -kBallRadius * 0.2f);
            size = (0.17f + 0.05f * std::sin(now * 11 + float(i))) * (1 - 0.6f * age) *
                   (front ? 0.6f : 1.0f);
            alpha = std::min(1.0f, 4 * (1 - age)) * (front ? 0.55f : 0.9f);
        }
        tongue.transform().setPosition(at + Vec3(0, size * kFlameAspect * 0.35f, 0));
        tongue.transform().localScale = Vec3(size, size, size);
        if (card) card->material.color = flameColour(age, alpha);
    }

    double born_ = 0;
    std::vector<Ref<GameObject>> tongues_;
};

void addFlames(GameObject& obj, bool burst, int count) {
    if (obj.getComponent<Flames>()) return;
    Flames& flames = obj.addComponent<Flames>();
    flames.burst = burst;
    flames.count = count;
}

void lightIndicator(GameObject& indicator, Color tint) {
    if (indicator.findChild("Glow")) return;
    // The painted square is 59 × 45 cm, its centre 20 cm under the board's; the card is drawn
    // 80 × 66 around it, a few centimetres in front of the board.
    constexpr float kPulsedScale = 0.05f;
    GameObject& glow = GameObject::create("Glow", &indicator);
    glow.transform().localPosition = Vec3(0, -0.2f, -0.04f) / kPulsedScale;
    glow.addComponent<MeshRenderer>(
        std::make_shared<const Mesh>(Mesh::quad(Vec2(0.80f, 0.66f) / kPulsedScale)),
        Material{.color = tint, .texture = kIndicatorSprite, .lit = false, .specular = 0});
}

} // namespace

void dressFireEffect(GameObject& effect) {
    addFlames(effect, false, 12);
}

void dressFireExplosion(GameObject& explosion) {
    addFlames(explosion, true, 16);
}

void dressBoardIndicators(GameObject& board) {
    if (GameObject* gold = board.findChild(hud::boardIndicator))
        lightIndicator(*gold, Color{1.0f, 0.78f, 0.2f, 0.95f});
    if (GameObject* green = board.findChild(hud::boardIndicatorGreen))
        lightIndicator(*green, Color{0.3f, 1.0f, 0.4f, 0.95f});
}

} // namespace swish
