#include "platform/physics/cloth.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/world_impl.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace swish {

Cloth::~Cloth() {
    if (world_) world_->remove(*this);
}

void Cloth::onEnable() {
    if (PhysicsWorld* w = Physics::current()) w->add(*this);
    placed_ = false; // wakes up at its rest pose, wherever the object now is
}

void Cloth::onDisable() {
    if (world_) world_->remove(*this);
}

void Cloth::clear() {
    rest_.clear();
    positions_.clear();
    previous_.clear();
    pinned_.clear();
    constraints_.clear();
    segmentIndices_.clear();
    triangleIndices_.clear();
    placed_ = false;
    ordered_ = false;
}

int Cloth::addParticle(Vec3 localRest, bool pinned) {
    rest_.push_back(localRest);
    positions_.push_back(localRest);
    previous_.push_back(localRest);
    pinned_.push_back(pinned ? 1 : 0);
    placed_ = false;
    return int(rest_.size() - 1);
}

void Cloth::addConstraint(int a, int b) {
    const auto n = int(rest_.size());
    if (a < 0 || b < 0 || a >= n || b >= n || a == b) return;
    const float wa = pinned_[std::size_t(a)] ? 0.0f : 1.0f;
    const float wb = pinned_[std::size_t(b)] ? 0.0f : 1.0f;
    // A constraint between two pinned particles can never move anything: it is only drawn.
    if (wa + wb > 0)
        constraints_.push_back({std::uint32_t(a), std::uint32_t(b),
                                glm::length(rest_[std::size_t(a)] - rest_[std::size_t(b)]),
                                wa / (wa + wb), wb / (wa + wb)});
    ordered_ = false;
    segmentIndices_.push_back(std::uint32_t(a));
    segmentIndices_.push_back(std::uint32_t(b));
}

void Cloth::addTriangle(int a, int b, int c) {
    const auto n = int(rest_.size());
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;
    for (int i : {a, b, c})
        triangleIndices_.push_back(std::uint32_t(i));
}

void Cloth::buildTube(float topRadius, float bottomRadius, float length, int rings, int segments) {
    clear();
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const float step = 2 * float(std::numbers::pi) / float(segments);
    for (int k = 0; k < rings; ++k) {
        const float t = float(k) / float(rings - 1);
        const float r = topRadius + (bottomRadius - topRadius) * t;
        for (int s = 0; s < segments; ++s)
            addParticle(
                Vec3(r * std::cos(step * float(s)), -length * t, r * std::sin(step * float(s))),
                k == 0);
    }
    auto at = [segments](int k, int s) { return k * segments + (s % segments); };
    for (int k = 0; k < rings; ++k)
        for (int s = 0; s < segments; ++s) {
            addConstraint(at(k, s), at(k, s + 1));
            if (k + 1 == rings) continue;
            addConstraint(at(k, s), at(k + 1, s));
            addTriangle(at(k, s), at(k + 1, s), at(k + 1, s + 1));
            addTriangle(at(k, s), at(k + 1, s + 1), at(k, s + 1));
        }
}

void Cloth::buildGrid(float width, float height, int columns, int rows) {
    clear();
    columns = std::max(columns, 2);
    rows = std::max(rows, 2);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            addParticle(Vec3(width * (float(c) / float(columns - 1) - 0.5f),
                             -height * float(r) / float(rows - 1), 0),
                        r == 0);
    auto at = [columns](int r, int c) { return r * columns + c; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (c + 1 < columns) addConstraint(at(r, c), at(r, c + 1));
            if (r + 1 < rows) addConstraint(at(r, c), at(r + 1, c));
            if (r + 1 < rows && c + 1 < columns) {
                addTriangle(at(r, c), at(r + 1, c), at(r + 1, c + 1));
                addTriangle(at(r, c), at(r + 1, c + 1), at(r, c + 1));
            }
        }
}

void Cloth::setSphereColliders(std::vector<Ref<SphereCollider>> spheres) {
    spheres_ = std::move(spheres);
    sphereSamples_.reserve(spheres_.size());
}

void Cloth::resetToRest() {
    const Mat4 m = transform().localToWorld();
    for (std::size_t i = 0; i < rest_.size(); ++i) {
        positions_[i] = Vec3(m * Vec4(rest_[i], 1));
        previous_[i] = positions_[i];
    }
    placed_ = true;
}

void Cloth::placePinned() {
    const Mat4 m = transform().localToWorld();
    for (std::size_t i = 0; i < rest_.size(); ++i)
        if (pinned_[i]) positions_[i] = previous_[i] = Vec3(m * Vec4(rest_[i], 1));
}

