#pragma once
#include "match/score_rules.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

#include <string>
#include <string_view>

namespace swish {

class GameObject;

// The player's ball: remembers what it touched during its flight and reports a score when it
// has come down through the rim's plane and then entered the basket volume.
class Ball : public Component {
public:
    float AutoDestroyTimer = 2; // seconds from the first floor contact to the ball's end
    std::string texture;        // the surface it is drawn with; empty for the plain ball
    bool BoardColisionPlayer = false;
    bool RimColisionPlayer = false;
    bool RimLevel = false;
    ShotOrigin origin; // set by the match controller when it places the ball
    bool inLesson = false; // set by the match controller: the lesson counts the ball's landing

    void awake() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

    bool scored() const { return scored_; }

private:
    Ref<GameObject> tail_;
    bool scored_ = false;
    bool landed_ = false;
};

// The ball as a body: a basketball's size and a mass the throw's force constants are tuned for
// (docs/throw_physics.md).
inline constexpr float kBallRadius = 0.12f;
inline constexpr float kBallMass = 2.0f;

// Bounciness of a ball before and after it scored (a scored ball drops livelier through the net).
inline constexpr float kBallBounciness = 0.4f;
inline constexpr float kScoredBallBounciness = 0.75f;

// Shared between both balls: whether a trigger entry counts as coming down through the rim.
bool comesDownThroughRim(const GameObject& ball);
// Shows a ball's tail when special effects are on.
void showTail(const Ref<GameObject>& tail);
// A ball's tail, made with the ball; a ball without one is said once, naming `who`.
Ref<GameObject> bindTail(GameObject& ball, std::string_view who);
// Sets the bounciness of every collider of the ball.
void setBallBounciness(GameObject& ball, float bounciness);

} // namespace swish
