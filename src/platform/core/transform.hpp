#pragma once
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace swish {

class GameObject;
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Position, rotation and scale relative to the parent object. World values are composed through
// the parent chain on demand: scenes are small and shallow, so no cache is kept.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition = Vec3(0);
    Quat localRotation = Quat(1, 0, 0, 0);
    Vec3 localScale = Vec3(1);

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const; // degrees
    void setEulerAngles(Vec3 degrees);
    Mat4 localToWorld() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    // Turns so that +z points at the target (world up stays up).
    void lookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));

private:
    GameObject& owner_;
};

} // namespace swish
