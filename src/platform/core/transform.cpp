/*
 * Composes world position and rotation from local values by walking up the parents on each call.
 * Only local values are stored, so the world setters convert their argument through the parent's
 * current pose, and a parent that moves later carries the child along.
 */
#include "platform/core/transform.hpp"

#include "platform/core/game_object.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace swish {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
    // The product acts from right to left: scale, then rotation, then translation.
    Mat4 local = glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1), localScale);
    if (auto* p = parent()) return p->localToWorld() * local;
    return local;
}

Vec3 Transform::position() const {
    if (auto* p = parent()) return Vec3(p->localToWorld() * Vec4(localPosition, 1));
    return localPosition;
}

void Transform::setPosition(Vec3 world) {
    if (auto* p = parent())
        localPosition = Vec3(glm::inverse(p->localToWorld()) * Vec4(world, 1));
    else
        localPosition = world;
}

Quat Transform::rotation() const {
    if (auto* p = parent()) return p->rotation() * localRotation;
    return localRotation;
}

void Transform::setRotation(Quat world) {
    if (auto* p = parent())
        localRotation = glm::inverse(p->rotation()) * world;
    else
        localRotation = world;
}

Vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::setEulerAngles(Vec3 degrees) { setRotation(Quat(glm::radians(degrees))); }

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction to normalise, so the rotation
    // stays as it was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // An up vector nearly parallel to dir cannot fix the roll, so +z stands in for it.
    Vec3 up = std::abs(glm::dot(dir, worldUp)) > 0.9999f ? Vec3(0, 0, 1) : worldUp;
    // quatLookAtLH points +z along dir, which is the forward axis used throughout the game.
    setRotation(glm::quatLookAtLH(dir, up));
}

} // namespace swish