void Cloth::collideWithSpheres() {
    for (const SphereSample& s : sphereSamples_) {
        const float reach = s.radius + collisionMargin;
        for (std::size_t i = 0; i < positions_.size(); ++i) {
            if (pinned_[i]) continue;
            const Vec3 d = positions_[i] - s.center;
            const float d2 = glm::dot(d, d);
            if (d2 >= reach * reach) continue;
            const float len = std::sqrt(d2);
            // A particle at the very centre is sent straight down, out of the way of a ball.
            const Vec3 dir = len > 1e-6f ? d / len : Vec3(0, -1, 0);
            positions_[i] = s.center + dir * reach;
        }
    }
}

namespace {
bool g_viewOpen = false;
}

void Cloth::setViewOpen(bool open) {
    g_viewOpen = open;
}

bool Cloth::viewOpen() { return g_viewOpen; }

void Cloth::simulate(float dt, Vec3 gravity) {
    if (rest_.empty() || !(simulateUnseen || g_viewOpen)) return;
    if (!placed_) resetToRest();
    placePinned();

    // Spheres clear of the cloth's bounds (with room for this step's motion) are skipped:
    // most of the time the balls are nowhere near the net.
    Vec3 lo = positions_.front(), hi = positions_.front();
    for (const Vec3& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    sphereSamples_.clear();
    for (const Ref<SphereCollider>& ref : spheres_) {
        const SphereCollider* sc = ref.get();
        if (!sc || !sc->gameObject().activeInHierarchy()) continue;
        const Transform& t = sc->transform();
        const Vec3 scale = physics_detail::lossyScale(t);
        const Vec3 center(t.localToWorld() * Vec4(sc->center(), 1));
        const float radius = sc->radius() * std::max({scale.x, scale.y, scale.z});
        const Vec3 reach(radius + collisionMargin + 0.5f);
        if (glm::any(glm::lessThan(center + reach, lo)) ||
            glm::any(glm::greaterThan(center - reach, hi)))
            continue;
        sphereSamples_.push_back({center, radius});
    }

    const Vec3 accel = (useGravity ? gravity : Vec3(0)) + externalAcceleration;
    const float keep = 1 - std::clamp(damping, 0.0f, 1.0f);
    const Vec3 push = accel * (dt * dt);
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        if (pinned_[i]) continue;
        const Vec3 p = positions_[i];
        positions_[i] += (p - previous_[i]) * keep + push;
        previous_[i] = p;
    }

    if (!ordered_) orderConstraints();
    const float k = std::clamp(stiffness, 0.0f, 1.0f);
    for (int it = 0; it < std::max(solverIterations, 1); ++it) {
        solveConstraints(k);
        if (!sphereSamples_.empty()) collideWithSpheres();
    }
}

// Solving the constraints in the order they were added makes each wait for the square root and
// division of the one before (neighbours share a particle), so the solve ran at the latency of
// that chain. Colouring them so that no two of one colour share a free particle, and solving
// colour by colour, leaves long runs of independent constraints that the processor overlaps. It
// is still Gauss-Seidel, in another order: the net settles the same way. Pinned particles never
// move, so sharing one does not tie two constraints.
void Cloth::orderConstraints() {
    std::vector<std::uint32_t> usedColours(rest_.size(), 0); // a bit per colour touching it
    std::vector<std::pair<int, Constraint>> byColour;
    byColour.reserve(constraints_.size());
    for (const Constraint& c : constraints_) {
        const std::uint32_t taken = (pinned_[c.a] ? 0 : usedColours[c.a]) |
                                    (pinned_[c.b] ? 0 : usedColours[c.b]);
        const int colour = std::min(std::countr_one(taken), 31); // 32 colours: never reached
        usedColours[c.a] |= 1u << colour;
        usedColours[c.b] |= 1u << colour;
        byColour.push_back({colour, c});
    }
    std::stable_sort(byColour.begin(), byColour.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t i = 0; i < byColour.size(); ++i)
        constraints_[i] = byColour[i].second;
    ordered_ = true;
}

// The hot loop of the cloth (constraints × iterations every step): it works on a local pointer
// and the precomputed end shares, so no pinned flags are looked up per constraint.
void Cloth::solveConstraints(float k) {
    Vec3* p = positions_.data();
    for (const Constraint& c : constraints_) {
        Vec3& a = p[c.a];
        Vec3& b = p[c.b];
        const Vec3 d = b - a;
        const float len = std::sqrt(glm::dot(d, d));
        if (len < 1e-9f) continue;
        const float share = k * (len - c.rest) / len;
        a += d * (share * c.shareA);
        b -= d * (share * c.shareB);
    }
}

} // namespace swish
