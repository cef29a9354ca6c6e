#include "game_process.hpp"

#include <gtest/gtest.h>

using namespace swish::scenario;

namespace {

const std::string kPage = "Canvas/SafeArea_/Pages/BattlePassPanel";
std::string step(double s) { return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}"; }
std::string pref(const char* key) {
    return std::string(R"({"cmd":"prefs.get","key":")") + key + "\"}";
}
std::string find(const std::string& path) { return R"({"cmd":"find","path":")" + path + "\"}"; }

// A start on a chosen date joins that date's season; the developer key B adds points only in a
// --debug run; a month on the clock ends the season once, and the countdown stays positive.
TEST(BattlePassRoad, ASeasonFollowsTheClockAndTheDebugKeyAddsPoints) {
    for (const bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "--debug" : "plain");
        const auto dir = freshDataDir(debug ? "pass-debug" : "pass-plain");
        const std::vector<std::string> cmds = {
            // A returning player past the lesson and the guided steps, at the menu.
            R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})",
            R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})",
            R"({"cmd":"step","frames":2})",
            R"({"cmd":"prefs.set","key":"userDataLocal","type":"string","value":"{\"Tutorial\":1}"})",
            R"({"cmd":"load","scene":"PreloaderScene"})", step(4),
            R"({"cmd":"key","name":"B"})", step(0.5),
            pref("BATTLEPASS_SEASON"), pref("BATTLEPASS_LEVEL"),                  // 8, 9
            R"({"cmd":"tap","path":"Canvas/SafeArea_/BottomPanel/BattlePassTab"})", step(1),
            find(kPage + "/Header/SeasonText"), find(kPage + "/Header/TimerText"), // 12, 13
            R"({"cmd":"clock.advance","seconds":-86400})", step(1),
            find(kPage + "/Header/TimerText"),                                     // 16
            R"({"cmd":"clock.advance","seconds":2592000})", step(1),
            pref("BATTLEPASS_SEASON"), pref("BATTLEPASS_LEVEL"),                  // 19, 20
            find(kPage + "/Header/TimerText"), R"({"cmd":"quit"})"};              // 21
        Session s = play(dir, cmds, std::string("--clock 2020-11-22T06:00:00Z") +
                                        (debug ? " --debug" : ""));
        ASSERT_EQ(s.replies.size(), cmds.size()) << s.log;
        for (const auto& r : s.replies) EXPECT_TRUE(r["ok"].get<bool>()) << r.dump();
        EXPECT_EQ(s.replies[8]["value"], 2) << "22 November 2020 is in the second season";
        EXPECT_EQ(s.replies[9].value("value", 0), debug ? 5 : 0) << "2000 points: level 5 (1500) and 500";
        EXPECT_EQ(s.replies[12]["text"], "SEASON 2");
        EXPECT_EQ(s.replies[13]["text"], "ENDS IN 20d 17h ");
        EXPECT_EQ(s.replies[16]["text"], "ENDS IN 21d 17h ") << "the season stays when the clock goes back";
        // Back a day and on thirty: 21 December, in the third season (13 December to 3 January).
        EXPECT_EQ(s.replies[19]["value"], 3);
        EXPECT_EQ(s.replies[20]["value"], 0);
        EXPECT_EQ(s.replies[21]["text"], "ENDS IN 12d 17h ");
        EXPECT_EQ(s.exitCode, 0);
    }
}

} // namespace
