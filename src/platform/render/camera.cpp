#include "platform/render/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace swish {

Mat4 Camera::viewMatrix(Vec3 position, Quat rotation) {
    // Into the camera's own (left-handed) frame, then mirror z so forward becomes GL's -z. The
    // mirror leaves x alone, so what is to the camera's right stays on the screen's right.
    const Mat4 worldToCamera = glm::transpose(glm::mat4_cast(rotation)) *
                               glm::translate(Mat4(1), -position);
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * worldToCamera;
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip,
                            farClip);
}

} // namespace swish
