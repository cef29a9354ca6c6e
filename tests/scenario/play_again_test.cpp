// PLAY AGAIN on the result of a career match starts the same room again, as its start button
// in the rooms does: the entry fee is paid and the opponent search comes; a player who cannot
// pay is charged nothing and is on the menu.
#include "driven_game.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kCohort = "Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort";
const std::string kRoom1 =
    "Canvas/SafeArea_/Pages/MainMenuPanel/RoomSelector/Rooms/Viewport/Content/Room1/Fees";
constexpr int kRoom1Fee = 100; // content/rooms.json

std::string step(double s) { return stepCommand(s); }

class PlayAgain : public DrivenGame {
protected:
    PlayAgain() : DrivenGame("playagain") {}

    int cash() { return send(R"({"cmd":"profile"})")["profile"].value("Cash", -1); }
    void setProfile(const json& profile) {
        send(json{{"cmd", "prefs.set"},
                  {"key", "userDataLocal"},
                  {"type", "string"},
                  {"value", profile.dump()}}
                 .dump());
    }

    // A returning player whose trophies open the second room, in that room's match, then its
    // result: a loss, 0 to 1 as a give-up.
    void resultOfRoom1(int cash) {
        send(step(2.0 / 60));
        setProfile({{"Tutorial", 1}, {"Cash", cash}, {"TrophiesMax", 200}});
        send(R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})");
        send(R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})");
        send(R"({"cmd":"load","scene":"PreloaderScene"})");
        ASSERT_TRUE(stepUntil([&] { return scene() == "MenuScene"; }, 10));
        send(step(1.5));
        send(tapCommand(kCohort + "/CareerButton"));
        send(step(1));
        send(tapCommand(kRoom1));
        ASSERT_TRUE(stepUntil([&] { return scene() == "Court2"; }, 10));
        send(step(5)); // past the count-down
        send(tapCommand("Canvas/PauseButton"));
        send(step(0.5));
        send(tapCommand("Canvas/PauseDialogPanel/PauseDialog/Body/MenuBtn"));
        ASSERT_TRUE(stepUntil([&] { return scene() == "GameOverScene"; }, 5));
        send(step(1));
    }
};

TEST_F(PlayAgain, StartsTheSameRoomAgainWithItsFeeAndTheSearch) {
    ASSERT_NO_FATAL_FAILURE(resultOfRoom1(1000));
    const int before = cash();
    ASSERT_EQ(before, 1000 - kRoom1Fee) << "a lost match pays nothing";
    send(tapCommand("Canvas/PlayAgainButton"));
    ASSERT_TRUE(stepUntil([&] { return scene() == "OpponentsScene"; }, 1));
    EXPECT_EQ(cash(), before - kRoom1Fee);
    EXPECT_TRUE(stepUntil([&] { return scene() == "Court2"; }, 10)) << "the same room's court";
}

TEST_F(PlayAgain, AFeeThePlayerCannotPayChargesNothingAndGoesToTheMenu) {
    ASSERT_NO_FATAL_FAILURE(resultOfRoom1(kRoom1Fee + 30));
    ASSERT_EQ(cash(), 30);
    send(tapCommand("Canvas/PlayAgainButton"));
    EXPECT_TRUE(stepUntil([&] { return scene() == "MenuScene"; }, 2));
    EXPECT_EQ(cash(), 30);
}

} // namespace
