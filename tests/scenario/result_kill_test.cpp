// The game killed at moments around the start of the result screen: on the next start the disk
// holds either the profile as the match left it or the whole result, never a part of it.
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kMain = "Canvas/SafeArea_/Pages/MainMenuPanel";

std::string step(double s) {
    return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}";
}
std::string setPref(const std::string& key, const json& value) {
    return json{{"cmd", "prefs.set"},
                {"key", key},
                {"type", value.is_string() ? "string" : "int"},
                {"value", value}}
        .dump();
}

json pref(LiveGame& game, const std::string& key) {
    const json r = game.send(json{{"cmd", "prefs.get"}, {"key", key}}.dump());
    return r.value("exists", false) ? r["value"] : json();
}

// What a match's end changes, read from the store as it stands.
json settledState(LiveGame& game) {
    const json stored = pref(game, "userDataLocal");
    const json profile = stored.is_string() ? json::parse(stored.get<std::string>()) : json();
    json state;
    for (const char* field : {"Cash", "Played", "Winings", "Points", "Trophies", "gifts"})
        state[field] = profile.is_object() ? profile.value(field, json()) : json();
    for (const char* key : {"GAME_OFFLINE_TIME", "ChestNumber", "LAST_MATCHES"})
        state[key] = pref(game, key);
    return state;
}

bool stepUntilScene(LiveGame& game, const std::string& name, double limit) {
    for (double waited = 0; waited < limit && !game.hung(); waited += 0.1) {
        if (game.send(R"({"cmd":"scene"})").value("name", "") == name) return true;
        game.send(step(0.1));
    }
    return false;
}

// From the menu into room 0's court, the fee paid.
void intoTheCourt(LiveGame& game) {
    ASSERT_TRUE(stepUntilScene(game, "MenuScene", 10));
    game.send(step(1.5));
    game.send(tapCommand(kMain + "/MenuCohort/CareerButton"));
    game.send(step(1));
    game.send(tapCommand(kMain + "/RoomSelector/Rooms/Viewport/Content/Room0/Fees"));
    ASSERT_TRUE(stepUntilScene(game, "Court1", 8));
}

TEST(ResultKill, AKillAroundTheSettlementLeavesTheStateBeforeOrTheWholeResult) {
    const auto base = freshDataDir("result-kill-base");
    play(base, {R"({"cmd":"step","frames":2})", setPref("PRIVACY_CONFIRMED", 1)});
    {
        LiveGame game(base);
        game.send(step(2.0 / 60));
        game.send(setPref("userDataLocal", json{{"Tutorial", 1}, {"Cash", 350}}.dump()));
        game.send(setPref("TUTORIAL_STEP", 29));
        game.send(setPref("TutorialChestID", 4));
        game.send(setPref("TutorialChestOpened", 4));
        game.send(R"({"cmd":"load","scene":"PreloaderScene"})");
        ASSERT_TRUE(stepUntilScene(game, "MenuScene", 10));
        ASSERT_EQ(game.quit(), 0);
    }
    const auto dir = freshDataDir("result-kill");
    auto fromBase = [&] {
        std::filesystem::remove_all(dir);
        std::filesystem::copy(base, dir, std::filesystem::copy_options::recursive);
    };

    // The whole result, from a run left to settle.
    json before, after;
    {
        fromBase();
        LiveGame game(dir);
        ASSERT_NO_FATAL_FAILURE(intoTheCourt(game));
        before = settledState(game);
        game.send(R"({"cmd":"load","scene":"GameOverScene"})"); // left at 0 to 0: a win
        game.send(step(0.5));
        after = settledState(game);
        ASSERT_EQ(game.quit(), 0);
    }
    ASSERT_NE(before, after);
    ASSERT_EQ(after["Played"], before["Played"].get<int>() + 1);

    int keptBefore = 0, keptAfter = 0;
    for (int after_us : {0, 300, 1000, 2000, 3000, 5000, 8000, 12000, 20000, 40000, 1000000}) {
        SCOPED_TRACE(after_us);
        fromBase();
        {
            LiveGame game(dir);
            ASSERT_NO_FATAL_FAILURE(intoTheCourt(game));
            ASSERT_EQ(settledState(game), before);
            game.send(R"({"cmd":"load","scene":"GameOverScene"})");
            game.sendThenKill(step(0.5), std::chrono::microseconds(after_us));
        }
        LiveGame game(dir); // read before the first frame can change anything
        const json found = settledState(game);
        if (found == before)
            ++keptBefore;
        else if (found == after)
            ++keptAfter;
        else
            ADD_FAILURE() << "a part of the result: " << found << "\nbefore " << before
                          << "\nafter " << after;
        game.quit();
    }
    std::cout << keptBefore << " kills kept the state before, " << keptAfter << " the result\n";
    EXPECT_GT(keptAfter, 0) << "no kill came after the settlement";

    // Then after each commit of the result screen's start in turn, until the screen makes no more.
    bool settledSeen = false;
    int lastKill = 0;
    for (int commits = 1; commits <= 12; ++commits) {
        SCOPED_TRACE("killed after commit " + std::to_string(commits));
        fromBase();
        bool died = false;
        {
            LiveGame game(dir);
            ASSERT_NO_FATAL_FAILURE(intoTheCourt(game));
            game.send(json{{"cmd", "prefs.dieAfterCommits"}, {"commits", commits}}.dump());
            game.send(R"({"cmd":"load","scene":"GameOverScene"})");
            died = game.send(step(0.5)).is_null();
            if (!died) game.quit();
        }
        LiveGame game(dir);
        const json found = settledState(game);
        settledSeen = settledSeen || found == after;
        EXPECT_TRUE(found == before || found == after)
            << "a part of the result: " << found << "\nbefore " << before << "\nafter " << after;
        game.quit();
        if (!died) break; // fewer commits than this
        lastKill = commits;
    }
    EXPECT_TRUE(settledSeen);
    std::cout << "killed after each of " << lastKill << " commits\n";
    if (!::testing::Test::HasFailure()) {
        std::filesystem::remove_all(dir);
        std::filesystem::remove_all(base);
    }
}

} // namespace
