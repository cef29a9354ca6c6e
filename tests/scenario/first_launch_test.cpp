/*
 * Launches the game through play() on temporary data folders and checks what a first start, a
 * relaunch and damaged stored or content data lead to. The whole command list goes in up front and
 * the replies are read by position, so a command added in the middle shifts every later index.
 * Where a test launches twice it passes the same folder, which is how the state written by one run
 * reaches the next. The content test also points the game at an altered copy of the content folder
 * through an environment variable.
 */
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kScene = R"({"cmd":"scene"})";
const std::string kClickOk =
    R"({"cmd":"click","path":"Canvas/PrivacyController/PrivacyDialog/Body/OkButton"})";
// std::to_string writes six decimals, so step(0.1) sends "seconds":0.100000.
std::string step(double s) { return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}"; }
// The key is pasted in unescaped, so it must hold no quotes or backslashes.
std::string pref(const char* key) { return std::string(R"({"cmd":"prefs.get","key":")") + key + "\"}"; }

TEST(FirstLaunch, FreshFolderStartsANewPlayerOnTheTutorialCourtThenTheMenu) {
    const auto dir = freshDataDir("first");
    // The consent dialog is answered first, then the routing goes on.
    Session s = play(dir, {step(2), kClickOk, step(0.1), kScene, R"({"cmd":"profile"})",
                           pref("SESSION_NUMBER_TRUE"), pref("OldBallsLoaded"), step(35), kScene,
                           R"({"cmd":"quit"})"});
    ASSERT_EQ(s.exitCode, 0) << s.log;
    // One reply per command: reply 3 is the scene after the consent click, 4 the profile, 5 and 6
    // the two preferences, 8 the scene after 35 more seconds. The size check must stop the test,
    // since indexing past the end of the vector is undefined.
    ASSERT_EQ(s.replies.size(), 10u) << s.log;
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

    // The stored text keeps the record's declared field order.
    const std::string text = s.replies[4]["text"];
    const char* order[] = {"UserName", "UserFBID", "UserEmail", "UserBall", "OpenBalls",
                           "HourlyRewarded", "DailyRewarded", "Cash", "TrophiesMax", "Coins",
                           "Points", "Winings", "Played", "RaceRecord", "Rank", "Tutorial",
                           "freeGiftTimeStart", "goalGiftTimeStart", "giftTimeStart",
                           "OpenedGifts", "giftGoals", "gifts", "cards", "Trophies",
                           "RewardBallTimeStart", "RewardedWatches", "DailyWatchesCounter"};
    // One past the start of the previous field. Comparing at + 1 with it demands a strictly later
    // position, and starting from 0 still lets the first field match at position 0.
    std::size_t last = 0;
    for (const char* field : order) {
        // The quotes and the colon belong to the search text: without them "Trophies" would
        // already be found inside "TrophiesMax", which comes much earlier.
        const auto at = text.find(std::string("\"") + field + "\":");
        ASSERT_NE(at, std::string::npos) << field;
        EXPECT_GT(at + 1, last) << field << " is out of order";
        last = at + 1;
    }
    EXPECT_EQ(text.find("AssetsHash"), std::string::npos);

    EXPECT_EQ(s.replies[5]["value"], 1);
    EXPECT_EQ(s.replies[6]["value"], 1);
    EXPECT_EQ(s.replies[8]["name"], "MenuScene"); // the 30-second tutorial match and its "TIME OUT!"

    // Only the folder links the two launches, so a count of 2 shows that the first run's
    // preferences reached the disk.
    Session again = play(dir, {step(1), pref("SESSION_NUMBER_TRUE")});
    ASSERT_EQ(again.replies.size(), 2u) << again.log;
    EXPECT_EQ(again.replies[1]["value"], 2);
}

TEST(FirstLaunch, RelaunchAfterTheLessonOpensTheMenuNotTheTutorialCourt) {
    const auto dir = freshDataDir("relaunch");
    Session first = play(dir, {step(2), kClickOk, step(35), kScene, R"({"cmd":"quit"})"});
    ASSERT_EQ(first.replies.size(), 5u) << first.log;
    ASSERT_EQ(first.replies[3]["name"], "MenuScene");

    Session again = play(dir, {step(2), kScene, R"({"cmd":"profile"})"});
    ASSERT_EQ(again.replies.size(), 3u) << again.log;
    EXPECT_EQ(again.replies[1]["name"], "MenuScene");
    EXPECT_EQ(again.replies[2]["profile"]["Tutorial"], 1);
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

} // namespace
