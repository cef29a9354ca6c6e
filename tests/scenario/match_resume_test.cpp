#include "game_process.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

using namespace swish::scenario;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;

const std::string kRooms = "Canvas/SafeArea_/Pages/MainMenuPanel/RoomSelector/Rooms/Viewport/Content/";
const std::string kCareer = "Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/CareerButton";
const std::string kStart = "2026-12-22T10:00:00Z";

std::string step(double s) { return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}"; }
std::string get(const std::string& key) { return R"({"cmd":"prefs.get","key":")" + key + "\"}"; }

// A returning player of the online cohort enters room 0 and plays 20 s of its match, then
// leaves the game: minimised (and stopped later), or stopped at once.
fs::path leaveAMatch(const std::string& name, bool minimiseFirst) {
    const fs::path dir = freshDataDir(name);
    std::vector<std::string> cmds = {
        R"({"cmd":"prefs.set","key":"userDataLocal","type":"string","value":"{\"Tutorial\":1,\"Cash\":350}"})",
        R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})",
            R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})",
        R"({"cmd":"prefs.set","key":"USER_GROUP_ONLINE","type":"int","value":1})",
        step(2), tapCommand(kCareer), step(1), tapCommand(kRooms + "Room0/Fees"), step(6),
        R"({"cmd":"scene"})", step(20)};
    if (minimiseFirst) cmds.push_back(R"({"cmd":"focus","paused":true})");
    Session s = play(dir, cmds, "--clock " + kStart);
    EXPECT_EQ(s.exitCode, 0) << s.log;
    EXPECT_EQ(s.replies.size(), cmds.size()) << s.log;
    for (const json& r : s.replies) EXPECT_TRUE(r["ok"]) << r;
    if (s.replies.size() > 9) {
        EXPECT_EQ(s.replies[9]["name"], "Court1");
    }
    return dir;
}

struct Saved {
    float timer = 0;
    std::string at;
    int player = 0, rival = 0;
};

std::optional<Saved> peekSave(const fs::path& dir) {
    Session s = play(dir, {get("GAME_TIMER"), get("GAME_OFFLINE_TIME"), get("GAME_PLAYER_SCORES"),
                           get("GAME_RIVAL_SCORES")});
    if (s.replies.size() != 4) return std::nullopt;
    for (const json& r : s.replies)
        if (!r.value("exists", false)) return std::nullopt;
    return Saved{s.replies[0]["value"].get<float>(), s.replies[1]["value"].get<std::string>(),
                 s.replies[2]["value"].get<int>(), s.replies[3]["value"].get<int>()};
}

fs::path copyOf(const fs::path& dir, const std::string& name) {
    const fs::path copy = freshDataDir(name);
    fs::copy(dir, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return copy;
}

// The wall clock `seconds` after the saved moment, as --clock takes it.
std::string shifted(const std::string& at, int seconds) {
    std::tm tm{};
    strptime(at.c_str(), "%Y-%m-%dT%H:%M:%S", &tm);
    std::time_t t = timegm(&tm) + seconds;
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
    return out;
}

const std::string kTimer = "Canvas/ScorePanel/TimerPanel/TimerText";
const std::string kPlayerScore = "Canvas/ScorePanel/PlayerCard/PlayerScore";
const std::string kRivalScore = "Canvas/ScorePanel/RivalPanel/RivalCard/RivalScore";
const std::string kResultPlayer = "Canvas/PlayerScore";

struct Resumed {
    std::string scene;
    int timer = -100, player = -1, rival = -1;
};

int number(const json& found) {
    const std::string t = found.value("text", "");
    return t.empty() ? -100 : std::stoi(t);
}

// The next launch, `away` seconds after the save by the wall clock, with the league's
// difficulty at 0.5; the first moments of whatever it went back into.
Resumed launchAgain(const fs::path& dir, const Saved& saved, int away,
                    const std::vector<std::string>& before = {}) {
    std::vector<std::string> cmds = before;
    cmds.push_back(R"({"cmd":"prefs.set","key":"LEAGUE_1_DIFFICULTY","type":"float","value":0.5})");
    cmds.push_back(step(1.5));
    const std::size_t at = cmds.size();
    for (const std::string& c : {std::string(R"({"cmd":"scene"})"),
                                 R"({"cmd":"find","path":")" + kTimer + "\"}",
                                 R"({"cmd":"find","path":")" + kPlayerScore + "\"}",
                                 R"({"cmd":"find","path":")" + kRivalScore + "\"}"})
        cmds.push_back(c);
    Session s = play(dir, cmds, "--clock " + shifted(saved.at, away));
    EXPECT_EQ(s.exitCode, 0) << s.log;
    Resumed out;
    if (s.replies.size() != cmds.size()) {
        ADD_FAILURE() << "the game stopped early:\n" << s.log;
        return out;
    }
    out.scene = s.replies[at].value("name", "");
    out.timer = number(s.replies[at + 1]);
    out.player = number(s.replies[at + 2]);
    out.rival = number(s.replies[at + 3]);
    return out;
}

