#include "sim.hpp"

#include "plot.hpp"

#include "match/ball.hpp"
#include "match/game_manager.hpp"
#include "match/throw_physics.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/physics.hpp"
#include "profile/game_data.hpp"
#include "testkit/throw_lab.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

namespace swish::sim {
namespace {

namespace fs = std::filesystem;

constexpr float kFlightTimes[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};

// One exact-velocity throw (the rival's kind) and whether it went in.
struct AimThrow {
    int x = 0, z = 0;
    float t = 0;
    bool hit = false;
};

// Throws at an aim point offset from the hoop centre from every position, with every flight
// time the rival uses.
std::vector<AimThrow> aimThrows(ThrowLab& lab, Vec3 offset) {
    GameManager& gm = lab.gm();
    std::vector<AimThrow> out;
    for (const auto& p : std::vector<GameManager::BallPosition>(gm.shootingPositions)) {
        for (float t : kFlightTimes) {
            gm.timeLeft = 1000;
            gm.ResetPlayer();
            Rigidbody* rb = gm.playerBall()->getComponent<Rigidbody>();
            const Vec3 origin(float(p.xPos), 1, float(p.zPos));
            rb->teleport(origin, rb->rotation());
            rb->setUseGravity(true);
            rb->addForce(gm.calculateBestThrowSpeed(origin, throw_physics::kHoopCentre + offset, t),
                         ForceMode::VelocityChange);
            rb->setMaxAngularVelocity(24);
            rb->addRelativeTorque(Vec3(40, 0, 0), ForceMode::VelocityChange);
            gm.isShooting = true;
            const int before = GameData::instance()->PlayerScore;
            Ball* b = gm.playerBall()->getComponent<Ball>();
            lab.runUntil([&] { return b->scored(); }, 2.5);
            out.push_back({int(p.xPos), int(p.zPos), t,
                           GameData::instance()->PlayerScore > before || b->scored()});
        }
    }
    return out;
}

float shareOf(const std::vector<AimThrow>& throws) {
    int hits = 0;
    for (const AimThrow& a : throws)
        hits += a.hit ? 1 : 0;
    return throws.empty() ? 0 : float(hits) / float(throws.size());
}

std::string twoDecimals(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%+.2f", double(v));
    return text;
}

// A colour from blue to red along `share` (0..1) of a ramp.
unsigned ramp(float share) {
    const auto r = unsigned(30 + 200 * share), b = unsigned(230 - 200 * share);
    return (r << 16) | (70u << 8) | b;
}

void startAimCourt(ThrowLab& lab) {
    lab.startRoom(0);
    lab.passPreStart();
    lab.gm().m_stopRival = true;
    lab.gm().ResetPlayerTime = 100; // the sweep places the balls itself
}

} // namespace

// The rival's own aim point (the court's basket point, 0.15 above and beyond) without error.
void rivalAim(const Options& o) {
    ThrowLab lab(o.seed);
    startAimCourt(lab);
    const Vec3 off = lab.gm().basket->transform().position() - throw_physics::kHoopCentre;
    const std::vector<AimThrow> throws = aimThrows(lab, off + Vec3(0, 0.15f, 0.15f));
    std::printf("rival perfect aim share %.3f\n", shareOf(throws));
    std::printf("%-10s", "position");
    for (float t : kFlightTimes)
        std::printf(" %5.1fs", double(t));
    std::printf("\n");
    char share[16];
    std::snprintf(share, sizeof share, "%.3f", double(shareOf(throws)));
    Panel panel;
    panel.title = std::string("Each throw without aim error: green went in, red did not (share ") +
                  share + ")";
    panel.xLabel = "flight time (s)";
    panel.xMin = 0.93f;
    panel.xMax = 1.57f;
    panel.legend = false;
    Series in{"in", Series::Style::Spans, 0x2ca02c, {}, {}, {}};
    Series out{"out", Series::Style::Spans, 0xd62728, {}, {}, {}};
    int row = 0;
    for (std::size_t i = 0; i < throws.size(); i += std::size(kFlightTimes), ++row) {
        const std::string name =
            "(" + std::to_string(throws[i].x) + ", " + std::to_string(throws[i].z) + ")";
        std::printf("%-10s", name.c_str());
        panel.yTicks.push_back({float(row), name});
        for (std::size_t k = 0; k < std::size(kFlightTimes) && i + k < throws.size(); ++k) {
            const AimThrow& a = throws[i + k];
            std::printf(" %6s", a.hit ? "in" : "out");
            Series& s = a.hit ? in : out;
            s.x.push_back(a.t - 0.04f);
            s.xEnd.push_back(a.t + 0.04f);
            s.y.push_back(float(row));
        }
        std::printf("\n");
    }
    panel.yMin = -0.6f;
    panel.yMax = float(row) - 0.4f;
    panel.series = {in, out};
    Figure fig;
    fig.title = "The rival's aim point without error (room 0, seed " + std::to_string(o.seed) + ")";
    fig.width = 900;
    fig.height = 520;
    fig.panels.push_back(std::move(panel));
    const fs::path png = fs::path(o.out) / "rivalaim.png";
    reportFigure(writeFigure(fig, png), png);
}

void aimScan(const Options& o) {
    ThrowLab lab(o.seed);
    startAimCourt(lab);
    const auto positions = lab.gm().shootingPositions;
    std::printf("aim offset from hoop centre: rows dy, columns dz\n       ");
    for (float dz = -0.15f; dz <= 0.31f; dz += o.aimStep)
        std::printf("%6.2f", dz);
    std::printf("\n");
    Panel panel;
    panel.title = "Share of exact throws that go in, per aim offset from the hoop centre";
    panel.xLabel = "aim offset beyond the hoop centre, dz (m)";
    panel.yLabel = "share of throws that went in";
    panel.xMin = -0.17f;
    panel.xMax = 0.33f;
    panel.legendAt = "top right";
    panel.lineMarks = true;
    for (float dy = -0.3f; dy <= 0.31f; dy += o.aimStep) {
        std::printf("%6.2f ", dy);
        Series s{
            "dy " + twoDecimals(dy), Series::Style::Line, ramp((dy + 0.3f) / 0.6f), {}, {}, {}};
        for (float dz = -0.15f; dz <= 0.31f; dz += o.aimStep) {
            lab.gm().shootingPositions = positions;
            lab.gm().ResetPlayerTime = 100;
            const float share = shareOf(aimThrows(lab, Vec3(0, dy, dz)));
            std::printf("%6.2f", share);
            std::fflush(stdout);
            s.x.push_back(dz);
            s.y.push_back(share);
        }
        std::printf("\n");
        panel.series.push_back(s);
    }
    Figure fig;
    fig.title = "Exact throws per aim point, every position and flight time 1 to 1.5 s (room 0, "
                "seed " +
                std::to_string(o.seed) + ")";
    fig.width = 1100;
    fig.height = 700;
    fig.panels.push_back(std::move(panel));
    const fs::path png = fs::path(o.out) / "aim.png";
    reportFigure(writeFigure(fig, png), png);
}

} // namespace swish::sim
