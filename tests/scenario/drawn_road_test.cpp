// The career road with real GL into an offscreen surface, every screen it reaches drawn. A
// headless run lays out no text and draws nothing, so a screen whose drawing never ends, or
// draws nothing at all, passes there unseen: here each draw must be answered in bounded time and
// must leave pictures on the screen.
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

using namespace swish::scenario;
using nlohmann::json;

namespace {

// A software GL driver draws a first frame of a court (textures made, programs built) in a few
// tenths of a second; a frame that takes this long is not coming.
constexpr std::chrono::seconds kDrawTimeout{10};

const std::string kMain = "Canvas/SafeArea_/Pages/MainMenuPanel";
const std::string kCareer = kMain + "/MenuCohort/CareerButton";
const std::string kRoom0Fee = kMain + "/RoomSelector/Rooms/Viewport/Content/Room0/Fees";
const std::string kPause = "Canvas/PauseDialogPanel/PauseDialog/Body";

std::string step(double s) { return R"({"cmd":"step","seconds":)" + std::to_string(s) + "}"; }
std::string find(const std::string& path) { return R"({"cmd":"find","path":")" + path + "\"}"; }
std::string load(const std::string& scene) { return R"({"cmd":"load","scene":")" + scene + "\"}"; }

struct Rgb {
    int r, g, b;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    std::size_t pixels() const { return std::size_t(width) * std::size_t(height); }
    Rgb at(std::size_t i) const { return {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]}; }
};

Picture readPng(const std::filesystem::path& file) {
    Picture pic;
    int channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &pic.width, &pic.height, &channels, 4);
    if (!data) return {};
    pic.rgba.assign(data, data + pic.pixels() * 4);
    stbi_image_free(data);
    return pic;
}

// The share of the picture taken by its most common colour: 1 for a frame left at its clear
// colour.
double mostCommonShare(const Picture& pic) {
    std::unordered_map<std::uint32_t, std::size_t> counts;
    std::size_t most = 0;
    for (std::size_t i = 0; i < pic.pixels(); ++i) {
        const Rgb c = pic.at(i);
        most = std::max(most, ++counts[std::uint32_t(c.r << 16 | c.g << 8 | c.b)]);
    }
    return pic.pixels() ? double(most) / double(pic.pixels()) : 1;
}

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::size_t pixelsNear(const Picture& pic, Rgb colour, int tolerance) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < pic.pixels(); ++i) n += near(pic.at(i), colour, tolerance);
    return n;
}

std::size_t pixelsDiffering(const Picture& a, const Picture& b) {
    if (a.pixels() != b.pixels()) return std::max(a.pixels(), b.pixels());
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.pixels(); ++i) n += !near(a.at(i), b.at(i), 8);
    return n;
}

class DrawnRoad : public ::testing::Test {
protected:
    DrawnRoad() : DrawnRoad(json::object()) {}
    // `settings` are written to the data folder's settings file before the game starts.
    explicit DrawnRoad(const json& settings)
        : dir_(freshDataDir(folderName())),
          game_(withSettings(dir_, settings), Display::Offscreen) {}

    static const std::filesystem::path& withSettings(const std::filesystem::path& dir,
                                                     const json& settings) {
        if (!settings.empty()) std::ofstream(dir / "settings.json") << settings.dump();
        return dir;
    }

    // The test's name as a folder name ("Case/1" of a table of cases becomes "Case-1").
    static std::string folderName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    // The game ends each scenario as a player's session ends; one that hung has been stopped.
    // The pictures are kept for a look when something failed.
    void TearDown() override {
        if (!game_.hung() && !ended_) {
            EXPECT_EQ(game_.quit(), 0) << "the game did not end cleanly";
        }
        if (HasFailure()) std::cerr << "the pictures drawn are in " << dir_ << '\n';
        else std::filesystem::remove_all(dir_);
    }

    // A reply object, empty once the game has hung (that failure is reported once, where it
    // happened).
    json send(const std::string& command) {
        if (game_.hung()) return json::object();
        json r = game_.send(command);
        if (game_.hung()) {
            ADD_FAILURE() << command << " had no answer: the game hung (it was stopped)";
            return json::object();
        }
        EXPECT_TRUE(r.is_object() && r.value("ok", false)) << command << " → " << r;
        return r.is_object() ? r : json::object();
    }
    std::string scene() { return send(R"({"cmd":"scene"})").value("name", ""); }
    bool active(const std::string& path) { return send(find(path)).value("active", false); }
    std::string text(const std::string& path) { return send(find(path)).value("text", ""); }

    // Steps in small slices until `done` holds, for at most `limit` seconds of game time.
    template <class Done> bool stepUntil(Done done, double limit) {
        for (double waited = 0; !done(); waited += 0.1) {
            if (waited >= limit || game_.hung()) return false;
            send(step(0.1));
        }
        return true;
    }