// Left by minimising or by stopping, the match goes on at the next launch in the same room:
// 25 s later with its clock and the rival's score moved on by the time away (0.5 × 2 per
// 3 s), or, with the clock set back an hour, exactly as it was left.
TEST(MatchResume, ALeftMatchGoesOnAtTheNextLaunchWithTheTimeAway) {
    struct Case {
        const char* name;
        bool minimiseFirst;
        int away;
        int timeLo, timeHi; // seconds off the saved clock
        int rivalLo, rivalHi;
    };
    const Case cases[] = {
        {"minimised-25s", true, 25, 25, 27, 8, 9},
        {"stopped-25s", false, 25, 25, 27, 8, 9},
        {"stopped-clock-back", false, -3600, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = leaveAMatch(c.name, c.minimiseFirst);
        const auto saved = peekSave(dir);
        ASSERT_TRUE(saved) << "the match was not saved on leaving";
        EXPECT_GT(saved->timer, 30);
        EXPECT_LT(saved->timer, 45);
        const Resumed r = launchAgain(dir, *saved, c.away);
        EXPECT_EQ(r.scene, "Court1");
        const int left = int(saved->timer);
        EXPECT_GE(r.timer, left - c.timeHi);
        EXPECT_LE(r.timer, left - c.timeLo);
        EXPECT_EQ(r.player, saved->player);
        EXPECT_GE(r.rival, saved->rival + c.rivalLo);
        EXPECT_LE(r.rival, saved->rival + c.rivalHi);
    }
}

// A save whose time ran out while away is settled as a lost match on the result screen, and
// is not resumed again.
TEST(MatchResume, ASaveThatRanOutIsSettledAsALoss) {
    const fs::path dir = leaveAMatch("expired", false);
    const auto saved = peekSave(dir);
    ASSERT_TRUE(saved);
    Session s = play(dir, {step(1.5), R"({"cmd":"scene"})", get("GAME_OFFLINE_TIME"),
                           R"({"cmd":"profile"})"},
                     "--clock " + shifted(saved->at, 600));
    ASSERT_EQ(s.replies.size(), 4u) << s.log;
    EXPECT_EQ(s.replies[1]["name"], "GameOverScene");
    EXPECT_FALSE(s.replies[2]["exists"]);
    EXPECT_EQ(s.replies[3]["profile"]["Played"], 1);
    EXPECT_EQ(s.replies[3]["profile"]["Winings"], 0);
}

// Any unreadable value of the save means there is no saved match: the menu, not a crash; the
// same save unharmed goes back to the court.
TEST(MatchResume, ADamagedSaveGivesTheMenu) {
    const fs::path dir = leaveAMatch("damaged", false);
    const auto saved = peekSave(dir);
    ASSERT_TRUE(saved);
    auto set = [](const std::string& key, const std::string& type, const std::string& value) {
        return R"({"cmd":"prefs.set","key":")" + key + R"(","type":")" + type + R"(","value":)" + value + "}";
    };
    struct Case {
        const char* name;
        std::string damage; // empty: the save as it was left
        const char* scene;
    };
    const Case cases[] = {
        {"unharmed", "", "Court1"},
        {"room-as-text", set("GAME_SCENE", "string", "\"Court1\""), "MenuScene"},
        {"room-out-of-range", set("GAME_SCENE", "int", "99"), "MenuScene"},
        {"rival-out-of-range", set("GAME_RIVAL_ID", "int", "100000"), "MenuScene"},
        {"ball-below-range", set("GAME_RIVAL_BALL", "int", "-7"), "MenuScene"},
        {"clock-as-int", set("GAME_TIMER", "int", "40"), "MenuScene"},
        {"clock-not-a-number", set("GAME_TIMER", "float", "1e30"), "MenuScene"},
        {"moment-unreadable", set("GAME_OFFLINE_TIME", "string", "\"yesterday\""), "MenuScene"},
        {"score-negative", set("GAME_RIVAL_SCORES", "int", "-5"), "MenuScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path copy = copyOf(dir, std::string("damaged-") + c.name);
        std::vector<std::string> before;
        if (!c.damage.empty()) before.push_back(c.damage);
        const Resumed r = launchAgain(copy, *saved, 5, before);
        EXPECT_EQ(r.scene, c.scene);
    }
}

} // namespace
