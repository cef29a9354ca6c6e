// The menu's free and goal chests on the real game, with the wall clock moved back a day and on
// thirty days around their openings: the views never show a negative time, each ready chest
// opens once, and every reward of the openings is credited once.
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kChests = "Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/StandingChests/";
const std::string kFree = kChests + "FreeGift";
const std::string kGoal = kChests + "GoalGift";

std::string step(double s) { return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}"; }
std::string cmd(const json& j) { return j.dump(); }

class StandingChestsRoad : public ::testing::Test {
protected:
    StandingChestsRoad() : dir_(freshDataDir("standing_chests")), game_(dir_) {}
    void TearDown() override {
        EXPECT_EQ(game_.quit(), 0);
        if (!HasFailure()) std::filesystem::remove_all(dir_);
    }

    json send(const std::string& c) {
        json r = game_.send(c);
        EXPECT_TRUE(r.is_object() && r.value("ok", false)) << c << " → " << r;
        return r.is_object() ? r : json::object();
    }
    json find(const std::string& path) { return send(cmd({{"cmd", "find"}, {"path", path}})); }
    void setInt(const char* key, int value) {
        send(cmd({{"cmd", "prefs.set"}, {"key", key}, {"type", "int"}, {"value", value}}));
    }
    void moveClock(double seconds) {
        send(cmd({{"cmd", "clock.advance"}, {"seconds", seconds}}));
        send(step(0.2));
    }

    // A returning player on the menu: the free chest ready (its wait began five hours ago), the
    // goal chest full, and two goal chests opened before, so each opening starts a wait.
    void returningPlayer() {
        send(step(2.0 / 60));
        const json profile = {{"Tutorial", 1},
                              {"freeGiftTimeStart", "12/22/2026 05:00:00"},
                              {"goalGiftTimeStart", "09/13/2026 10:00:00"}};
        send(cmd({{"cmd", "prefs.set"}, {"key", "userDataLocal"}, {"type", "string"},
                  {"value", profile.dump()}}));
        setInt("PRIVACY_CONFIRMED", 1);
        setInt("TUTORIAL_STEP", 29);
        setInt("CollectedGoalChests", 2);
        setInt("HittedPlayerBall", 10);
        send(R"({"cmd":"load","scene":"PreloaderScene"})");
        for (int i = 0; i < 100 && send(R"({"cmd":"scene"})").value("name", "") != "MenuScene"; ++i)
            send(step(0.1));
        send(step(1));
    }

    // What a view shows, checked for a time below zero.
    std::string shownText(const std::string& view) {
        const bool ready = find(view + "/OpenRibbon").value("active", false);
        const std::string text = ready ? "OPEN" : find(view + "/Timer/TimerText").value("text", "");
        EXPECT_EQ(text.find('-'), std::string::npos) << view << " shows " << text;
        EXPECT_FALSE(text.empty()) << view << " shows nothing";
        return text;
    }
    bool ready(const std::string& view) { return find(view).value("interactable", false); }

    // Presses a chest twice in one frame; the rewards of an opening it started, from the store.
    int press(const std::string& view) {
        const json opened = send(R"({"cmd":"events","since":)" + std::to_string(since_) + "}");
        since_ = opened.value("next", since_);
        // A chest that is not ready refuses the press (the drive answers that it is not
        // interactable); so does a ready one for the second press of the frame. Two presses
        // in one frame are no finger's: `click`, which presses by path without a frame.
        for (int i = 0; i < 2; ++i) game_.send(cmd({{"cmd", "click"}, {"path", view}}));
        send(step(0.2));
        int openings = 0;
        const json events = send(R"({"cmd":"events","since":)" + std::to_string(since_) + "}");
        for (const json& e : events["events"])
            if (e["service"] == "attribution" &&
                (e["name"] == "FreeChestOpen" || e["name"] == "GoalChestOpen"))
                ++openings;
        if (openings > 0) {
            const json stored = send(R"({"cmd":"prefs.get","key":"CHEST_OPENING"})");
            const json opening = json::parse(stored.value("value", std::string("{}")));
            int amount = 0;
            for (const json& r : opening["rewards"]) amount += r["amount"].get<int>();
            rolled_.push_back(amount);
        }
        return openings;
    }

