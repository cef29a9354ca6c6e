// The throw on the real binary: a room match reached through the menu, the finger fed through
// the drive protocol, the outcome read back from the ball and the HUD.
#include "game_process.hpp"
#include "match/score_rules.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kCareer = "Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/CareerButton";
const std::string kRoom0Fee =
    "Canvas/SafeArea_/Pages/MainMenuPanel/RoomSelector/Rooms/Viewport/Content/Room0/Fees";
const std::string kPlayerScore = "Canvas/ScorePanel/PlayerCard/PlayerScore";

std::string step(double s) { return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}"; }
std::string find(const std::string& path) { return R"({"cmd":"find","path":")" + path + "\"}"; }
std::string touch(const char* phase, double x, double y) {
    return std::string(R"({"cmd":"touch","phase":")") + phase + R"(","x":)" + std::to_string(x) +
           R"(,"y":)" + std::to_string(y) + "}";
}

// A swipe length inside the main scoring run of each shooting position at Precision 0, from
// the balance simulator's playability table (docs/throw_physics.md).
double scoringSwipe(int x, int z) {
    if (z >= 8) return 0.62;
    if (z >= 6) return x != 0 ? 0.545 : 0.55;
    return 0.47;
}

class RoomMatch : public ::testing::Test {
protected:
    RoomMatch() : dir_(freshDataDir("throw")), game_(dir_) {}

    json send(const std::string& command) {
        json r = game_.send(command);
        EXPECT_TRUE(r.is_object() && r.value("ok", false)) << command << " → " << r;
        return r;
    }
    // A returning player pays room 0's fee and waits out the rival search.
    void enterRoom0() {
        send(step(2.0 / 60));
        send(R"({"cmd":"prefs.set","key":"userDataLocal","type":"string","value":"{\"Tutorial\":1,\"Cash\":350}"})");
        send(R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})");
        send(R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})");
        send(R"({"cmd":"load","scene":"PreloaderScene"})");
        send(step(2));
        send(tapCommand(kCareer));
        send(step(1));
        send(tapCommand(kRoom0Fee));
        send(step(6));
        ASSERT_EQ(send(R"({"cmd":"scene"})")["name"], "Court1");
        send(step(0.5));
    }
    std::array<double, 3> ball() {
        const json r = send(find("PlayerBall"));
        return {r["position"][0], r["position"][1], r["position"][2]};
    }
    int score() { return std::stoi(send(find(kPlayerScore))["text"].get<std::string>()); }

    std::filesystem::path dir_;
    LiveGame game_;
};

TEST_F(RoomMatch, ScoringSwipeRaisesThePlayerScoreByThePointTable) {
    enterRoom0();
    const auto at = ball();
    const int x = int(std::lround(at[0])), z = int(std::lround(at[2]));
    const int before = score();
    const double v = scoringSwipe(x, z);
    send(R"({"cmd":"swipe","from":[0.5,0.15],"to":[0.5,)" + std::to_string(0.15 + v) +
         R"(],"seconds":0.2})");
    send(step(3)); // flight, the basket and the score's count-up
    const int gained = score() - before;
    using swish::ShotKind;
    EXPECT_TRUE(gained == swish::playerPoints(z, ShotKind::Clean, false, false) ||
                gained == swish::playerPoints(z, ShotKind::Rim, false, false))
        << "from (" << x << ", " << z << ") with a swipe of " << v << " the score rose by "
        << gained;
    EXPECT_EQ(game_.quit(), 0);
}

TEST_F(RoomMatch, SwipeStraightDownThrowsNothingAndBlocksUntilTheFingerIsLifted) {
    enterRoom0();
    const auto placed = ball();
    send(touch("down", 0.5, 0.6));
    send(step(1.0 / 60));
    for (int i = 1; i <= 10; ++i) {
        send(touch("move", 0.5, 0.6 - 0.03 * i));
        send(step(1.0 / 60));
    }
    send(step(2.1)); // held past the auto-throw, which fires with the downward swipe
    EXPECT_EQ(ball(), placed);
    for (int i = 1; i <= 10; ++i) { // still held: swiping up now throws nothing
        send(touch("move", 0.5, 0.3 + 0.06 * i));
        send(step(1.0 / 60));
    }
    send(touch("up", 0.5, 0.9));
    send(step(0.5));
    EXPECT_EQ(ball(), placed);
    // A new touch throws again.
    send(R"({"cmd":"swipe","from":[0.5,0.15],"to":[0.5,0.6],"seconds":0.2})");
    send(step(0.2));
    EXPECT_NE(ball(), placed);
    EXPECT_EQ(game_.quit(), 0);
}

} // namespace