    // A returning player with `cash` who holds `trophies` in room 0, so that a result there
    // moves them, then the menu.
    void returningPlayer(int cash, int trophies, const json& more = json::object()) {
        send(step(2.0 / 60));
        json profile = {{"Tutorial", 1}, {"Cash", cash}, {"TrophiesMax", trophies},
                        {"Trophies", std::vector<int>(13, 0)}};
        profile["Trophies"][0] = trophies;
        profile.update(more);
        send(json{{"cmd", "prefs.set"}, {"key", "userDataLocal"}, {"type", "string"},
                  {"value", profile.dump()}}
                 .dump());
        send(R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})");
        send(R"({"cmd":"prefs.set","key":"TUTORIAL_STEP","type":"int","value":29})"); // guided steps done
        send(load("PreloaderScene"));
        ASSERT_TRUE(stepUntil([&] { return scene() == "MenuScene"; }, 10));
        send(step(1)); // the menu's slide-in
    }

    // Draws the current frame; the game must answer within kDrawTimeout, and the picture must
    // show something, and something else than the stop before it.
    Picture draw(const std::string& stop) {
        if (game_.hung()) return {};
        std::string file = stop;
        std::replace(file.begin(), file.end(), ' ', '_');
        const auto path = dir_ / (file + ".png");
        const json r = game_.send(json{{"cmd", "screenshot"}, {"file", path.string()}}.dump(),
                                  kDrawTimeout);
        if (game_.hung()) {
            ADD_FAILURE() << "drawing " << stop << " took longer than " << kDrawTimeout.count()
                          << " s: the game hung (it was stopped)";
            return {};
        }
        if (!r.is_object() || !r.value("ok", false)) {
            ADD_FAILURE() << "drawing " << stop << " failed: " << r;
            return {};
        }
        Picture pic = readPng(path);
        EXPECT_GT(pic.pixels(), 0u) << stop << ": no picture in " << path;
        // A page with little on it (a COMING SOON page) is mostly its background, not blank.
        EXPECT_LT(mostCommonShare(pic), 0.92) << stop << " is drawn as a nearly blank frame";
        if (!last_.rgba.empty()) {
            EXPECT_GT(pixelsDiffering(pic, last_), 2000u)
                << stop << " is drawn the same as " << lastStop_;
        }
        last_ = pic;
        lastStop_ = stop;
        return pic;
    }

    // From the menu through the fee of room 0 and the rival search to the court, each screen
    // drawn on the way.
    void playRoom0(const std::string& round) {
        send(tapCommand(kCareer));
        send(step(1));
        draw(round + " rooms");
        send(tapCommand(kRoom0Fee));
        ASSERT_TRUE(stepUntil([&] { return scene() == "OpponentsScene"; }, 1));
        send(step(0.5));
        draw(round + " search");
        // The name reads SEARCHING… until the rival is drawn.
        ASSERT_TRUE(stepUntil(
            [&] {
                const std::string name = text("Canvas/RivalName");
                return !name.empty() && name != "SEARCHING\u2026";
            },
            5));
        draw(round + " rival found");
        ASSERT_TRUE(stepUntil([&] { return scene() == "Court1"; }, 5));
        send(step(0.5));
        draw(round + " match");
    }

    // Ends the session here, for a scenario that starts the game again on the same folder.
    int endGame() {
        ended_ = true;
        return game_.quit();
    }

    std::filesystem::path dir_;
    LiveGame game_;
    bool ended_ = false;
    Picture last_;
    std::string lastStop_;
};

struct MenuStop {
    const char* name;
    std::vector<std::string> presses; // from the menu's main page
    std::string shown;                // what the presses open
};

TEST_F(DrawnRoad, EveryMenuPageAndDialogDrawsInTime) {
    const std::string safe = "Canvas/SafeArea_/";
    const std::string tabs = safe + "BottomPanel/";
    const std::string pages = safe + "Pages/";
    const std::vector<MenuStop> stops = {
        {"rooms", {kCareer}, kMain + "/RoomSelector"},
        {"free cash dialog", {kCareer, kMain + "/RoomSelector/FreeCash"},
         kMain + "/RoomSelector/FreeCashDialog"},
        {"connect dialog", {kMain + "/MenuCohort/FBConnect"}, safe + "Dialogs/FBInfoDialog"},
        {"profile dialog", {kMain + "/MenuCohort/ProfileButton"}, safe + "Dialogs/ProfileDialog"},
        {"settings page",
         {kMain + "/MenuCohort/ProfileButton", safe + "Dialogs/ProfileDialog/SettingsButton"},
         pages + "SettingsPanel"},
        {"reset confirmation",
         {kMain + "/MenuCohort/ProfileButton", safe + "Dialogs/ProfileDialog/SettingsButton",
          pages + "SettingsPanel/Panel/ResetProgress"},
         pages + "SettingsPanel/Panel/ResetProgressPanel"},
        {"shop", {tabs + "ShopTab"}, pages + "ShopPanel"},
        {"items page", {tabs + "ItemsTab"}, pages + "AllItemsPanel"},
        {"divisions page", {tabs + "Tournament"}, pages + "DivisionsPanel"},
        {"divisions popup",
         {tabs + "Tournament", pages + "DivisionsPanel/DivisionHeader/InfoButton"},
         safe + "Dialogs/DivisionsPopup"},
        {"battle pass page", {tabs + "BattlePassTab"}, pages + "BattlePassPanel"},
        {"balls from the rooms", {kCareer, kMain + "/RoomSelector/Balls"}, safe + "BallsPanel"},
        // From the menu's ball preview, with the coins for the cheapest ball.
        {"ball purchase dialog",
         {kMain + "/MenuCohort/ChangeBallPanel/GuiBall",
          safe + "BallsPanel/Scroll View/Viewport/Content/Ball1"},
         safe + "BallsPanel/DialogsBG/BuyDialog"},
    };
    ASSERT_NO_FATAL_FAILURE(returningPlayer(600, 40));
    draw("menu");
    for (const MenuStop& stop : stops) {
        SCOPED_TRACE(stop.name);
        send(load("MenuScene"));
        send(step(1.5));
        for (const std::string& path : stop.presses) {
            send(tapCommand(path));
            send(step(1));
        }
        EXPECT_TRUE(active(stop.shown)) << stop.shown;
        draw(stop.name);
        ASSERT_FALSE(game_.hung());
    }
}

