/*
 * Follows the player's ball through its flight and reports at most one score for it. Collisions
 * set the board and rim flags, the rim-level trigger arms the score on the way down, and the
 * basket trigger then passes the flags and the ball's origin to GameManager. The first floor
 * contact starts the ball's removal.
 */
#include "match/ball.hpp"

#include "sound/audio_manager.hpp"
#include "match/game_manager.hpp"
#include "match/hud_names.hpp"
#include "match/match_links.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/physics.hpp"
#include "profile/game_data.hpp"

namespace swish {

bool comesDownThroughRim(const GameObject& ball) {
    // A ball rising through the hoop from below must not arm the score.
    const Rigidbody* body = ball.getComponent<Rigidbody>();
    // Without a body there is no velocity to judge, so the entry counts as downward.
    return !body || body->velocity().y <= 0;
}

void showTail(const Ref<GameObject>& tail) {
    if (!GameData::instance() || GameData::instance()->SpecialEfects != 1) return;
    if (GameObject* t = tail.get()) t->setActive(true);
}

Ref<GameObject> bindTail(GameObject& ball, std::string_view who) {
    GameObject* tail = ball.requireChild(hud::ballTail, who);
    return tail ? tail->ref() : Ref<GameObject>{};
}

void setBallBounciness(GameObject& ball, float bounciness) {
    if (auto* c = ball.getComponent<SphereCollider>()) c->setBounciness(bounciness);
}

void Ball::awake() {
    tail_ = bindTail(gameObject(), "Ball");
}

void Ball::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const std::string& tag = collision.gameObject->tag();
    if (tag == "Floor") {
        SoundEffects::playBounce(gameObject(), collision);
        // Later bounces still sound, but must not report the landing again or schedule another
        // destroy.
        if (landed_) return;
        landed_ = true;
        if (inLesson) matchLinks().tutorialBallLanded();
        GameObject::destroy(gameObject(), AutoDestroyTimer);
    } else if (tag == "Board") {
        BoardColisionPlayer = true;
    } else if (tag == "Rim") {
        if (!RimColisionPlayer) {
            AudioManager::PlaySoundEffect(AudioManager::SoundEffects::RimColision);
            matchLinks().hapticTap(false);
        }
        RimColisionPlayer = true;
    }
}

void Ball::onTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == "RimLevel") {
        if (comesDownThroughRim(gameObject())) RimLevel = true;
    } else if (tag == "Basket" && RimLevel && !scored_) {
        // Set before reporting, so entering the basket volume again cannot score twice.
        scored_ = true;
        if (GameManager* gm = GameManager::instance())
            gm->AddPlayerScore(BoardColisionPlayer, RimColisionPlayer, origin);
        matchLinks().hapticTap(true);
        showTail(tail_);
        setBallBounciness(gameObject(), kScoredBallBounciness);
    }
}

} // namespace swish
