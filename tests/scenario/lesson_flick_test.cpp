// A new player's first flicks in the lesson, made as a person makes them: straight up from the
// ball where it is drawn, of the lengths people flick without being told.
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace swish::scenario;
using nlohmann::json;

namespace {

std::string step(double s) {
    return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}";
}
const std::string kClickOk =
    R"({"cmd":"tap","path":"Canvas/PrivacyController/PrivacyDialog/Body/OkButton"})";
const std::string kLessonText =
    R"({"cmd":"find","path":"Canvas/Tutorial/TutorialPanel/TutorialText"})";

// The goals the lesson's text counts ("... HIT GOAL n/3 TIMES").
int goalsCounted(const json& text) {
    const std::string t = text.value("text", "");
    const auto at = t.find("HIT GOAL ");
    return at == std::string::npos ? -1 : t[at + 9] - '0';
}

TEST(LessonFlicks, ANewPlayersFirstThreeNaturalFlicksFromTheBallScoreAtLeastTwice) {
    LiveGame game(freshDataDir("lesson-flicks"));
    game.send(step(2));
    game.send(kClickOk);
    game.send(step(2));
    ASSERT_EQ(game.send(R"({"cmd":"scene"})")["name"], "_1SportHoll");
    int goals = 0;
    for (double v : {0.40, 0.50, 0.60}) {
        const json ball = game.send(R"({"cmd":"find","path":"PlayerBall"})");
        ASSERT_TRUE(ball.contains("screen")) << ball.dump();
        const double x = ball["screen"][0], y = ball["screen"][1];
        ASSERT_GT(y, 0.0);
        ASSERT_LT(y + v, 1.0) << "the flick fits above the drawn ball";
        game.send(R"({"cmd":"swipe","from":[)" + std::to_string(x) + "," + std::to_string(y) +
                  "],\"to\":[" + std::to_string(x) + "," + std::to_string(y + v) +
                  "],\"seconds\":0.15}");
        game.send(step(1.6)); // the flight, up to where a goal has counted
        const json text = game.send(kLessonText);
        // The third goal's landing leaves for the menu; until then the text counts.
        if (text.value("exists", false) && goalsCounted(text) >= 0) goals = goalsCounted(text);
        game.send(step(1.2)); // the next ball
    }
    if (game.send(R"({"cmd":"scene"})")["name"] == "MenuScene") goals = 3;
    EXPECT_GE(goals, 2);
    EXPECT_EQ(game.quit(), 0);
}

} // namespace