// A season's end: the table standing still with the way to its result, and the result popup.
TEST_F(DrawnRoad, TheSeasonsEndAndItsResultDrawInTime) {
    const std::string safe = "Canvas/SafeArea_/";
    const std::string page = safe + "Pages/DivisionsPanel/";
    ASSERT_NO_FATAL_FAILURE(returningPlayer(600, 40));
    send(tapCommand(safe + "BottomPanel/Tournament"));
    send(step(1));
    draw("divisions table");
    send(R"({"cmd":"prefs.set","key":"RIVAL_0_SCORE","type":"string","value":"123456"})");
    send(R"({"cmd":"clock.set","utc":"2026-12-28T00:00:05Z"})");
    send(step(1));
    EXPECT_TRUE(active(page + "SeasonOver/ResultButton"));
    draw("season over");
    send(tapCommand(page + "SeasonOver/ResultButton"));
    send(step(1));
    EXPECT_TRUE(active(safe + "Dialogs/DivisionsPopup"));
    draw("season result popup");
}

// The items page, the items of one type, the level-up dialog while it plays and at its end:
// a shirt at level 3 with 25 cards and the coins for its next level.
TEST_F(DrawnRoad, ItemScreensAndTheLevelUpDialogDrawInTime) {
    send(step(2.0 / 60));
    send(R"({"cmd":"prefs.set","key":"ITEM_Shirt_1_LEVEL","type":"int","value":3})");
    send(R"({"cmd":"prefs.set","key":"ITEM_Shirt_1_CARDS","type":"int","value":25})");
    ASSERT_NO_FATAL_FAILURE(returningPlayer(1000, 40));
    const std::string page = "Canvas/SafeArea_/Pages/AllItemsPanel";
    const std::string grid = page + "/ItemsPanel";
    send(tapCommand("Canvas/SafeArea_/BottomPanel/ItemsTab"));
    send(step(1));
    EXPECT_TRUE(active(page + "/AllItems"));
    draw("all items");
    send(tapCommand(page + "/AllItems/Items/SHIRTS"));
    send(step(1));
    EXPECT_TRUE(active(grid));
    draw("shirts");
    send(tapCommand(grid + "/Items/Viewport/Content/Card1"));
    send(step(0.5));
    draw("street tee selected");
    send(tapCommand(grid + "/Details/LevelUpButton"));
    send(step(0.3));
    EXPECT_TRUE(active(grid + "/ItemLevelUpDialog"));
    draw("level up playing");
    send(step(3));
    EXPECT_TRUE(active(grid + "/ItemLevelUpDialog/ContinueButton"));
    draw("level up done");
    send(tapCommand(grid + "/ItemLevelUpDialog/ContinueButton"));
    send(step(0.5));
    draw("shirts after the level");
    // Ten drinks are bought only once the question is answered.
    send(tapCommand(grid + "/Back"));
    send(step(0.5));
    send(tapCommand(page + "/AllItems/Items/WATER"));
    send(step(0.5));
    send(tapCommand(grid + "/Items/Viewport/Content/Card1"));
    send(step(0.5));
    draw("drinks");
    send(tapCommand(grid + "/Details/LevelUpButton"));
    send(step(0.3));
    EXPECT_TRUE(active(grid + "/BuyDrinksDialog"));
    draw("ten drinks asked");
}

