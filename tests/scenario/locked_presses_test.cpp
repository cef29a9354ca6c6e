// A press on something that cannot be used yet says what opens it: the free bag while its wait
// runs, the goal bag while it fills, and a room that is still locked.
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kMenu = "Canvas/SafeArea_/Pages/MainMenuPanel/";
const std::string kChests = kMenu + "MenuCohort/StandingChests/";
const std::string kRooms = kMenu + "RoomSelector/Rooms/Viewport/Content/";
const std::string kMessage = "Canvas/SafeArea_/MessagePopup";

std::string step(double s) {
    return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}";
}
std::string cmd(const json& j) {
    return j.dump();
}
std::string find(const std::string& path) {
    return cmd({{"cmd", "find"}, {"path", path}});
}

TEST(LockedPresses, EachLockedThingSaysWhatOpensIt) {
    const auto dir = freshDataDir("locked_presses");
    // The free bag was opened an hour ago (the clock then runs on with the game); the goal bag
    // has 3 of its 10 balls.
    const json profile = {{"Tutorial", 1}, {"freeGiftTimeStart", "12/22/2026 09:00:00"}};
    const std::vector<std::string> cmds = {
        step(2.0 / 60),
        cmd({{"cmd", "prefs.set"},
             {"key", "userDataLocal"},
             {"type", "string"},
             {"value", profile.dump()}}),
        R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})",
        R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})",
        R"({"cmd":"prefs.set","key":"HittedPlayerBall","type":"int","value":3})",
        R"({"cmd":"load","scene":"PreloaderScene"})",
        step(2),
        tapCommand(kChests + "FreeGift/Locked"), // 7
        step(0.5),
        find(kMessage + "/Body/Message"), // 9
        find(kChests + "FreeGift/Locked"),
        step(3),
        tapCommand(kChests + "GoalGift/Locked"), // 12
        step(0.5),
        find(kMessage + "/Body/Message"), // 14
        step(3),
        tapCommand(kMenu + "MenuCohort/CareerButton"),
        step(1),
        // The locked room is the next card: a player swipes it into view first.
        R"({"cmd":"swipe","from":[0.8,0.45],"to":[0.2,0.45],"seconds":0.2})",
        step(1),
        tapCommand(kRooms + "Room1/Lock"), // 20
        step(0.5),
        find(kMessage + "/Body/Message"), // 22
        find(kMessage + "/Body/Title"),
        R"({"cmd":"events","since":0})", // 24
        step(3),
        find(kMessage), // 26
        // The middle of the locked card, on its league's picture, away from the lock.
        tapCommand(kRooms + "Room1"),
        step(0.5),
        find(kMessage + "/Body/Message"), // 29
    };
    Session s = play(dir, cmds, "--clock 2026-12-22T10:00:00Z");
    ASSERT_EQ(s.replies.size(), cmds.size()) << s.log;
    for (std::size_t i = 0; i < cmds.size(); ++i)
        ASSERT_TRUE(s.replies[i].value("ok", false)) << cmds[i] << " → " << s.replies[i];

    EXPECT_EQ(s.replies[9]["text"], "A new free bag in 2h 59m");
    EXPECT_TRUE(s.replies[9]["active"]);
    EXPECT_TRUE(s.replies[10]["active"]) << "the bag still waits";
    EXPECT_EQ(s.replies[14]["text"], "Score 7 more balls in matches to fill it");
    EXPECT_EQ(s.replies[22]["text"], "Unlocks at 100 trophies: you have 0");
    EXPECT_EQ(s.replies[23]["text"], "LEAGUE 2");
    EXPECT_FALSE(s.replies[26]["active"]);
    EXPECT_EQ(s.replies[29]["text"], "Unlocks at 100 trophies: you have 0");
    EXPECT_TRUE(s.replies[29]["active"]);
    // Nothing was opened by the presses.
    for (const json& e : s.replies[24]["events"])
        EXPECT_TRUE(e["name"] != "FreeChestOpen" && e["name"] != "GoalChestOpen") << e;
}

// The "+" of an empty bag slot takes a press: it says how the slot fills.
TEST(LockedPresses, AnEmptyBagSlotSaysHowItFills) {
    const auto dir = freshDataDir("empty_slot_press");
    const std::vector<std::string> cmds = {
        step(2.0 / 60),
        R"({"cmd":"prefs.set","key":"userDataLocal","type":"string","value":"{\"Tutorial\":1}"})",
        R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})",
        R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})",
        R"({"cmd":"load","scene":"PreloaderScene"})",
        step(2),
        tapCommand(kMenu + "MenuCohort/ChestSlots/Slot1"), // a new profile's slot 1 is empty
        step(0.5),
        find(kMessage + "/Body/Message"), // 8
    };
    Session s = play(dir, cmds);
    ASSERT_EQ(s.replies.size(), cmds.size()) << s.log;
    for (std::size_t i = 0; i < cmds.size(); ++i)
        ASSERT_TRUE(s.replies[i].value("ok", false)) << cmds[i] << " → " << s.replies[i];
    EXPECT_TRUE(s.replies[8].value("active", false));
    EXPECT_EQ(s.replies[8].value("text", ""), "Win a match to earn a bag for this slot");
}

// While a dialog of the rooms page is open, a press beside it reaches none of the cards under
// it: not room 1's fee, which would start a match and take the coins.
TEST(LockedPresses, TheRoomsPageDialogsKeepPressesFromTheCardsUnderThem) {
    const auto dir = freshDataDir("rooms_dialog_presses");
    const std::string fee = kRooms + "Room0/Fees";
    const std::vector<std::string> cmds = {
        step(2.0 / 60),
        R"({"cmd":"prefs.set","key":"userDataLocal","type":"string","value":"{\"Tutorial\":1,\"Cash\":350}"})",
        R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})",
        R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})",
        R"({"cmd":"load","scene":"PreloaderScene"})",
        step(2),
        tapCommand(kMenu + "MenuCohort/CareerButton"),
        step(1),
        find(fee), // 8
        tapCommand(kMenu + "RoomSelector/FreeCash"),
        step(0.5),
        tapCommand(fee), // 11: refused, the dialog's shade takes it
        step(1),
        R"({"cmd":"scene"})", // 13
        find(kMenu + "RoomSelector/FreeCashDialog"),
        R"({"cmd":"profile"})",
    };
    Session s = play(dir, cmds);
    ASSERT_EQ(s.replies.size(), cmds.size()) << s.log;
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        if (i == 11) continue;
        ASSERT_TRUE(s.replies[i].value("ok", false)) << cmds[i] << " → " << s.replies[i];
    }
    EXPECT_TRUE(s.replies[8].value("active", false));
    EXPECT_FALSE(s.replies[11].value("ok", true)) << s.replies[11];
    EXPECT_EQ(s.replies[13]["name"], "MenuScene");
    EXPECT_TRUE(s.replies[14].value("active", false));
    EXPECT_EQ(s.replies[15]["profile"].value("Cash", -1), 350);
}

} // namespace
