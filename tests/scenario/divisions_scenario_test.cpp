// The weekly divisions in the real game, driven by its wall clock: the countdown to Monday, the
// rivals' pace, a season won outright paid once even when the game is killed with its result
// open, a first start on a Sunday, and a clock thrown back and far forward.
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <chrono>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kWednesday = "2026-12-23T10:00:00Z"; // Monday 2026-12-21 began the week
const std::string kPages = "Canvas/SafeArea_/Pages/";
const std::string kPage = kPages + "DivisionsPanel/";
const std::string kTab = "Canvas/SafeArea_/BottomPanel/Tournament";
const std::string kPopup = "Canvas/SafeArea_/Dialogs/DivisionsPopup";

std::string step(double s) { return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}"; }
std::string find(const std::string& path) { return R"({"cmd":"find","path":")" + path + "\"}"; }
std::string get(const std::string& key) { return R"({"cmd":"prefs.get","key":")" + key + "\"}"; }
std::string setClock(const std::string& utc) { return R"({"cmd":"clock.set","utc":")" + utc + "\"}"; }
std::string advance(double s) {
    return R"({"cmd":"clock.advance","seconds":)" + std::to_string(s) + "}";
}

struct DivisionsRoad : ::testing::Test {
    std::unique_ptr<LiveGame> game;
    std::filesystem::path dir;
    int since = 0;

    json send(const std::string& c) { return game->send(c); }
    void launch(const std::string& clock) {
        game = std::make_unique<LiveGame>(dir);
        ASSERT_TRUE(send(setClock(clock))["ok"]);
    }
    // A returning player, past the lesson and the consent, in the menu.
    void returningPlayer(const std::string& clock) {
        launch(clock);
        send(R"({"cmd":"prefs.set","key":"userDataLocal","type":"string","value":"{\"Tutorial\":1,\"Cash\":350}"})");
        send(R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})");
        send(R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})");
        toMenu();
    }
    void toMenu() {
        for (int i = 0; i < 20 && send(R"({"cmd":"scene"})")["name"] != "MenuScene"; ++i)
            send(step(0.5));
        ASSERT_EQ(send(R"({"cmd":"scene"})")["name"], "MenuScene");
        send(step(1));
    }
    std::string text(const std::string& path) { return send(find(path)).value("text", ""); }
    bool active(const std::string& path) { return send(find(path)).value("active", false); }
    std::vector<double> rivalScores() {
        std::vector<double> out;
        for (int id = 1; id < 50; ++id) {
            const json r = send(get("RIVAL_" + std::to_string(id) + "_SCORE"));
            out.push_back(r.value("exists", false) ? std::stod(r["value"].get<std::string>()) : 0);
        }
        return out;
    }
    std::vector<json> events(const std::string& name) {
        const json r = send(R"({"cmd":"events","since":)" + std::to_string(since) + "}");
        std::vector<json> out;
        for (const json& e : r["events"])
            if (e["name"] == name && e["service"] == "social") out.push_back(e);
        return out;
    }
    void openPage() {
        send(tapCommand(kTab));
        send(step(0.5));
    }
};

TEST_F(DivisionsRoad, OnAWednesdayTheCountdownRunsToMondayAndRivalsKeepTheirOwnPace) {
    dir = freshDataDir("divisions_wednesday");
    ASSERT_NO_FATAL_FAILURE(returningPlayer(kWednesday));
    openPage();
    ASSERT_TRUE(active(kPage + "Season/TimerText"));
    // Monday 00:00 is 4 days and 14 hours away, less the second the menu took.
    EXPECT_EQ(text(kPage + "Season/TimerText"), "ENDS IN 4d 13h ");
    const std::vector<double> first = rivalScores();

    send(advance(200)); // less than a tick
    send(tapCommand(kPages + "DivisionsPanel/DivisionHeader/InfoButton"));
    send(step(0.2));
    send(tapCommand(kPopup + "/CloseButton"));
    openPage();
    send(tapCommand("Canvas/SafeArea_/BottomPanel/MainTab"));
    send(step(0.2));
    openPage();
    EXPECT_EQ(rivalScores(), first) << "less than five minutes raise no rival";

    send(advance(3600));
    send(tapCommand("Canvas/SafeArea_/BottomPanel/MainTab"));
    send(step(0.2));
    openPage();
    const std::vector<double> later = rivalScores();
    int raised = 0;
    for (std::size_t i = 0; i < later.size(); ++i) {
        EXPECT_GE(later[i], first[i]);
        raised += later[i] > first[i];
    }
    EXPECT_GT(raised, 0) << "an hour on, some rivals gained";
    EXPECT_FALSE(text(kPage + "Table/Viewport/Content/Row0/PlayerText").empty());
    game->quit();
}