// The menu's free and goal chests in each of their looks: waiting with a countdown, the goal
// chest counting balls, both ready with OPEN, and the free chest open with its wait restarted.
TEST_F(DrawnRoad, TheFreeAndGoalChestsDrawInEachOfTheirLooks) {
    const std::string chests = kMain + "/MenuCohort/StandingChests/";
    send(step(2.0 / 60));
    send(R"({"cmd":"prefs.set","key":"HittedPlayerBall","type":"int","value":4})");
    // The free chest's wait began an hour ago.
    ASSERT_NO_FATAL_FAILURE(returningPlayer(600, 40, {{"freeGiftTimeStart", "12/22/2026 09:00:00"}}));
    EXPECT_EQ(text(chests + "FreeGift/Timer/TimerText"), "2h 59m");
    EXPECT_EQ(text(chests + "GoalGift/Timer/TimerText"), "4/10");
    draw("standing chests waiting and counting");
    send(R"({"cmd":"clock.advance","seconds":10800})");
    send(R"({"cmd":"prefs.set","key":"HittedPlayerBall","type":"int","value":10})");
    send(step(0.5));
    EXPECT_TRUE(active(chests + "FreeGift/OpenRibbon"));
    EXPECT_TRUE(active(chests + "GoalGift/OpenRibbon"));
    draw("standing chests ready");
    send(tapCommand(chests + "FreeGift"));
    send(step(0.5));
    EXPECT_EQ(text(chests + "FreeGift/Timer/TimerText"), "3h 59m") << "a new wait of four hours";
    draw("free chest opened");
}

// The chest slots in each state and the chest's information view: an empty slot, a ready bag,
// two closed ones (one offered to START, then locked while the other unlocks), the view of a
// closed bag with its odds, of the unlocking one, and the slots once both are ready.
TEST_F(DrawnRoad, TheChestSlotsAndTheChestInformationDrawInTime) {
    send(R"({"cmd":"prefs.set","key":"TutorialChestOpened","type":"int","value":4})");
    const json gifts = json::array({{{"rarity", 0}, {"league", 1}, {"state", 3}},
                                    {{"rarity", 1}, {"league", 2}, {"state", 1}},
                                    {{"rarity", 2}, {"league", 3}, {"state", 1}},
                                    {{"rarity", 0}, {"league", 1}, {"state", 0}}});
    ASSERT_NO_FATAL_FAILURE(returningPlayer(600, 40, {{"Coins", 40}, {"gifts", gifts}}));
    const std::string slots = kMain + "/MenuCohort/ChestSlots/Slot";
    const std::string info = "Canvas/SafeArea_/Dialogs/ChestInfo";
    EXPECT_TRUE(active(slots + "3/Empty"));
    EXPECT_TRUE(active(slots + "1/Plate/Start"));
    draw("chest slots");
    send(tapCommand(slots + "1"));
    send(step(0.5));
    ASSERT_TRUE(active(info));
    draw("closed bag information");
    send(tapCommand(info + "/Card/StartUnlock"));
    send(step(0.5));
    EXPECT_TRUE(active(info + "/Card/SpeedUp"));
    draw("unlocking bag information");
    send(R"({"cmd":"back"})");
    send(step(0.5));
    EXPECT_FALSE(active(info));
    EXPECT_TRUE(active(slots + "2/Plate/Lock")) << "the other closed bag waits its turn";
    draw("chest slots with an unlock running");
    send(R"({"cmd":"clock.advance","seconds":86400})");
    send(step(1.5));
    EXPECT_TRUE(active(slots + "1/Plate/Ribbon"));
    draw("chest slots with two ready bags");
}

TEST_F(DrawnRoad, NotEnoughCashForTheFeeDrawsTheShortfallInTime) {
    ASSERT_NO_FATAL_FAILURE(returningPlayer(20, 40));
    send(tapCommand(kCareer));
    send(step(1));
    draw("rooms without the fee");
    send(tapCommand(kRoom0Fee));
    send(step(1.5));
    EXPECT_EQ(scene(), "MenuScene");
    EXPECT_TRUE(active("Canvas/SafeArea_/ShortfallDialog"));
    draw("shortfall for the fee");
}

