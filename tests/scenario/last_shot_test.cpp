// The end of a match on the real binary: the last shot's points are on the match screen by the
// time "TIME OUT!" shows, and they are the points the result screen then gives.
#include "game_process.hpp"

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
const std::string kRivalScore = "Canvas/ScorePanel/RivalPanel/RivalCard/RivalScore";
const std::string kMessage = "Canvas/MessagePanel/GuiMessage";
constexpr int kLastShotCohort = 5; // "CORE_GAMEPLAY_GROUP": one last throw follows the clock

class LastShot : public ::testing::Test {
protected:
    LastShot() : dir_(freshDataDir("last-shot")), game_(dir_) {}

    json send(const std::string& command) {
        json r = game_.send(command);
        EXPECT_TRUE(r.is_object() && r.value("ok", false)) << command << " → " << r;
        return r;
    }
    json find(const std::string& path) { return send(R"({"cmd":"find","path":")" + path + "\"}"); }
    std::string text(const std::string& path) { return find(path).value("text", ""); }
    std::string scene() { return send(R"({"cmd":"scene"})").value("name", ""); }
    void step(double seconds) {
        send(R"({"cmd":"step","seconds":)" + std::to_string(seconds) + "}");
    }
    void setInt(const std::string& key, int value) {
        send(R"({"cmd":"prefs.set","key":")" + key + R"(","type":"int","value":)" +
             std::to_string(value) + "}");
    }
    // Steps a frame at a time until `done`, at most `limit` seconds; false when it never came.
    template <class Done> bool stepUntil(Done done, double limit) {
        for (int frame = 0; frame < int(limit * 60); ++frame) {
            if (done()) return true;
            send(R"({"cmd":"step","frames":1})");
        }
        return done();
    }

    // A returning player in the last-shot cohort pays room 0's fee and waits out the search.
    void enterRoom0() {
        step(2.0 / 60);
        send(R"({"cmd":"prefs.set","key":"userDataLocal","type":"string",)"
             R"("value":"{\"Tutorial\":1,\"Cash\":350}"})");
        setInt("PRIVACY_CONFIRMED", 1);
        setInt("TUTORIAL_STEP", 29);
        setInt("CORE_GAMEPLAY_GROUP", kLastShotCohort);
        send(R"({"cmd":"load","scene":"PreloaderScene"})");
        step(2);
        send(tapCommand(kCareer));
        step(1);
        send(tapCommand(kRoom0Fee));
        step(6);
        ASSERT_EQ(scene(), "Court1");
    }

    // A flick straight up from the resting ball, of a length inside the scoring run of its
    // shooting position at Precision 0 (docs/throw_physics.md).
    void scoringFlick() {
        const json ball = find("PlayerBall");
        ASSERT_TRUE(ball.value("active", false));
        const double z = ball["position"][2];
        const double length = z >= 7.5 ? 0.62 : z >= 5.5 ? 0.55 : 0.47;
        send(R"({"cmd":"swipe","from":[0.5,0.15],"to":[0.5,)" + std::to_string(0.15 + length) +
             R"(],"seconds":0.2})");
    }

    std::filesystem::path dir_;
    LiveGame game_;
};

TEST_F(LastShot, TheScoreOnTheMatchScreenAtTimeOutIsTheResultsScore) {
    ASSERT_NO_FATAL_FAILURE(enterRoom0());
    // The player lets the clock run out; the rival plays on.
    ASSERT_TRUE(stepUntil([&] { return text(kMessage) == "Last Shot\nScore X4"; }, 120));
    ASSERT_NO_FATAL_FAILURE(scoringFlick());
    // The basket ends the phase at the clock's next tick.
    ASSERT_TRUE(stepUntil([&] { return text(kMessage) == "TIME OUT!"; }, 8));
    const std::string shownPlayer = text(kPlayerScore);
    const std::string shownRival = text(kRivalScore);

    ASSERT_TRUE(stepUntil([&] { return scene() == "GameOverScene"; }, 5));
    step(0.5);
    const std::string resultPlayer = text("Canvas/PlayerScore");
    ASSERT_NE(resultPlayer, "0") << "the last shot missed: the case needs its basket";
    EXPECT_EQ(shownPlayer, resultPlayer);
    EXPECT_EQ(shownRival, text("Canvas/RivalScore"));
    EXPECT_EQ(game_.quit(), 0);
}

} // namespace
