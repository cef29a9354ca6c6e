#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

namespace swish {

class GameObject;

// The trail that follows the finger: shown while a touch lasts, placed 30 units in front of
// the camera under the finger.
class SwipeTrail : public Component {
public:
    Ref<GameObject> camShow;
    Ref<GameObject> knifeTrail;

    void start() override;
    void update() override;

    // The world point under a screen point (fractions), `depth` units in front of the camera.
    static Vec3 screenPointAt(const GameObject& camera, Vec2 fraction, float depth);

private:
    void setShown(bool shown);
};

} // namespace swish