// Both results move the trophies the player holds in the room, so each shows its trophy change
// (" -15" after giving up, " +30" after a win), drawn in the loss red or the win green.
TEST_F(DrawnRoad, SearchMatchPauseAndBothResultsWithTheirTrophyChangeDrawInTime) {
    ASSERT_NO_FATAL_FAILURE(returningPlayer(350, 40));
    draw("menu");

    ASSERT_NO_FATAL_FAILURE(playRoom0("first"));
    send(tapCommand("Canvas/PauseButton"));
    send(step(0.5));
    draw("pause");
    send(tapCommand(kPause + "/MenuBtn"));
    ASSERT_TRUE(stepUntil([&] { return scene() == "GameOverScene"; }, 5));
    send(step(2.5)); // the cards' entrance and the prize
    EXPECT_EQ(text("Canvas/TrophyAdd"), " -15");
    const Picture gaveUp = draw("result after giving up");
    ASSERT_FALSE(game_.hung());
    EXPECT_GT(pixelsNear(gaveUp, {255, 0, 0}, 40), 20u) << "no trophy loss drawn in red";

    // After a loss with a weaker ball than the room asks for, the result offers a better one
    // from the shop.
    send(tapCommand("Canvas/ballRecommended"));
    ASSERT_TRUE(stepUntil([&] { return scene() == "MenuScene"; }, 5));
    send(step(1));
    EXPECT_TRUE(active("Canvas/SafeArea_/Pages/ShopPanel"));
    draw("shop for a better ball");

    send(load("MenuScene"));
    send(step(1.5));
    ASSERT_NO_FATAL_FAILURE(playRoom0("second"));
    // Left before either side has scored: 0 to 0, and a draw is the player's win.
    ASSERT_EQ(text("Canvas/ScorePanel/PlayerCard/PlayerScore"), "0");
    ASSERT_EQ(text("Canvas/ScorePanel/RivalPanel/RivalCard/RivalScore"), "0");
    send(load("GameOverScene"));
    ASSERT_TRUE(stepUntil([&] { return scene() == "GameOverScene"; }, 1));
    send(step(2.5));
    EXPECT_EQ(text("Canvas/TrophyAdd"), " +30");
    const Picture won = draw("result after a win");
    ASSERT_FALSE(game_.hung());
    EXPECT_GT(pixelsNear(won, {41, 255, 0}, 40), 20u) << "no trophy gain drawn in green";
    EXPECT_EQ(send(R"({"cmd":"profile"})")["profile"]["Trophies"][0], 40 - 15 + 30);
}

// The third win of a player of the first review cohort asks for a review on the way back to the
// menu: the small prompt with its link is drawn over the menu.
TEST_F(DrawnRoad, TheReviewPromptAfterTheThirdWinDrawsOverTheMenu) {
    send(R"({"cmd":"prefs.set","key":"RATE_GROUP","type":"int","value":1})");
    ASSERT_NO_FATAL_FAILURE(returningPlayer(350, 40, {{"Winings", 2}, {"Played", 2}}));
    ASSERT_NO_FATAL_FAILURE(playRoom0("third win"));
    send(load("GameOverScene")); // left at 0 to 0: the player's win
    ASSERT_TRUE(stepUntil([&] { return scene() == "GameOverScene"; }, 1));
    send(step(2.5));
    draw("result of the third win");
    send(load("MenuScene"));
    ASSERT_TRUE(stepUntil([&] { return active("Canvas/ReviewPrompt"); }, 3));
    send(step(0.5));
    draw("review prompt");
    send(tapCommand("Canvas/ReviewPrompt/Body/LaterButton"));
    send(step(0.5));
    EXPECT_FALSE(active("Canvas/ReviewPrompt"));
}

// A chest a closed game was opening: the menu shows it again, at its first card, mid turn, at
// the bonus card and at the summary.
TEST_F(DrawnRoad, TheChestOpeningDrawsOverTheMenuFromItsFirstCardToItsSummary) {
    const std::string dialog = "ChestOpeningCanvas/SafeArea_/ChestOpeningDialog";
    send(step(2.0 / 60));
    const json opening = {{"source", "slot"}, {"slot", 0}, {"giftRarity", 2}, {"league", 1},
                          {"lootboxId", 1}, {"revealed", 0},
                          {"rewards", {{{"id", "Coins"}, {"amount", 120}},
                                       {{"id", "Shirt_1"}, {"amount", 5}},
                                       {{"id", "Gems"}, {"amount", 3}},
                                       {{"id", "Shorts_2"}, {"amount", 2}}}}};
    send(json{{"cmd", "prefs.set"}, {"key", "CHEST_OPENING"}, {"type", "string"}, {"value", opening.dump()}}.dump());
    send(R"({"cmd":"prefs.set","key":"CHEST_REWARD_GROUP","type":"int","value":2})");
    ASSERT_NO_FATAL_FAILURE(returningPlayer(500, 40));
    ASSERT_TRUE(active(dialog));
    send(step(1)); // the chest opens and its first card turns by itself
    draw("chest opening first card");
    send(tapCommand(dialog + "/TapButton"));
    send(step(0.4));
    draw("chest opening mid turn");
    for (int card = 0; card < 3; ++card) {
        send(step(1));
        send(tapCommand(dialog + "/TapButton"));
    }
    send(step(1));
    ASSERT_TRUE(active(dialog + "/BonusOffer"));
    draw("chest opening bonus card");
    send(tapCommand(dialog + "/BonusOffer/Close"));
    send(step(0.5));
    ASSERT_TRUE(active(dialog + "/Summary"));
    draw("chest opening summary");
    send(tapCommand(dialog + "/Summary/ContinueButton"));
    send(step(0.5));
    EXPECT_FALSE(active(dialog));
}

// A rectangle of the picture given in the canvas's units around a point the drive answers: the
// canvas is 1080 × 1920 with its origin at the centre and y up.
struct CanvasBox {
    float x0, y0, x1, y1;
};

CanvasBox around(const json& found, float left, float bottom, float right, float top) {
    const float x = found["position"][0].get<float>(), y = found["position"][1].get<float>();
    return {x + left, y + bottom, x + right, y + top};
}