    // Every credited reward amount, as the items' events to the social network report them.
    int creditedAmount() {
        int total = 0;
        const json all = send(R"({"cmd":"events","since":0})");
        for (const json& e : all["events"])
            if (e["service"] == "social" && e["name"] == "ItemAdd")
                total += e["params"]["Count"].get<int>();
        return total;
    }

    std::filesystem::path dir_;
    LiveGame game_;
    long long since_ = 0;
    std::vector<int> rolled_; // the amounts of each opening, in order
};

TEST_F(StandingChestsRoad, AClockMovedBackADayAndOnThirtyDaysOpensEachReadyChestOnce) {
    ASSERT_NO_FATAL_FAILURE(returningPlayer());
    ASSERT_EQ(shownText(kFree), "OPEN");
    ASSERT_EQ(shownText(kGoal), "OPEN");
    EXPECT_EQ(press(kFree), 1);
    EXPECT_EQ(press(kGoal), 1);
    // A wait under way: the second the presses took is off it.
    EXPECT_EQ(shownText(kFree), "3h 59m");
    EXPECT_EQ(shownText(kGoal), "3h 59m") << "the third goal chest starts the wait";

    moveClock(-86400); // a day back: the whole wait, not a day and four hours, nor below zero
    EXPECT_EQ(shownText(kFree), "4h ");
    EXPECT_EQ(shownText(kGoal), "4h ");
    EXPECT_EQ(press(kFree) + press(kGoal), 0);
    moveClock(3600); // still before the opening: the clock moved back never shortens the wait
    EXPECT_EQ(shownText(kFree), "4h ");
    EXPECT_EQ(press(kFree) + press(kGoal), 0);

    moveClock(30 * 86400.0); // thirty days on: the free chest once, the goal chest counts again
    EXPECT_EQ(shownText(kFree), "OPEN");
    EXPECT_EQ(shownText(kGoal), "0/25");
    EXPECT_FALSE(ready(kGoal));
    EXPECT_EQ(press(kGoal), 0);
    EXPECT_EQ(press(kFree), 1);
    setInt("HittedPlayerBall", 25);
    send(step(0.2));
    EXPECT_EQ(press(kGoal), 1);

    moveClock(-30 * 86400.0); // back again: both wait, nothing opens
    EXPECT_EQ(shownText(kFree), "4h ");
    EXPECT_EQ(shownText(kGoal), "4h ");
    EXPECT_EQ(press(kFree) + press(kGoal), 0);

    // Each opening credits the one before it; the last stays stored for its reveal.
    ASSERT_EQ(rolled_.size(), 4u);
    EXPECT_EQ(creditedAmount(), rolled_[0] + rolled_[1] + rolled_[2]);
    const json pending = send(R"({"cmd":"prefs.get","key":"CHEST_OPENING"})");
    EXPECT_TRUE(pending.value("exists", false));
}

} // namespace

namespace {

// With the same seed the same chest gives the same cards; another seed rolls other ones.
TEST(StandingChestsSeed, TheSameSeedOpensTheSameChest) {
    auto rolled = [](const std::string& name, const char* seed) {
        const auto dir = freshDataDir(name);
        const json profile = {{"Tutorial", 1}, {"freeGiftTimeStart", "12/22/2026 05:00:00"}};
        Session s = play(dir,
                         {cmd({{"cmd", "prefs.set"}, {"key", "userDataLocal"}, {"type", "string"},
                               {"value", profile.dump()}}),
                          R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})",
                          R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})",
                          step(3), tapCommand(kFree), step(0.2),
                          R"({"cmd":"prefs.get","key":"CHEST_OPENING"})"},
                         std::string("--seed ") + seed);
        std::filesystem::remove_all(dir);
        if (s.replies.size() != 7u || !s.replies[6].value("exists", false)) return json();
        return json::parse(s.replies[6]["value"].get<std::string>())["rewards"];
    };
    const json first = rolled("seed-a", "7"), again = rolled("seed-b", "7");
    ASSERT_FALSE(first.is_null()) << "the free chest did not open";
    EXPECT_EQ(first, again);
    EXPECT_NE(first, rolled("seed-c", "8"));
}

} // namespace
