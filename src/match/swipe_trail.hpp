#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

namespace swish {

class GameObject;
class TrailRenderer;

// The trail that follows the finger: shown when a touch begins, placed 30 units in front of the
// camera under the finger while the touch lasts, and drawn as a fading line (the trail object's
// TrailRenderer, given one if it has none). When the finger lifts the line stops growing and
// fades out, and the trail object is hidden once nothing of it is left.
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
    TrailRenderer* line() const;
    void follow(Vec2 screenPoint);
};

} // namespace swish