// The share of a box's pixels drawn the same in both pictures.
double unchangedShare(const Picture& a, const Picture& b, const CanvasBox& box) {
    const float sx = float(a.width) / 1080, sy = float(a.height) / 1920;
    const int px0 = int((box.x0 + 540) * sx), px1 = int((box.x1 + 540) * sx);
    const int py0 = int((960 - box.y1) * sy), py1 = int((960 - box.y0) * sy);
    std::size_t same = 0, all = 0;
    for (int y = std::max(py0, 0); y < std::min(py1, a.height); ++y)
        for (int x = std::max(px0, 0); x < std::min(px1, a.width); ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(a.width) + std::size_t(x);
            same += near(a.at(i), b.at(i), 8);
            ++all;
        }
    return all ? double(same) / double(all) : 1;
}

// A card's picture area, the frame's window around the icon (x 24..216, y 28..244 of the frame's
// 240 × 320, top down), a few pixels in from its rim, for a card `scale` times the frame's size.
CanvasBox cardWindow(const json& card, float scale) {
    const float w = 240 * scale, h = 320 * scale, in = 6 * scale;
    return around(card, -w / 2 + 24 * scale + in, h / 2 - 244 * scale + in,
                  -w / 2 + 216 * scale - in, h / 2 - 28 * scale - in);
}

// Every card of an opening hides the screen behind it: its picture area, where the icon does not
// reach, is the card's own backdrop, not the shaded menu that the frame before the first card
// shows there. The summary's tiles are the same cards, smaller.
TEST_F(DrawnRoad, EveryCardOfAChestOpeningIsSolid) {
    const std::string dialog = "ChestOpeningCanvas/SafeArea_/ChestOpeningDialog";
    send(R"({"cmd":"prefs.set","key":"TutorialChestOpened","type":"int","value":4})");
    const json gifts = json::array({{{"rarity", 1}, {"league", 1}, {"state", 3}}});
    ASSERT_NO_FATAL_FAILURE(returningPlayer(600, 40, {{"Coins", 40}, {"gifts", gifts}}));
    send(tapCommand(kMain + "/MenuCohort/ChestSlots/Slot0"));
    send(step(2.0 / 60));
    ASSERT_TRUE(active(dialog));
    ASSERT_FALSE(active(dialog + "/Card")) << "the chest shows before its first card";
    const Picture behind = draw("chest opening before its first card");
    int cards = 0;
    for (int tap = 0; tap < 12 && !active(dialog + "/Summary"); ++tap) {
        if (active(dialog + "/BonusOffer")) {
            send(tapCommand(dialog + "/BonusOffer/Close"));
        } else {
            // The card turns and rests, and the hint to tap on shows.
            ASSERT_TRUE(stepUntil([&] { return active(dialog + "/TapHint"); }, 3));
            const Picture shown = draw("chest opening card " + std::to_string(++cards));
            const CanvasBox window = cardWindow(send(find(dialog + "/Card")), 1.7f);
            EXPECT_LT(unchangedShare(behind, shown, window), 0.02)
                << "card " << cards << " shows the screen behind it";
            send(tapCommand(dialog + "/TapButton"));
        }
        send(step(0.1));
    }
    ASSERT_GT(cards, 1);
    ASSERT_TRUE(active(dialog + "/Summary"));
    const Picture summary = draw("chest opening summary of a rare bag");
    for (int i = 0; i < 3; ++i) {
        const json tile = send(find(dialog + "/Summary/Rewards/Reward" + std::to_string(i)));
        ASSERT_TRUE(tile.value("active", false)) << "reward " << i;
        // The top of the window, clear of the rays that light the lower half of the summary.
        CanvasBox top = cardWindow(tile, 0.9f);
        top.y0 = top.y1 - 60;
        EXPECT_LT(unchangedShare(behind, summary, top), 0.02)
            << "the summary's tile " << i << " shows the screen behind it";
    }
}

// A part of the picture in fractions of its size, from its top left.
struct Area {
    double left, top, right, bottom;
};

// The pixels of `area` that `is` picks.
template <class Pick> std::size_t pixelsIn(const Picture& pic, Area area, Pick is) {
    std::size_t n = 0;
    const int x0 = int(area.left * pic.width), x1 = int(area.right * pic.width);
    const int y0 = int(area.top * pic.height), y1 = int(area.bottom * pic.height);
    for (int y = std::max(y0, 0); y < std::min(y1, pic.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, pic.width); ++x)
            n += is(std::size_t(y) * std::size_t(pic.width) + std::size_t(x));
    return n;
}

// Fire's red, orange and yellow, with hardly any blue: the wooden floor (240, 176, 104) has more,
// the court's lines and its blue paint far more.
bool fiery(Rgb c) { return c.r > 190 && c.b < 90 && c.r - c.b > 130; }
// The lit shooter's square: deep gold over the white board.
bool litGold(Rgb c) { return c.r > 220 && c.g > 150 && c.g < 225 && c.b < 100; }