TEST_F(DivisionsRoad, AWonSeasonPromotesOnceAndPaysItsChestOnceThoughTheGameIsKilled) {
    dir = freshDataDir("divisions_won");
    ASSERT_NO_FATAL_FAILURE(returningPlayer(kWednesday));
    openPage();
    send(R"({"cmd":"prefs.set","key":"RIVAL_0_SCORE","type":"string","value":"1000000000000"})");
    send(setClock("2026-12-28T00:00:05Z")); // past Monday
    send(step(0.5));
    EXPECT_TRUE(active(kPage + "SeasonOver/ResultButton")) << "the page turns to the result";
    EXPECT_EQ(send(get("CURRENT_DIVISION_ID"))["value"], 1) << "up from the lowest, 0";
    const auto ends = events("DivisionEnd");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["params"]["Division"], 2) << "sent as the id plus one";
    EXPECT_EQ(ends[0]["params"]["Place"], 1);

    send(tapCommand(kPage + "SeasonOver/ResultButton"));
    send(step(0.2));
    EXPECT_EQ(text(kPopup + "/Title"), "PROMOTED");
    EXPECT_EQ(events("PanelShow").size(), 1u);
    // The power goes with the result open.
    game->sendThenKill(step(0.1), std::chrono::microseconds(20000));
    game.reset();

    launch("2026-12-28T00:10:00Z");
    toMenu();
    ASSERT_TRUE(active(kPages + "DivisionsPanel")) << "a pending result opens its page";
    EXPECT_EQ(send(get("CURRENT_DIVISION_ID"))["value"], 1) << "not promoted twice";
    EXPECT_FALSE(send(get("CHEST_OPENING"))["exists"]);
    send(tapCommand(kPage + "SeasonOver/ResultButton"));
    send(step(0.2));
    EXPECT_EQ(text(kPopup + "/Title"), "PROMOTED");
    send(tapCommand(kPopup + "/CloseButton"));
    send(step(0.2));
    const json opening = send(get("CHEST_OPENING"));
    ASSERT_TRUE(opening["exists"]) << "the first place's chest is being opened";
    EXPECT_NE(opening["value"].get<std::string>().find("\"giftRarity\":7"), std::string::npos)
        << opening;
    EXPECT_EQ(send(get("DIVISION_REWARD_CLAIMED"))["value"], 1);
    EXPECT_TRUE(events("DivisionEnd").empty()) << "the relaunch ended nothing again";
    EXPECT_TRUE(active(kPage + "Season/TimerText"));
    game->quit();

    // Once more: nothing is pending and nothing is paid again.
    launch("2026-12-28T00:20:00Z");
    toMenu();
    EXPECT_FALSE(active(kPages + "DivisionsPanel"));
    EXPECT_EQ(send(get("CURRENT_DIVISION_ID"))["value"], 1);
    game->quit();
}

TEST_F(DivisionsRoad, AFirstStartOnASundayPlaysTheRestOfTheWeek) {
    dir = freshDataDir("divisions_sunday");
    ASSERT_NO_FATAL_FAILURE(returningPlayer("2026-12-27T09:00:00Z"));
    openPage();
    EXPECT_EQ(text(kPage + "Season/TimerText"), "ENDS IN 14h 59m");
    game->quit();
}

TEST_F(DivisionsRoad, AClockThrownBackAndFarForwardShowsNoNegativeTimeAndPaysOnce) {
    dir = freshDataDir("divisions_clock");
    ASSERT_NO_FATAL_FAILURE(returningPlayer(kWednesday));
    openPage();
    send(R"({"cmd":"prefs.set","key":"RIVAL_0_SCORE","type":"string","value":"1000000000000"})");
    send(advance(-86400 * 3));
    send(step(0.5));
    const std::string back = text(kPage + "Season/TimerText");
    EXPECT_EQ(back.find('-'), std::string::npos) << back;
    EXPECT_EQ(back, "ENDS IN 7d ") << "never more than the week";
    send(advance(86400 * 30));
    send(step(0.5));
    ASSERT_TRUE(active(kPage + "SeasonOver/ResultButton"));
    send(tapCommand(kPage + "SeasonOver/ResultButton"));
    send(step(0.2));
    send(tapCommand(kPopup + "/CloseButton"));
    send(step(0.5));
    const std::string next = text(kPage + "Season/TimerText");
    EXPECT_EQ(next.find('-'), std::string::npos) << next;
    EXPECT_EQ(events("DivisionEnd").size(), 1u);
    EXPECT_EQ(send(get("CURRENT_DIVISION_ID"))["value"], 1);
    send(advance(60));
    send(step(0.5));
    EXPECT_EQ(events("DivisionEnd").size(), 1u) << "no second result";
    game->quit();
}

} // namespace
