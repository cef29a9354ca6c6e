// The chest slots on the real binary: a career win puts a chest in a slot, START unlocks it on
// the wall clock, the open-now price falls with the time run, a video brings the end 30 minutes
// closer, and past the end the slot reads OPEN; a clock set back or far forward never shows a
// negative countdown.
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kMain = "Canvas/SafeArea_/Pages/MainMenuPanel";
const std::string kSlots = kMain + "/MenuCohort/ChestSlots/Slot";
const std::string kInfo = "Canvas/SafeArea_/Dialogs/ChestInfo";
const std::string kCard = kInfo + "/Card/";

std::string step(double s) { return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}"; }
std::string find(const std::string& path) { return R"({"cmd":"find","path":")" + path + "\"}"; }
std::string advance(long long seconds) {
    return R"({"cmd":"clock.advance","seconds":)" + std::to_string(seconds) + "}";
}

// "1d 5h 30m", "3h ", "25m 10s", "10s" back to seconds; -1 for a text that is none of them
// (a negative span among them).
long long countdownSeconds(const std::string& text) {
    std::istringstream in(text);
    std::string part;
    long long total = 0;
    bool any = false;
    while (in >> part) {
        if (part.size() < 2 || !std::isdigit(static_cast<unsigned char>(part[0]))) return -1;
        const long long n = std::stoll(part.substr(0, part.size() - 1));
        switch (part.back()) {
        case 'd': total += n * 86400; break;
        case 'h': total += n * 3600; break;
        case 'm': total += n * 60; break;
        case 's': total += n; break;
        default: return -1;
        }
        any = true;
    }
    return any ? total : -1;
}