// START ON FIRE, watched to its end, starts the match with the ball burning at its spot and the
// board's square lit. The flames rise above the ball, which waits at the bottom of the view, and
// they flicker: a frame moments later is drawn differently there.
TEST_F(DrawnRoad, StartOnFireDrawsTheBurningBallAndTheLitSquare) {
    const std::string room0 = kMain + "/RoomSelector/Rooms/Viewport/Content/Room0/";
    send(R"({"cmd":"prefs.set","key":"PRIVACY_CONFIRMED","type":"int","value":1})"); // ads start
    ASSERT_NO_FATAL_FAILURE(returningPlayer(600, 40, {{"Played", 5}}));
    send(R"({"cmd":"ads","rewarded":"reward"})");
    send(step(1.5)); // the ads owner has a video
    send(tapCommand(kCareer));
    send(step(1));
    send(tapCommand(room0 + "StartWithFiery/NormalState"));
    ASSERT_TRUE(stepUntil([&] { return scene() == "Court1"; }, 15));
    send(step(1.5)); // the first ball placed, the square grown in
    ASSERT_TRUE(active("PlayerBall/FireEffect"));
    ASSERT_TRUE(active("Board/Indicator"));
    const Picture court = draw("match started on fire");
    const Area overBall{1.0 / 3, 0.8, 2.0 / 3, 0.9}, board{0, 0.2, 1, 0.6};
    EXPECT_GT(pixelsIn(court, overBall, [&](std::size_t i) { return fiery(court.at(i)); }), 600u)
        << "no flames over the ball";
    EXPECT_GT(pixelsIn(court, board, [&](std::size_t i) { return litGold(court.at(i)); }), 400u)
        << "the shooter's square is not lit";
    send(step(0.15));
    const Picture later = draw("the flames a moment later");
    EXPECT_GT(pixelsIn(court, overBall,
                       [&](std::size_t i) { return !near(court.at(i), later.at(i), 8); }),
              300u)
        << "the flames stand still";
}

// A new player's first minutes: the lesson court, and after its three goals the guided steps'
// popup and the click step that dims the menu around CAREER.
TEST_F(DrawnRoad, TheLessonAndTheGuidedStepsDrawInTime) {
    send(step(2));
    send(tapCommand("Canvas/PrivacyController/PrivacyDialog/Body/OkButton"));
    ASSERT_TRUE(stepUntil([&] { return scene() == "_1SportHoll"; }, 5));
    send(step(1));
    draw("lesson");
    // A flick far too short falls in front of the ring: the lesson says what to change.
    send(R"({"cmd":"swipe","from":[0.5,0.15],"to":[0.5,0.32],"seconds":0.2})");
    ASSERT_TRUE(stepUntil([&] { return active("Canvas/Tutorial/HintPanel"); }, 5));
    EXPECT_EQ(text("Canvas/Tutorial/HintPanel/HintText"), "A LITTLE HARDER!");
    draw("lesson hint");
    send(step(3)); // the ball comes back to the player
    for (int goal = 0; goal < 3; ++goal) {
        send(R"({"cmd":"swipe","from":[0.5,0.15],"to":[0.5,0.78],"seconds":0.2})");
        send(step(3));
    }
    ASSERT_TRUE(stepUntil([&] { return active("TutorialController/TutorialPopup"); }, 5));
    send(step(0.5));
    draw("guided popup");
    send(tapCommand("TutorialController/TutorialPopup/Body/OkButton"));
    ASSERT_TRUE(stepUntil([&] { return active("TutorialController/TutorialOverlay"); }, 3));
    send(step(0.5));
    draw("guided click on career");
}

// The mean brightness of the picture inside `rect` ([x0, y0, x1, y1] in view fractions from the
// bottom left, as `find` gives it).
double meanBrightness(const Picture& pic, const json& rect) {
    const auto column = [&](double f) { return std::clamp(int(f * pic.width), 0, pic.width); };
    const auto row = [&](double f) { return std::clamp(int((1 - f) * pic.height), 0, pic.height); };
    const int x0 = column(rect[0]), x1 = column(rect[2]), y0 = row(rect[3]), y1 = row(rect[1]);
    double sum = 0;
    std::size_t n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            const Rgb c = pic.at(std::size_t(y) * std::size_t(pic.width) + std::size_t(x));
            sum += c.r + c.g + c.b;
        }
    return n ? sum / double(n) : 0;
}

// The lesson's banner and hand are drawn over the match screen; its pause must shade them as it
// shades the court, not leave the banner bright across the dialog's top.
TEST_F(DrawnRoad, TheLessonsPauseShadesItsBanner) {
    send(step(2));
    send(tapCommand("Canvas/PrivacyController/PrivacyDialog/Body/OkButton"));
    ASSERT_TRUE(stepUntil([&] { return scene() == "_1SportHoll"; }, 5));
    send(step(1));
    const json banner = send(find("Canvas/Tutorial/TutorialPanel"));
    ASSERT_TRUE(banner.contains("rect")) << banner;
    const double open = meanBrightness(draw("lesson"), banner["rect"]);
    send(tapCommand("Canvas/PauseButton"));
    send(step(0.5));
    ASSERT_TRUE(active("Canvas/PauseDialogPanel/PauseDialog"));
    const double paused = meanBrightness(draw("lesson pause"), banner["rect"]);
    EXPECT_LT(paused, 0.7 * open) << "the banner is drawn over the pause's shade";
}

