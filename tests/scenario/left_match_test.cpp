// A career match left before its result, by a player whose matches are not kept across
// leaving: the next start tells the player, on the menu, once; a match that reached its result
// is not told of.
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kCohort = "Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort";
const std::string kRoom0 =
    "Canvas/SafeArea_/Pages/MainMenuPanel/RoomSelector/Rooms/Viewport/Content/Room0/Fees";
const std::string kMessage = "Canvas/SafeArea_/MessagePopup";
const std::string kLeftWords = "Your last match was left before its end and counted as a loss";

std::string step(double s) {
    return json{{"cmd", "step"}, {"seconds", s}}.dump();
}
std::string find(const std::string& path) {
    return json{{"cmd", "find"}, {"path", path}}.dump();
}

json ok(LiveGame& game, const std::string& command) {
    json r = game.send(command);
    EXPECT_TRUE(r.is_object() && r.value("ok", false)) << command << " → " << r;
    return r.is_object() ? r : json::object();
}

template <class Done> bool stepUntil(LiveGame& game, Done done, double limit) {
    for (double waited = 0; !done(); waited += 0.1) {
        if (waited >= limit || game.hung()) return false;
        ok(game, step(0.1));
    }
    return true;
}

std::string scene(LiveGame& game) {
    return ok(game, R"({"cmd":"scene"})").value("name", "");
}

// Launches on `dir` to the menu; the first launch makes a returning player of the default
// cohort.
void toMenu(LiveGame& game, bool first) {
    ok(game, step(2.0 / 60));
    if (first) {
        ok(game, json{{"cmd", "prefs.set"},
                      {"key", "userDataLocal"},
                      {"type", "string"},
                      {"value", json{{"Tutorial", 1}, {"Cash", 1000}}.dump()}}
                     .dump());
        ok(game, R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})");
        ok(game, R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})");
        ok(game, R"({"cmd":"load","scene":"PreloaderScene"})");
    }
    ASSERT_TRUE(stepUntil(
        game, [&] { return scene(game) == "MenuScene"; }, 10));
    ok(game, step(0.5));
}

// Into the first room's match, past its count-down.
void intoMatch(LiveGame& game) {
    ok(game, tapCommand(kCohort + "/CareerButton"));
    ok(game, step(1));
    ok(game, tapCommand(kRoom0));
    ASSERT_TRUE(stepUntil(
        game, [&] { return scene(game) == "Court1"; }, 10));
    ok(game, step(5));
}

bool toldOfALeftMatch(LiveGame& game) {
    const json popup = ok(game, find(kMessage));
    return popup.value("active", false) &&
           ok(game, find(kMessage + "/Body/Message")).value("text", "") == kLeftWords;
}

TEST(LeftMatch, TheNextStartSaysItWasLeftAndCountedAsALossOnce) {
    const auto dir = freshDataDir("leftmatch");
    {
        LiveGame game(dir);
        ASSERT_NO_FATAL_FAILURE(toMenu(game, true));
        EXPECT_FALSE(toldOfALeftMatch(game));
        ASSERT_NO_FATAL_FAILURE(intoMatch(game));
        ASSERT_EQ(game.quit(), 0); // the window closed mid-match
    }
    {
        LiveGame game(dir);
        ASSERT_NO_FATAL_FAILURE(toMenu(game, false));
        EXPECT_TRUE(toldOfALeftMatch(game));
        ASSERT_EQ(game.quit(), 0);
    }
    {
        LiveGame game(dir);
        ASSERT_NO_FATAL_FAILURE(toMenu(game, false));
        EXPECT_FALSE(toldOfALeftMatch(game)) << "told once";
        // A match played to its result (here given up) is not a left one.
        ASSERT_NO_FATAL_FAILURE(intoMatch(game));
        ok(game, tapCommand("Canvas/PauseButton"));
        ok(game, step(0.5));
        ok(game, tapCommand("Canvas/PauseDialogPanel/PauseDialog/Body/MenuBtn"));
        ASSERT_TRUE(stepUntil(
            game, [&] { return scene(game) == "GameOverScene"; }, 5));
        ok(game, step(1));
        ASSERT_EQ(game.quit(), 0);
    }
    {
        LiveGame game(dir);
        ASSERT_NO_FATAL_FAILURE(toMenu(game, false));
        EXPECT_FALSE(toldOfALeftMatch(game));
        // Left during the opponent search: the fee is paid, so this match is lost too.
        ok(game, tapCommand(kCohort + "/CareerButton"));
        ok(game, step(1));
        ok(game, tapCommand(kRoom0));
        ASSERT_TRUE(stepUntil(
            game, [&] { return scene(game) == "OpponentsScene"; }, 2));
        ASSERT_EQ(game.quit(), 0);
    }
    {
        LiveGame game(dir);
        ASSERT_NO_FATAL_FAILURE(toMenu(game, false));
        EXPECT_TRUE(toldOfALeftMatch(game)) << "left in the search";
        ASSERT_EQ(game.quit(), 0);
    }
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

} // namespace
