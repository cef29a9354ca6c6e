#include "game_process.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kRooms = "Canvas/SafeArea_/Pages/MainMenuPanel/RoomSelector/Rooms/Viewport/Content/";
const std::string kCareer = "Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/CareerButton";

std::string step(double s) { return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}"; }

// A returning player (tutorial done) with the given cash, then the menu.
std::vector<std::string> returningPlayer(int cash) {
    return {R"({"cmd":"step","frames":2})",
            R"({"cmd":"prefs.set","key":"userDataLocal","type":"string","value":"{\"Tutorial\":1,\"Cash\":)" +
                std::to_string(cash) + R"(}"})",
            R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})",
            R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})",
            R"({"cmd":"load","scene":"PreloaderScene"})", step(2)};
}

const json& reply(const Session& s, std::size_t i) { return s.replies.at(i); }

TEST(CareerRoad, RoomFeeSearchMatchResultAndBackToTheMenu) {
    const auto dir = freshDataDir("career");
    auto cmds = returningPlayer(350);
    const std::size_t first = cmds.size();
    for (const std::string& c : std::vector<std::string>{
             tapCommand(kCareer), step(1), tapCommand(kRooms + "Room0/Fees"), step(0.1),
             R"({"cmd":"profile"})", R"({"cmd":"scene"})", step(6), R"({"cmd":"scene"})",
             step(70), R"({"cmd":"scene"})", R"({"cmd":"events","since":0})", step(3),
             tapCommand("Canvas/GoToMenuButton"), step(1), R"({"cmd":"scene"})",
             R"({"cmd":"prefs.get","key":"GAME_OFFLINE_TIME"})", R"({"cmd":"profile"})",
             R"({"cmd":"prefs.get","key":"LAST_MATCHES"})",
             R"({"cmd":"prefs.get","key":"LEAGUE_1_DIFFICULTY"})"})
        cmds.push_back(c);
    Session s = play(dir, cmds);
    ASSERT_EQ(s.exitCode, 0) << s.log;
    ASSERT_EQ(s.replies.size(), cmds.size()) << s.log;
    for (std::size_t i = 0; i < cmds.size(); ++i) ASSERT_TRUE(reply(s, i)["ok"]) << cmds[i] << reply(s, i);

    EXPECT_EQ(reply(s, first + 4)["profile"]["Cash"], 300); // room 0's fee of 50
    EXPECT_EQ(reply(s, first + 5)["name"], "OpponentsScene");
    EXPECT_EQ(reply(s, first + 7)["name"], "Court1"); // the search and its reveal are over
    EXPECT_EQ(reply(s, first + 9)["name"], "GameOverScene"); // the 60-second match is over

    bool spent = false;
    for (auto& e : reply(s, first + 10)["events"])
        if (e["name"] == "DollarsSpend" && e["service"] == "attribution") spent = true;
    EXPECT_TRUE(spent);

    EXPECT_EQ(reply(s, first + 14)["name"], "MenuScene");
    EXPECT_FALSE(reply(s, first + 15)["exists"]);
    EXPECT_EQ(reply(s, first + 16)["profile"]["Played"], 1);

    // The result reached the league: a window of ten results, and league 1 moved one step
    // from its start of 0.4 (either table's starting point for a new player).
    const std::string window = reply(s, first + 17)["value"];
    EXPECT_EQ(std::count(window.begin(), window.end(), ';'), 9) << window;
    ASSERT_TRUE(reply(s, first + 18)["exists"]);
    EXPECT_NEAR(std::abs(reply(s, first + 18)["value"].get<double>() - 0.4), 0.05, 1e-4);
}

TEST(CareerRoad, NotEnoughCashChargesNothingAndLocksStayShut) {
    const auto dir = freshDataDir("poor");
    auto cmds = returningPlayer(20);
    const std::size_t first = cmds.size();
    for (const std::string& c : std::vector<std::string>{tapCommand(kCareer), step(1),
                                                         tapCommand(kRooms + "Room0/Fees"), step(1),
                                 R"({"cmd":"profile"})", R"({"cmd":"scene"})",
                                 R"({"cmd":"find","path":")" + kRooms + "Room1/Fees\"}"})
        cmds.push_back(c);
    Session s = play(dir, cmds);
    ASSERT_EQ(s.replies.size(), cmds.size()) << s.log;
    EXPECT_EQ(reply(s, first + 4)["profile"]["Cash"], 20);
    EXPECT_EQ(reply(s, first + 5)["name"], "MenuScene");
    EXPECT_FALSE(reply(s, first + 6)["active"]); // room 1 is locked: no fee button to press
}

TEST(CareerRoad, ProfileNameTypedThroughTheKeyboardKeepsElevenLetters) {
    const auto dir = freshDataDir("profilename");
    const std::string dialog = "Canvas/SafeArea_/Dialogs/ProfileDialog";
    const std::string field = dialog + "/UserName";
    // Fourteen letters, five of them two bytes long: a cut at 11 bytes would split the "é".
    const std::string typed = "\xC3\xA9lo\xC3\xAF" "se-\xC3\xA0" "nne-Zo\xC3\xAB";
    const std::string stored = "\xC3\x89lo\xC3\xAF" "se-\xC3\xA0" "nne"; // É, 11 letters
    auto cmds = returningPlayer(350);
    const std::size_t first = cmds.size();
    for (const std::string& c : std::vector<std::string>{
             tapCommand("Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/ProfileButton"), step(1),
             tapCommand(field), json{{"cmd", "text"}, {"text", typed}}.dump(),
             R"({"cmd":"key","name":"Enter"})", R"({"cmd":"profile"})",
             R"({"cmd":"key","name":"Escape"})", step(1),
             json{{"cmd", "find"}, {"path", dialog}}.dump(), R"({"cmd":"text","text":"x"})",
             R"({"cmd":"key","name":"Tab"})", R"({"cmd":"quit"})"})
        cmds.push_back(c);
    Session s = play(dir, cmds);
    ASSERT_EQ(s.replies.size(), cmds.size()) << s.log;
    for (std::size_t i = first; i < first + 9; ++i) EXPECT_TRUE(reply(s, i)["ok"]) << i << s.log;
    EXPECT_EQ(reply(s, first + 3)["text"], "\xC3\xA9lo\xC3\xAF" "se-\xC3\xA0" "nne")
        << "the field takes eleven letters";
    const json& profile = reply(s, first + 5);
    EXPECT_EQ(profile["profile"]["UserName"], stored);
    EXPECT_NE(profile["text"].get<std::string>().find(stored), std::string::npos)
        << "the name is in the stored profile";
    EXPECT_FALSE(reply(s, first + 8)["active"]) << "Escape closes the dialog once the field let go";
    EXPECT_EQ(reply(s, first + 9)["error"], "no text field has focus");
    EXPECT_EQ(reply(s, first + 10)["error"], "'name' must be Backspace, Enter, Escape or a letter A to Z");
}

} // namespace