// The connectivity check pointed at a loopback port where nothing listens.
class DrawnOffline : public DrawnRoad {
protected:
    DrawnOffline()
        : DrawnRoad(json{{"online.probe1", "127.0.0.1:9"},
                         {"online.probe2", "127.0.0.1:9"},
                         {"online.probe3", "127.0.0.1:9"}}) {}
};

TEST_F(DrawnOffline, ThePopupOfAPlayerWhoWentOfflineDrawsOverTheFirstScene) {
    send(R"({"cmd":"prefs.set","key":"USER_GROUP_ONLINE","type":"int","value":1})");
    ASSERT_NO_FATAL_FAILURE(returningPlayer(350, 40));
    ASSERT_TRUE(stepUntil([&] { return active("OfflinePopup"); }, 10));
    send(step(0.5));
    EXPECT_EQ(send(R"({"cmd":"scene"})")["index"], 0);
    draw("offline popup");
}

} // namespace

namespace {

const std::string kPrivacy = "Canvas/PrivacyController/PrivacyDialog";
const std::string kIdfaToggle = kPrivacy + "/Body/Tracking/IdfaToggle";

std::string pref(const char* key) {
    return std::string(R"({"cmd":"prefs.get","key":")") + key + "\"}";
}

struct ConsentCase {
    const char* name;
    bool allowTracking;
    int idfaStored;       // "IDFA_CONFIRMED" after OK (0: never written)
    const char* idfaSent; // "Idfa" of "PrivacyConfirmed"
};

class ConsentDialog : public DrawnRoad, public ::testing::WithParamInterface<ConsentCase> {};

// A new player meets the consent dialog before anything else; OK records the answer, starts the
// ads and goes on to the lesson; the next launch does not ask again.
TEST_P(ConsentDialog, IsDrawnFirstAndOkRecordsTheAnswerStartsTheAdsAndGoesOn) {
    const ConsentCase& c = GetParam();
    send(step(2)); // past the logo: the routing now waits for the answer
    EXPECT_EQ(scene(), "PreloaderScene");
    EXPECT_TRUE(active(kPrivacy));
    EXPECT_FALSE(send(R"({"cmd":"ads"})").value("initialized", true));
    EXPECT_FALSE(send(find(kIdfaToggle)).value("isOn", true)); // tracking is asked for, not assumed
    draw("consent dialog");

    if (c.allowTracking) {
        send(tapCommand(kIdfaToggle));
        EXPECT_TRUE(send(find(kIdfaToggle)).value("isOn", false));
        draw("consent with tracking allowed");
    }
    send(tapCommand(kPrivacy + "/Body/OkButton"));
    ASSERT_TRUE(stepUntil([&] { return scene() == "_1SportHoll"; }, 2));
    EXPECT_FALSE(active(kPrivacy));
    // The lesson may be loaded in the frame of the press; the ads start within moments.
    EXPECT_TRUE(stepUntil([&] { return send(R"({"cmd":"ads"})").value("initialized", false); }, 1));
    EXPECT_EQ(send(pref("PRIVACY_CONFIRMED")).value("value", 0), 1);
    EXPECT_EQ(send(pref("IDFA_CONFIRMED")).value("value", 0), c.idfaStored);

    // The social network's copy waits for its start-up.
    std::vector<json> reports;
    stepUntil([&] {
        reports.clear();
        const json log = send(R"({"cmd":"events","since":0})");
        for (const json& e : log.value("events", json::array()))
            if (e["name"] == "PrivacyConfirmed" && e["service"] == "social") reports.push_back(e);
        return !reports.empty();
    }, 3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["params"]["Idfa"], c.idfaSent) << reports[0];
    send(step(0.5));
    draw("after consent");
    ASSERT_EQ(endGame(), 0);

    Session again = play(dir_, {R"({"cmd":"step","frames":2})", find(kPrivacy), step(2),
                                R"({"cmd":"scene"})", R"({"cmd":"ads"})"});
    ASSERT_EQ(again.replies.size(), 5u) << again.log;
    EXPECT_TRUE(again.replies[1]["exists"]) << again.replies[1];
    EXPECT_FALSE(again.replies[1]["active"]) << again.replies[1];
    EXPECT_EQ(again.replies[3]["name"], "_1SportHoll");
    EXPECT_TRUE(again.replies[4]["initialized"]) << again.replies[4];
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentDialog,
                         ::testing::Values(ConsentCase{"allowed", true, 1, "true"},
                                           ConsentCase{"refused", false, 0, "false"}),
                         [](const auto& answer) { return std::string(answer.param.name); });

} // namespace
