// The ball chosen in the collection, or stepped to on the menu's switcher, is the ball the
// player throws in the next match: the real binary, the ball's surface read off the court.
#include "game_process.hpp"

#include <gtest/gtest.h>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kMain = "Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/";
const std::string kPage = "Canvas/SafeArea_/BallsPanel/";
const std::string kCards = kPage + "Scroll View/Viewport/Content/";

std::string step(double s) { return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}"; }
std::string find(const std::string& path) { return json{{"cmd", "find"}, {"path", path}}.dump(); }
std::string pref(const std::string& key) { return json{{"cmd", "prefs.get"}, {"key", key}}.dump(); }

class BallChoice : public ::testing::Test {
protected:
    BallChoice() : dir_(freshDataDir("ballchoice")), game_(dir_) {}
    ~BallChoice() override { std::filesystem::remove_all(dir_); }

    json send(const std::string& command) {
        json r = game_.send(command);
        EXPECT_TRUE(r.is_object() && r.value("ok", false)) << command << " → " << r;
        return r.is_object() ? r : json::object();
    }
    std::string scene() { return send(R"({"cmd":"scene"})").value("name", ""); }
    template <class Done> bool stepUntil(Done done, double limit) {
        for (double waited = 0; !done(); waited += 0.1) {
            if (waited >= limit || game_.hung()) return false;
            send(step(0.1));
        }
        return true;
    }

    void returningPlayer(int cash) {
        send(step(2.0 / 60));
        send(json{{"cmd", "prefs.set"}, {"key", "userDataLocal"}, {"type", "string"},
                  {"value", json{{"Tutorial", 1}, {"Cash", cash}}.dump()}}
                 .dump());
        send(R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})");
        send(R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})");
        send(R"({"cmd":"load","scene":"PreloaderScene"})");
        ASSERT_TRUE(stepUntil([&] { return scene() == "MenuScene"; }, 10));
        send(step(1.5));
    }

    // PRACTICE, then the surface of the player's ball on the court.
    std::string ballInPractice() {
        send(tapCommand(kMain + "PracticeButton"));
        EXPECT_TRUE(stepUntil([&] { return scene().rfind("Court", 0) == 0; }, 5));
        EXPECT_TRUE(stepUntil([&] { return send(find("PlayerBall")).value("exists", false); }, 10));
        return send(find("PlayerBall")).value("texture", "");
    }
    void backToMenu() {
        send(R"({"cmd":"load","scene":"MenuScene"})");
        ASSERT_TRUE(stepUntil([&] { return scene() == "MenuScene"; }, 2));
        send(step(1.5));
    }

    std::filesystem::path dir_;
    LiveGame game_;
};

TEST_F(BallChoice, TheBallChosenInTheCollectionOrOnTheSwitcherIsTheBallOfTheNextMatch) {
    ASSERT_NO_FATAL_FAILURE(returningPlayer(2000));
    EXPECT_EQ(ballInPractice(), "BallTexture0");
    ASSERT_NO_FATAL_FAILURE(backToMenu());

    // Bought in the collection (opened from the ball preview) and so chosen.
    send(tapCommand(kMain + "ChangeBallPanel/GuiBall"));
    send(step(1));
    send(tapCommand(kCards + "Ball3"));
    send(step(0.5));
    send(tapCommand(kPage + "DialogsBG/BuyDialog/BuyButton"));
    send(step(0.5));
    EXPECT_EQ(send(find(kCards + "Ball3/Plate/Selected")).value("active", false), true);
    send(R"({"cmd":"back"})");
    send(step(1));
    EXPECT_FALSE(send(find(kPage)).value("exists", true)) << "the back key closes the screen";
    const json profile = send(R"({"cmd":"profile"})")["profile"];
    EXPECT_EQ(profile["Cash"], 800);
    EXPECT_EQ(profile["UserBall"], 3);
    EXPECT_EQ(send(pref("ITEM_Ball_3_EQUIPED")).value("value", 0), 1);
    EXPECT_EQ(send(pref("ITEM_Ball_0_EQUIPED")).value("value", 1), 0);
    EXPECT_EQ(ballInPractice(), "BallTexture3");

    // The switcher steps through the two owned balls only: back to the first.
    ASSERT_NO_FATAL_FAILURE(backToMenu());
    send(tapCommand(kMain + "ChangeBallPanel/Next"));
    send(step(0.2));
    EXPECT_EQ(send(R"({"cmd":"profile"})")["profile"]["UserBall"], 0);
    EXPECT_EQ(ballInPractice(), "BallTexture0");
    EXPECT_EQ(game_.quit(), 0);
}

} // namespace
