#include "platform/render/camera.hpp"

#include "platform/core/game_object.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace swish {

Mat4 Camera::viewMatrix(Vec3 position, Quat rotation) {
    // Into the camera's own (left-handed) frame, then mirror z so forward becomes GL's -z. The
    // mirror leaves x alone, so what is to the camera's right stays on the screen's right.
    const Mat4 worldToCamera =
        glm::transpose(glm::mat4_cast(rotation)) * glm::translate(Mat4(1), -position);
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * worldToCamera;
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip,
                            farClip);
}

std::optional<Vec2> worldToScreenFraction(const GameObject& camera, Vec3 world, float aspect) {
    const Camera defaults;
    const Camera* cam = camera.getComponent<Camera>();
    if (!cam) cam = &defaults;
    const Mat4 view =
        Camera::viewMatrix(camera.transform().position(), camera.transform().rotation());
    const glm::vec4 clip = cam->projectionMatrix(aspect) * view * glm::vec4(world, 1.0f);
    if (clip.w <= 0) return std::nullopt;
    const Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
    return (ndc + Vec2(1.0f)) * 0.5f;
}

} // namespace swish
