#include "platform/render/trail_renderer.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

#include <glm/geometric.hpp>

#include <algorithm>

namespace swish {

void TrailRenderer::clear() { points_.clear(); }

void TrailRenderer::dropExpired(double now) {
    const auto alive = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return now - p.born < time; });
    points_.erase(points_.begin(), alive);
}

void TrailRenderer::lateUpdate() {
    // Real time: a stroke made while the game is paused fades all the same.
    const double now = Time::unscaledTime();
    dropExpired(now);
    if (!emitting) return;
    const Vec3 at = gameObject().transform().position();
    if (points_.size() >= 2 &&
        glm::length(at - points_[points_.size() - 2].position) < minVertexDistance) {
        points_.back() = {at, now}; // the head follows the object between recorded points
        return;
    }
    points_.push_back({at, now});
}

Mesh& TrailRenderer::rebuildMesh(Vec3 eye) {
    mesh_.vertices.clear();
    mesh_.indices.clear();
    mesh_.version = Mesh::nextVersion();
    const std::size_t n = points_.size();
    if (n < 2 || time <= 0) return mesh_;
    // Ages are taken now, not from the newest point, so a line that stopped growing fades whole.
    const double now = Time::unscaledTime();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 p = points_[i].position;
        const Vec3 along = points_[std::min(i + 1, n - 1)].position - points_[i > 0 ? i - 1 : 0].position;
        Vec3 side = glm::cross(along, eye - p);
        const float len = glm::length(side);
        side = len > 1e-6f ? side / len : Vec3(0);
        // 1 at the head, 0 for a point about to expire: the width and the fade follow it.
        const float life = std::clamp(1.0f - float(now - points_[i].born) / time, 0.0f, 1.0f);
        const Vec3 half = side * (width * 0.5f * life);
        const Vec3 normal = glm::normalize(eye - p);
        mesh_.vertices.push_back({p - half, normal, {life, 0}});
        mesh_.vertices.push_back({p + half, normal, {life, 1}});
    }
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        mesh_.indices.insert(mesh_.indices.end(), {a, c, b, b, c, d});
    }
    return mesh_;
}

} // namespace swish
