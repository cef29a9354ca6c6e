#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "platform/core/transform.hpp"

namespace swish {

class GameObject;

// The match camera: stands behind the ball at rest, travels to an end point once the ball is
// thrown, and always looks at a point just under the basket.
class CameraPosition : public Component, public SceneInstance<CameraPosition> {
public:
    Ref<GameObject> ball;
    Ref<GameObject> basket;
    Vec3 CameraEndPoint{0, 3.2f, 5.5f};
    float backDistance = 3;
    float cameraHeight = 2.4f;
    float lerpTime = 1;

    void awake() override;
    void fixedUpdate() override;

    void ResetCamera();
    // Takes the new ball and returns to the aiming view.
    void follow(GameObject& newBall);
    void StartMoving();
    bool moving() const { return isMoving; }

private:
    void standBehindBall();
    void lookAtBasket();
    bool isMoving = false;
};

} // namespace swish
