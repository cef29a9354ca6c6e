#include "game_process.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

using namespace swish::scenario;
using nlohmann::json;
using namespace std::string_literals;

namespace {

const std::string kScene = R"({"cmd":"scene"})";
const std::string kCareer = "Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/CareerButton";
const std::string kRoom0Fee =
    "Canvas/SafeArea_/Pages/MainMenuPanel/RoomSelector/Rooms/Viewport/Content/Room0/Fees";
const std::string kClickOk =
    R"({"cmd":"tap","path":"Canvas/PrivacyController/PrivacyDialog/Body/OkButton"})";
std::string step(double s) { return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}"; }
std::string pref(const char* key) { return std::string(R"({"cmd":"prefs.get","key":")") + key + "\"}"; }
// A straight swipe that scores from the lesson's shooting position, then the flight.
const std::string kLessonSwipe = R"({"cmd":"swipe","from":[0.5,0.15],"to":[0.5,0.78],"seconds":0.2})";
const std::string kLessonText = R"({"cmd":"find","path":"Canvas/Tutorial/TutorialPanel/TutorialText"})";
std::vector<std::string> threeLessonGoals() {
    return {kLessonSwipe, step(3), kLessonSwipe, step(3), kLessonSwipe, step(3)};
}

TEST(FirstLaunch, FreshFolderStartsANewPlayerOnTheTutorialCourtThenTheMenu) {
    const auto dir = freshDataDir("first");
    // The consent dialog is answered first, then the routing goes on.
    std::vector<std::string> cmds = {step(2), kClickOk, step(0.1), kScene,
                                     R"({"cmd":"profile"})", pref("SESSION_NUMBER_TRUE"),
                                     pref("OldBallsLoaded"), kLessonText,
                                     R"({"cmd":"find","path":"Canvas/ScorePanel/RivalPanel"})",
                                     R"({"cmd":"find","path":"PlayerBall"})"};
    const std::size_t goals = cmds.size();
    for (const auto& c : threeLessonGoals()) cmds.push_back(c);
    cmds.insert(cmds.begin() + goals + 4, kLessonText); // after two goals
    cmds.insert(cmds.begin() + goals + 5, pref("HittedPlayerBall"));
    for (const auto& c : {step(0.5), kScene, R"({"cmd":"profile"})"s, pref("HittedPlayerBall"),
                          R"({"cmd":"quit"})"s})
        cmds.push_back(c);
    Session s = play(dir, cmds);
    ASSERT_EQ(s.exitCode, 0) << s.log;
    ASSERT_EQ(s.replies.size(), cmds.size()) << s.log;
    EXPECT_EQ(s.replies[3]["name"], "_1SportHoll");
    EXPECT_EQ(s.replies[3]["index"], 10);

    const json& p = s.replies[4]["profile"];
    EXPECT_EQ(p["Cash"], 350);
    EXPECT_EQ(p["Coins"], 40);
    EXPECT_EQ(p["Points"], 5);
    EXPECT_EQ(p["UserName"], "Guest (You)");
    EXPECT_EQ(p["Trophies"], json(std::vector<int>(13, 0)));
    EXPECT_EQ(p["cards"].size(), 11u); // one zero card per legacy ball
    for (auto& c : p["cards"]) EXPECT_EQ(c, 0);
    EXPECT_EQ(p["Tutorial"], 0);

    // The stored text keeps the record's declared field order.
    const std::string text = s.replies[4]["text"];
    const char* order[] = {"UserName", "UserFBID", "UserEmail", "UserBall", "OpenBalls",
                           "HourlyRewarded", "DailyRewarded", "Cash", "TrophiesMax", "Coins",
                           "Points", "Winings", "Played", "RaceRecord", "Rank", "Tutorial",
                           "freeGiftTimeStart", "goalGiftTimeStart", "giftTimeStart",
                           "OpenedGifts", "giftGoals", "gifts", "cards", "Trophies",
                           "RewardBallTimeStart", "RewardedWatches", "DailyWatchesCounter"};
    std::size_t last = 0;
    for (const char* field : order) {
        const auto at = text.find(std::string("\"") + field + "\":");
        ASSERT_NE(at, std::string::npos) << field;
        EXPECT_GT(at + 1, last) << field << " is out of order";
        last = at + 1;
    }
    EXPECT_EQ(text.find("AssetsHash"), std::string::npos);

    EXPECT_EQ(s.replies[5]["value"], 1);
    EXPECT_EQ(s.replies[6]["value"], 1);
    // The lesson: its text counts the goals, the coach's rival stays away, and the ball stands
    // at the lesson's shooting position.
    EXPECT_EQ(s.replies[7]["text"], "Throw Basketball\nHIT GOAL 0/3 TIMES");
    EXPECT_FALSE(s.replies[8]["active"]) << "no rival in the lesson";
    EXPECT_EQ(s.replies[9]["position"], json({0.0, 1.0, 6.0}));
    EXPECT_EQ(s.replies[goals + 4]["text"], "Throw Basketball\nHIT GOAL 2/3 TIMES");
    // The lesson's goals count toward the goal chest while it plays...
    EXPECT_EQ(s.replies[goals + 5]["value"], 2);
    // ...and once the third goal's ball lands, the menu, with the lesson recorded as over and
    // the goal chest's count back at none.
    EXPECT_EQ(s.replies[cmds.size() - 4]["name"], "MenuScene");
    EXPECT_EQ(s.replies[cmds.size() - 3]["profile"]["Tutorial"], 1);
    EXPECT_EQ(s.replies[cmds.size() - 2]["value"], 0);

    Session again = play(dir, {step(1), pref("SESSION_NUMBER_TRUE")});
    ASSERT_EQ(again.replies.size(), 2u) << again.log;
    EXPECT_EQ(again.replies[1]["value"], 2);
}

// After the lesson the guided steps lead a new player from the menu into the first room; the
// position survives a relaunch, and the guidance ends with the first PLAY.
TEST(FirstLaunch, GuidedStepsAfterTheLessonResumeAfterARelaunchAndEndAtTheFirstRoom) {
    const auto dir = freshDataDir("relaunch");
    const std::string popupText =
        R"({"cmd":"find","path":"TutorialController/TutorialPopup/Body/DescText"})";
    const std::string popupOk =
        R"({"cmd":"tap","path":"TutorialController/TutorialPopup/Body/OkButton"})";
    const std::string careerHand = R"({"cmd":"find","path":")" + kCareer + R"(/TutorialArrow"})";
    std::vector<std::string> cmds = {step(2), kClickOk, step(1)};
    for (const auto& c : threeLessonGoals()) cmds.push_back(c);
    for (const auto& c : {step(1.5), kScene, popupText, R"({"cmd":"quit"})"s}) cmds.push_back(c);
    Session first = play(dir, cmds);
    ASSERT_EQ(first.replies.size(), cmds.size()) << first.log;
    ASSERT_EQ(first.replies[cmds.size() - 3]["name"], "MenuScene");
    EXPECT_EQ(first.replies[cmds.size() - 2]["text"],
              "YOUR FIRST MATCH\nBeat a real rival\nto win cash and trophies.");

    // Relaunched before the popup was closed: the menu, not the lesson, and the same popup.
    // (The popup comes in for a moment after the menu: it is pressed once it stands still.)
    Session again = play(dir, {step(3.5), kScene, R"({"cmd":"profile"})", popupText, popupOk,
                               step(1), careerHand, tapCommand(kCareer), step(1.5),
                               R"({"cmd":"find","path":")" + kRoom0Fee + R"(/TutorialArrow"})",
                               tapCommand(kRoom0Fee), step(0.2), pref("TUTORIAL_FINISH"),
                               R"({"cmd":"find","path":"TutorialController/TutorialOverlay"})",
                               R"({"cmd":"events"})"});
    ASSERT_EQ(again.replies.size(), 15u) << again.log;
    for (const json& r : again.replies) EXPECT_TRUE(r["ok"]) << r;
    EXPECT_EQ(again.replies[1]["name"], "MenuScene");
    EXPECT_EQ(again.replies[2]["profile"]["Tutorial"], 1);
    EXPECT_TRUE(again.replies[3]["active"]);
    EXPECT_TRUE(again.replies[6]["active"]) << "the hand points at CAREER";
    EXPECT_TRUE(again.replies[9]["active"]) << "then at the first room's fee";
    EXPECT_EQ(again.replies[12]["value"], 1);
    EXPECT_FALSE(again.replies[13]["active"]) << "the overlay goes with the last click";
    std::vector<std::string> steps;
    for (const json& e : again.replies[14]["events"])
        if (e["name"] == "Tutorial" && e["params"].contains("Step"))
            steps.push_back(e["params"]["Step"].get<std::string>());
    // The first PLAY of a new player reports the last step and nothing between.
    EXPECT_EQ(steps, (std::vector<std::string>{"0_InitFirst3Throws", "1_PlayWithCoach",
                                               "2_CareerClick", "5_TutorialDone"}));
}

// The developer key that finishes the tutorial works only in a --debug run.
TEST(FirstLaunch, TheFinishTutorialKeyActsOnlyWithDebug) {
    for (const bool debug : {true, false}) {
        const auto dir = freshDataDir(debug ? "key-debug" : "key-plain");
        Session s = play(dir, {step(2), kClickOk, step(1), R"({"cmd":"key","name":"Y"})", step(1),
                               kScene, pref("TUTORIAL_FINISH"), R"({"cmd":"profile"})"},
                         debug ? "--debug" : "");
        ASSERT_EQ(s.replies.size(), 8u) << s.log;
        EXPECT_EQ(s.replies[5]["name"], debug ? "MenuScene" : "_1SportHoll") << debug;
        EXPECT_EQ(s.replies[6]["exists"], debug) << debug;
        EXPECT_EQ(s.replies[7]["profile"]["Tutorial"], debug ? 1 : 0) << debug;
    }
}

TEST(FirstLaunch, UnreadableProfileTextStartsFreshAndIsKeptAside) {
    const auto dir = freshDataDir("badprofile");
    // This launch only plants the text. The command itself is valid JSON; its string value, {not
    // json, is what fails to parse when the next launch reads it as the profile.
    play(dir, {R"({"cmd":"prefs.set","key":"userDataLocal","type":"string","value":"{not json"})"});
    Session s = play(dir, {step(1), R"({"cmd":"profile"})", R"({"cmd":"prefs.keys"})"});
    ASSERT_EQ(s.exitCode, 0) << s.log;
    ASSERT_EQ(s.replies.size(), 3u) << s.log;
    EXPECT_EQ(s.replies[1]["profile"]["Cash"], 350);
    bool keptAside = false;
    // rfind with position 0 can match only at the start, so this is a prefix test. The underscore
    // keeps the plain userDataLocal key from counting as the copy.
    for (auto& k : s.replies[2]["keys"])
        if (k.get<std::string>().rfind("userDataLocal_", 0) == 0) keptAside = true;
    EXPECT_TRUE(keptAside) << s.replies[2].dump();
    EXPECT_NE(s.log.find("userDataLocal"), std::string::npos) << s.log;
}

TEST(FirstLaunch, CorruptPreferenceStoreIsKeptAsideAndANewOneStarts) {
    const auto dir = freshDataDir("baddb");
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the game opens the file.
    std::ofstream(dir / "prefs.db") << "this is not a database, it is a shopping list";
    Session s = play(dir, {step(1), pref("SESSION_NUMBER_TRUE")});
    ASSERT_EQ(s.exitCode, 0) << s.log;
    ASSERT_EQ(s.replies.size(), 2u) << s.log;
    // The count starts at 1 again, as in an empty folder.
    EXPECT_EQ(s.replies[1]["value"], 1);
    bool kept = false;
    for (auto& e : std::filesystem::directory_iterator(dir))
        kept |= e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
    EXPECT_TRUE(kept);
    EXPECT_NE(s.log.find("prefs.db"), std::string::npos) << s.log;
}

TEST(Content, BrokenRowIsNamedAndTheGameExitsWithCodeTwo) {
    const auto dir = freshDataDir("content");
    const auto content = dir / "content";
    std::filesystem::copy(SWISH_CONTENT_DIR, content);
    std::string rooms;
    {
        std::ifstream in(content / "rooms.json");
        rooms.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Break the fee of the second room.
    const auto second = rooms.find("\"entryFee\"", rooms.find("\"entryFee\"") + 1);
    ASSERT_NE(second, std::string::npos);
    // The insertion goes right after the second fee's colon: "entryFee": 100 would become
    // "entryFee":"lots" , "x": 100. The file stays well-formed JSON with a text where a number
    // belongs, so the failure has to come from the check of the row and not from the parser.
    rooms.replace(rooms.find(':', second) + 1, 0, "\"lots\" , \"x\":");
    std::ofstream(content / "rooms.json") << rooms;

    const std::string env = "SWISH_CONTENT_DIR=" + content.string();
    // The check-only run and an ordinary launch must both refuse the content in the same way.
    for (const char* args : {"--check-content", ""}) {
        Session s = play(dir, {kScene}, args, env);
        EXPECT_EQ(s.exitCode, 2) << args << s.log;
        EXPECT_NE(s.log.find("rooms.json"), std::string::npos) << s.log;
        // Rows are counted from zero, so the second room is row 1.
        EXPECT_NE(s.log.find("row 1"), std::string::npos) << s.log;
        EXPECT_NE(s.log.find("entryFee"), std::string::npos) << s.log;
    }
}

// With no display to show it, the game says so and ends, instead of playing on in a window
// that nobody can see or close.
TEST(FirstLaunch, WithoutADisplayTheGameSaysSoAndEndsWithAnError) {
    const auto dir = freshDataDir("nodisplay");
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 " +
                            std::string(SWISH_BINARY) + " --data-dir " + dir.string() + " 2>&1";
    std::string out;
    int status = -1;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        status = ::pclose(p);
    }
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "124 is the timeout: it ran on\n" << out;
    EXPECT_NE(out.find("no display found"), std::string::npos) << out;
}

} // namespace