class ChestSlotsRoad : public ::testing::Test {
protected:
    // The consent is given in a first session, so the ads start with the second one, as they
    // do for a returning player.
    ChestSlotsRoad()
        : dir_(freshDataDir(name())),
          consented_(play(dir_, {R"({"cmd":"step","frames":2})",
                                 R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})"})),
          game_(dir_) {}
    ~ChestSlotsRoad() override {
        EXPECT_EQ(consented_.exitCode, 0) << consented_.log;
        EXPECT_EQ(game_.quit(), 0);
        if (!HasFailure()) std::filesystem::remove_all(dir_);
    }
    static std::string name() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    json send(const std::string& command) {
        json r = game_.send(command);
        EXPECT_TRUE(r.is_object() && r.value("ok", false)) << command << " → " << r;
        return r.is_object() ? r : json::object();
    }
    std::string scene() { return send(R"({"cmd":"scene"})").value("name", ""); }
    bool active(const std::string& path) { return send(find(path)).value("active", false); }
    std::string text(const std::string& path) { return send(find(path)).value("text", ""); }
    int number(const std::string& path) {
        const std::string t = text(path);
        return t.empty() ? -1 : std::stoi(t);
    }
    template <class Done> bool stepUntil(Done done, double limit) {
        for (double waited = 0; !done(); waited += 0.1) {
            if (waited >= limit || game_.hung()) return false;
            send(step(0.1));
        }
        return true;
    }
    void setInt(const char* key, int value) {
        send(json{{"cmd", "prefs.set"}, {"key", key}, {"type", "int"}, {"value", value}}.dump());
    }

    // A returning player past the chest prelude, with `more` in the profile, then the menu.
    void returningPlayer(const json& more) {
        send(step(2.0 / 60));
        json profile = {{"Tutorial", 1}, {"Cash", 350}};
        profile.update(more);
        send(json{{"cmd", "prefs.set"}, {"key", "userDataLocal"}, {"type", "string"},
                  {"value", profile.dump()}}
                 .dump());
        setInt("PRIVACY_CONFIRMED", 1);
        setInt("TUTORIAL_STEP", 29);
        setInt("TutorialChestID", 4);     // the prelude of won chests is over
        setInt("TutorialChestOpened", 4); // and so are the tutorial contents
        send(R"({"cmd":"load","scene":"PreloaderScene"})");
        ASSERT_TRUE(stepUntil([&] { return scene() == "MenuScene"; }, 10));
        send(step(1.5));
    }

    // No text of the slot or of the information view reads as a negative span.
    void expectNoNegativeTime(int slot) {
        for (const std::string& path :
             {kSlots + std::to_string(slot) + "/Plate/Timer/TimerText", kCard + "Timer/TimerText",
              kSlots + std::to_string(slot) + "/Plate/Price/PriceText", kCard + "OpenNow/PriceText"}) {
            const std::string t = text(path);
            EXPECT_EQ(t.find('-'), std::string::npos) << path << " reads " << t;
        }
    }

    std::filesystem::path dir_;
    Session consented_;
    LiveGame game_;
};

TEST_F(ChestSlotsRoad, AWonChestUnlocksOnTheClockItsPriceFallsAndAVideoBringsItsEndCloser) {
    setInt("ChestNumber", 2); // the schedule's next chest is a rare one
    ASSERT_NO_FATAL_FAILURE(returningPlayer(json::object()));
    // A new profile's first slot holds a ready classic bag; the win fills the next one.
    EXPECT_TRUE(active(kSlots + "0/Plate/Ribbon"));
    EXPECT_TRUE(active(kSlots + "1/Empty"));

    send(tapCommand(kMain + "/MenuCohort/CareerButton"));
    send(step(1));
    send(tapCommand(kMain + "/RoomSelector/Rooms/Viewport/Content/Room0/Fees"));
    ASSERT_TRUE(stepUntil([&] { return scene() == "Court1"; }, 8));
    send(R"({"cmd":"load","scene":"GameOverScene"})"); // left at 0 to 0: the player's win
    ASSERT_TRUE(stepUntil([&] { return scene() == "GameOverScene"; }, 1));
    send(step(1));
    EXPECT_EQ(text("Canvas/bagTitleText"), "RARE BAG");
    EXPECT_EQ(text("Canvas/bagCaption"), "NOW IN A SLOT");
    send(tapCommand("Canvas/GoToMenuButton"));
    ASSERT_TRUE(stepUntil([&] { return scene() == "MenuScene"; }, 3));
    send(step(1.5));

    const std::string slot = kSlots + "1/Plate/";
    ASSERT_TRUE(active(slot + "Start")) << "the won chest waits closed in slot 1";
    EXPECT_EQ(text(slot + "Title"), "RARE BAG");
    EXPECT_EQ(text(slot + "Start/StartText"), "START");
    const long long length = countdownSeconds(text(slot + "Timer/TimerText"));
    ASSERT_GT(length, 3600) << "a rare bag unlocks in hours";

    send(tapCommand(kSlots + "1"));
    send(step(0.2));
    ASSERT_TRUE(active(kInfo));
    EXPECT_EQ(text(kCard + "Title"), "RARE BAG");
    EXPECT_EQ(countdownSeconds(text(kCard + "Timer/TimerText")), length);
    // The clock on a whole second, so the stored start and the seconds run are exact.
    send(R"({"cmd":"clock.set","utc":"2026-12-22T12:00:00Z"})");
    send(tapCommand(kCard + "StartUnlock"));
    send(step(0.2));
    EXPECT_FALSE(active(kCard + "StartUnlock"));
    EXPECT_TRUE(active(kCard + "SpeedUp"));
    EXPECT_EQ(text(kCard + "TimeCaption"), "READY IN");
    const int fullPrice = number(kCard + "OpenNow/PriceText");
    ASSERT_GT(fullPrice, 1);
    EXPECT_EQ(number(slot + "Price/PriceText"), fullPrice);

    // Half the time run halves the price, on the slot and in the view alike.
    send(advance(length / 2));
    send(step(0.1));
    EXPECT_EQ(number(kCard + "OpenNow/PriceText"), fullPrice / 2);
    EXPECT_EQ(number(slot + "Price/PriceText"), fullPrice / 2);
    const long long halfLeft = countdownSeconds(text(slot + "Timer/TimerText"));
    EXPECT_NEAR(double(halfLeft), double(length / 2), 60);

    // A video watched to its end: the unlock ends 30 minutes sooner.
    send(R"({"cmd":"ads","rewarded":"reward"})");
    send(step(1.5)); // the ads owner asks again after a second
    send(tapCommand(kCard + "SpeedUp"));
    ASSERT_TRUE(stepUntil([&] {
        return countdownSeconds(text(slot + "Timer/TimerText")) < halfLeft - 1000;
    }, 10)) << "the video's reward never reached the slot";
    EXPECT_NEAR(double(countdownSeconds(text(slot + "Timer/TimerText"))),
                double(halfLeft - 30 * 60), 61);
    EXPECT_NEAR(double(countdownSeconds(text(kCard + "Timer/TimerText"))),
                double(halfLeft - 30 * 60), 61);
    EXPECT_LT(number(kCard + "OpenNow/PriceText"), fullPrice / 2);
    bool shown = false;
    for (const json& e : send(R"({"cmd":"events","since":0})").value("events", json::array()))
        shown = shown || (e.value("name", "") == "RewardedShow" &&
                          e["params"].value("Placement", "") == "chest_speed_rewarded");
    EXPECT_TRUE(shown) << "the video was asked for under the chest's placement";

    // Past its end the chest is ready: OPEN on the slot and in the view.
    send(advance(length));
    send(step(0.1));
    EXPECT_TRUE(active(slot + "Ribbon"));
    EXPECT_FALSE(active(slot + "Timer"));
    EXPECT_TRUE(active(kCard + "Open"));
    EXPECT_FALSE(active(kCard + "OpenNow"));
    EXPECT_EQ(text(kCard + "TimeCaption"), "READY TO OPEN");

    // The back key closes the view; a tap on the ready slot opens the chest, which empties it.
    send(R"({"cmd":"back"})");
    EXPECT_FALSE(active(kInfo));
    send(tapCommand(kSlots + "1"));
    send(step(0.2));
    EXPECT_TRUE(active(kSlots + "1/Empty"));
    EXPECT_TRUE(send(R"({"cmd":"prefs.get","key":"CHEST_OPENING"})").value("exists", false))
        << "the opening's roll is stored for the opening dialog";
}

TEST_F(ChestSlotsRoad, TooFewGemsOpenTheShopAndAClockSetBackOrFarOnShowsNoNegativeTime) {
    ASSERT_NO_FATAL_FAILURE(returningPlayer(
        {{"Coins", 0},
         {"gifts", json::array({{{"rarity", 1}, {"league", 2}, {"state", 1}},
                                {{"rarity", 0}, {"league", 1}, {"state", 0}},
                                {{"rarity", 0}, {"league", 1}, {"state", 0}},
                                {{"rarity", 0}, {"league", 1}, {"state", 0}}})}}));
    send(tapCommand(kSlots + "0"));
    send(step(0.2));
    send(tapCommand(kCard + "StartUnlock"));
    send(step(0.2));
    const long long length = countdownSeconds(text(kCard + "Timer/TimerText"));
    ASSERT_GT(length, 0);
    const int fullPrice = number(kCard + "OpenNow/PriceText");

    // No gems: what is missing, the chest still unlocking, nothing spent.
    send(tapCommand(kCard + "OpenNow"));
    send(step(0.5));
    EXPECT_FALSE(active(kInfo));
    const std::string shortfall = "Canvas/SafeArea_/ShortfallDialog";
    EXPECT_TRUE(active(shortfall));
    EXPECT_FALSE(active("Canvas/SafeArea_/Pages/ShopPanel"));
    EXPECT_EQ(text(shortfall + "/Body/Message"),
              "You need " + std::to_string(fullPrice) + " more gems");
    const json profile = send(R"({"cmd":"profile"})")["profile"];
    EXPECT_EQ(profile["gifts"][0]["state"], 2);
    EXPECT_EQ(profile["Coins"], 0);
    send(tapCommand(shortfall + "/Body/CloseBtn"));
    send(step(0.5));

    // A day back: the countdown stays at the whole unlock, the price at the full one.
    send(tapCommand(kSlots + "0"));
    send(step(0.2));
    send(advance(-86400));
    send(step(0.1));
    EXPECT_NEAR(double(countdownSeconds(text(kSlots + "0/Plate/Timer/TimerText"))), double(length), 60);
    EXPECT_EQ(number(kCard + "OpenNow/PriceText"), fullPrice);
    expectNoNegativeTime(0);

    // Thirty days on: ready, no countdown left on screen.
    send(advance(30 * 86400));
    send(step(0.1));
    EXPECT_TRUE(active(kSlots + "0/Plate/Ribbon"));
    EXPECT_FALSE(active(kSlots + "0/Plate/Timer"));
    EXPECT_TRUE(active(kCard + "Open"));
    expectNoNegativeTime(0);
    // And back again: a ready chest stays ready.
    send(advance(-86400));
    send(step(0.1));
    EXPECT_TRUE(active(kSlots + "0/Plate/Ribbon"));
    expectNoNegativeTime(0);
}

} // namespace
