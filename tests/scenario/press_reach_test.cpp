// Every control a player sees takes a press at its middle. On each screen and dialog the game
// shows (scrolled lists at their start and at their end), the drive lists the controls with
// what a press at the middle of each reaches; each control of the topmost layer must reach
// itself. A control drawn before something that covers the whole view and catches the pointer
// (a dialog's shade, a page over the menu) lies on a layer below and is left out: it is covered
// on purpose. The screens are reached by pressing, as a player reaches them.
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kSafe = "Canvas/SafeArea_/";
const std::string kPages = kSafe + "Pages/";
const std::string kMain = kPages + "MainMenuPanel/";
const std::string kCohort = kMain + "MenuCohort/";
const std::string kTabs = kSafe + "BottomPanel/";
const std::string kBalls = kSafe + "BallsPanel/";
const std::string kDivisions = kPages + "DivisionsPanel/";
const std::string kItems = kPages + "AllItemsPanel/";
const std::string kGrid = kItems + "ItemsPanel/";
const std::string kSettings = kPages + "SettingsPanel/";

std::string step(double s) {
    return json{{"cmd", "step"}, {"seconds", s}}.dump();
}
std::string setInt(const std::string& key, int value) {
    return json{{"cmd", "prefs.set"}, {"key", key}, {"type", "int"}, {"value", value}}.dump();
}
std::string setText(const std::string& key, const std::string& value) {
    return json{{"cmd", "prefs.set"}, {"key", key}, {"type", "string"}, {"value", value}}.dump();
}

// One thing a player does on the way to a screen.
struct Action {
    enum Kind { Tap, Wheel, Command } kind;
    std::string what; // the element pressed or scrolled over, or the command
    double notches = 0;
};
Action tap(std::string path) {
    return {Action::Tap, std::move(path)};
}
// Far enough to reach the end of any list (negative: down the list) or its start.
Action toEnd(std::string scroll) {
    return {Action::Wheel, std::move(scroll), -100};
}
Action toStart(std::string scroll) {
    return {Action::Wheel, std::move(scroll), 100};
}
Action command(std::string c) {
    return {Action::Command, std::move(c)};
}

struct Stop {
    const char* name;
    std::vector<Action> actions; // from where the last stop left the game
    std::string shown;           // what must then be open
};

class PressReach : public ::testing::Test {
protected:
    PressReach() : dir_(freshDataDir("pressreach")), game_(dir_) {}
    ~PressReach() override {
        if (!game_.hung()) {
            EXPECT_EQ(game_.quit(), 0);
        }
        std::filesystem::remove_all(dir_);
    }

    json send(const std::string& c) {
        if (game_.hung()) return json::object();
        json r = game_.send(c);
        EXPECT_TRUE(r.is_object() && r.value("ok", false)) << c << " → " << r;
        return r.is_object() ? r : json::object();
    }
    json find(const std::string& path) {
        return send(json{{"cmd", "find"}, {"path", path}}.dump());
    }
    std::string scene() { return send(R"({"cmd":"scene"})").value("name", ""); }
    template <class Done> bool stepUntil(Done done, double limit) {
        for (double waited = 0; !done(); waited += 0.1) {
            if (waited >= limit || game_.hung()) return false;
            send(step(0.1));
        }
        return true;
    }

    // A returning player with the coins, gear and bags the screens show, at the menu.
    void returningPlayer(const json& more = json::object()) {
        send(step(2.0 / 60));
        const json gifts = json::array({{{"rarity", 0}, {"league", 1}, {"state", 3}},
                                        {{"rarity", 1}, {"league", 2}, {"state", 1}}});
        json profile = {{"Tutorial", 1},
                        {"Cash", 2000},
                        {"Coins", 40},
                        {"TrophiesMax", 40},
                        {"Trophies", std::vector<int>(13, 0)},
                        {"gifts", gifts}};
        profile["Trophies"][0] = 40;
        profile.update(more);
        send(setText("userDataLocal", profile.dump()));
        send(setInt("PRIVACY_CONFIRMED", 1));
        send(setInt("TUTORIAL_STEP", 29));
        send(setInt("TutorialChestOpened", 4));
        send(setInt("ITEM_Shirt_1_LEVEL", 3));
        send(setInt("ITEM_Shirt_1_CARDS", 25));
        send(R"({"cmd":"load","scene":"PreloaderScene"})");
        ASSERT_TRUE(stepUntil([&] { return scene() == "MenuScene"; }, 10));
        send(step(1.5));
    }

    void act(const Action& a) {
        switch (a.kind) {
        case Action::Tap:
            send(tapCommand(a.what));
            break;
        case Action::Command:
            send(a.what);
            break;
        case Action::Wheel: {
            const json rect = find(a.what).value("rect", json());
            ASSERT_TRUE(rect.is_array()) << a.what << " is not drawn";
            const double x = (rect[0].get<double>() + rect[2].get<double>()) / 2;
            const double y = (rect[1].get<double>() + rect[3].get<double>()) / 2;
            const std::string content = a.what + "/Viewport/Content";
            const json before = find(content).value("position", json());
            send(json{{"cmd", "wheel"}, {"x", x}, {"y", y}, {"dy", a.notches}}.dump());
            // Every list here opens short of the end it is turned to.
            EXPECT_NE(find(content).value("position", json()), before) << a.what << " did not move";
            break;
        }
        }
        send(step(a.kind == Action::Command ? 0.1 : 1));
    }

    // Every control of the topmost layer takes a press at its middle. A control that covers the
    // whole view is the backdrop of what stands on it (a shade that closes its dialog) when its
    // middle reaches something else: it is pressed beside the dialog, not at its middle.
    void expectEveryControlReached(const std::string& stop, bool someControl = true) {
        int reached = 0;
        for (const json& c : send(R"({"cmd":"controls"})").value("controls", json::array())) {
            const bool backdrop = c["rect"] == json::array({0, 0, 1, 1});
            if (c["underCover"].get<bool>() || (backdrop && c["reaches"] != c["path"])) continue;
            EXPECT_EQ(c["reaches"], c["path"])
                << stop << ": a press on the middle of " << c["path"] << " at " << c["rect"];
            reached += c["reaches"] == c["path"];
        }
        if (someControl) {
            EXPECT_GT(reached, 0) << stop << ": no control to press";
        }
    }

    void visit(const std::vector<Stop>& stops, const std::string& from = "MenuScene") {
        for (const Stop& stop : stops) {
            SCOPED_TRACE(stop.name);
            if (!from.empty()) {
                send(json{{"cmd", "load"}, {"scene", from}}.dump());
                send(step(1.5));
            }
            for (const Action& a : stop.actions)
                ASSERT_NO_FATAL_FAILURE(act(a));
            EXPECT_TRUE(find(stop.shown).value("active", false)) << stop.shown;
            expectEveryControlReached(stop.name);
            ASSERT_FALSE(game_.hung());
        }
    }

    std::filesystem::path dir_;
    LiveGame game_;
};

TEST_F(PressReach, EveryControlOfTheMenuItsPagesAndItsDialogsTakesAPressAtItsMiddle) {
    ASSERT_NO_FATAL_FAILURE(returningPlayer());
    const std::string rooms = kMain + "RoomSelector/";
    const std::string dialogs = kSafe + "Dialogs/";
    const std::string ballList = kBalls + "Scroll View";
    const std::string table = kDivisions + "Table";
    const std::string track = kPages + "BattlePassPanel/Track";
    const std::string shop = kPages + "ShopPanel/Scroll View";
    const std::vector<Stop> stops = {
        {"menu", {}, kMain},
        {"rooms", {tap(kCohort + "CareerButton")}, rooms},
        {"free cash dialog",
         {tap(kCohort + "CareerButton"), tap(rooms + "FreeCash")},
         rooms + "FreeCashDialog"},
        {"connect dialog", {tap(kCohort + "FBConnect")}, dialogs + "FBInfoDialog"},
        {"profile", {tap(kCohort + "ProfileButton")}, dialogs + "ProfileDialog"},
        {"settings",
         {tap(kCohort + "ProfileButton"), tap(dialogs + "ProfileDialog/SettingsButton")},
         kSettings},
        {"reset confirmation",
         {tap(kCohort + "ProfileButton"), tap(dialogs + "ProfileDialog/SettingsButton"),
          tap(kSettings + "Panel/ResetProgress")},
         kSettings + "Panel/ResetProgressPanel"},
        {"shop at its start", {tap(kTabs + "ShopTab")}, kPages + "ShopPanel"},
        {"shop at its end", {tap(kTabs + "ShopTab"), toEnd(shop)}, kPages + "ShopPanel"},
        {"items", {tap(kTabs + "ItemsTab")}, kItems + "AllItems"},
        {"shirts at their start",
         {tap(kTabs + "ItemsTab"), tap(kItems + "AllItems/Items/SHIRTS")},
         kGrid},
        {"shirts at their end",
         {tap(kTabs + "ItemsTab"), tap(kItems + "AllItems/Items/SHIRTS"), toEnd(kGrid + "Items")},
         kGrid},
        {"level-up dialog",
         {tap(kTabs + "ItemsTab"), tap(kItems + "AllItems/Items/SHIRTS"),
          tap(kGrid + "Items/Viewport/Content/Card1"), tap(kGrid + "Details/LevelUpButton"),
          command(step(3))},
         kGrid + "ItemLevelUpDialog/ContinueButton"},
        {"divisions at their start", {tap(kTabs + "Tournament"), toStart(table)}, kDivisions},
        {"divisions at their end", {tap(kTabs + "Tournament"), toEnd(table)}, kDivisions},
        {"divisions popup",
         {tap(kTabs + "Tournament"), tap(kDivisions + "DivisionHeader/InfoButton")},
         dialogs + "DivisionsPopup"},
        {"divisions popup at its start",
         {tap(kTabs + "Tournament"), tap(kDivisions + "DivisionHeader/InfoButton"),
          toStart(dialogs + "DivisionsPopup/List")},
         dialogs + "DivisionsPopup"},
        {"battle pass at its start", {tap(kTabs + "BattlePassTab")}, track},
        {"battle pass at its end", {tap(kTabs + "BattlePassTab"), toEnd(track)}, track},
        {"balls at their start", {tap(kCohort + "ChangeBallPanel/GuiBall")}, kBalls},
        {"balls at their end", {tap(kCohort + "ChangeBallPanel/GuiBall"), toEnd(ballList)}, kBalls},
        {"balls from the rooms", {tap(kCohort + "CareerButton"), tap(rooms + "Balls")}, kBalls},
        {"ball purchase dialog",
         {tap(kCohort + "ChangeBallPanel/GuiBall"), tap(ballList + "/Viewport/Content/Ball1")},
         kBalls + "DialogsBG/BuyDialog"},
        {"the shortfall dialog",
         {tap(kCohort + "ChangeBallPanel/GuiBall"), toEnd(ballList),
          tap(ballList + "/Viewport/Content/Ball10")},
         "Canvas/SafeArea_/ShortfallDialog"},
        {"chest information", {tap(kCohort + "ChestSlots/Slot1")}, dialogs + "ChestInfo"},
        {"season over",
         {command(setText("RIVAL_0_SCORE", "123456")),
          command(R"({"cmd":"clock.set","utc":"2026-12-28T00:00:05Z"})"),
          tap(kTabs + "Tournament")},
         kDivisions + "SeasonOver/ResultButton"},
        {"season over scrolled",
         {tap(kTabs + "Tournament"), toEnd(table)},
         kDivisions + "SeasonOver/ResultButton"},
        {"season result",
         {tap(kTabs + "Tournament"), tap(kDivisions + "SeasonOver/ResultButton")},
         dialogs + "DivisionsPopup"},
    };
    visit(stops);
}

TEST_F(PressReach, EveryControlOfTheChestOpeningTakesAPressAtItsMiddle) {
    const std::string dialog = "ChestOpeningCanvas/SafeArea_/ChestOpeningDialog/";
    const json opening = {
        {"source", "slot"},
        {"slot", 0},
        {"giftRarity", 2},
        {"league", 1},
        {"lootboxId", 1},
        {"revealed", 0},
        {"rewards", {{{"id", "Coins"}, {"amount", 120}}, {{"id", "Gems"}, {"amount", 3}}}}};
    send(step(2.0 / 60));
    send(setText("CHEST_OPENING", opening.dump()));
    send(setInt("CHEST_REWARD_GROUP", 2));
    ASSERT_NO_FATAL_FAILURE(returningPlayer());
    const std::vector<Stop> stops = {
        {"first card", {}, dialog + "TapButton"},
        {"bonus card",
         {tap(dialog + "TapButton"), command(step(1)), tap(dialog + "TapButton")},
         dialog + "BonusOffer"},
        {"summary", {tap(dialog + "BonusOffer/Close")}, dialog + "Summary"},
    };
    visit(stops, "");
}

TEST_F(PressReach, EveryControlOfTheSearchTheCourtItsPauseAndTheResultTakesAPressAtItsMiddle) {
    ASSERT_NO_FATAL_FAILURE(returningPlayer());
    send(tapCommand(kCohort + "CareerButton"));
    send(step(1));
    send(tapCommand(kMain + "RoomSelector/Rooms/Viewport/Content/Room0/Fees"));
    ASSERT_TRUE(stepUntil([&] { return scene() == "OpponentsScene"; }, 2));
    send(step(0.5));
    expectEveryControlReached("opponent search", false);
    ASSERT_TRUE(stepUntil([&] { return scene() == "Court1"; }, 10));
    send(step(1));
    expectEveryControlReached("court");
    const std::vector<Stop> stops = {
        {"pause", {tap("Canvas/PauseButton")}, "Canvas/PauseDialogPanel/PauseDialog"},
        {"result",
         {tap("Canvas/PauseDialogPanel/PauseDialog/Body/MenuBtn"), command(step(3))},
         "Canvas/TrophyAdd"},
    };
    visit(stops, "");
    ASSERT_EQ(scene(), "GameOverScene");
}

TEST_F(PressReach, EveryControlOfTheConsentTheLessonAndTheGuidedStepsTakesAPressAtItsMiddle) {
    send(step(2));
    const std::vector<Stop> stops = {
        {"consent dialog", {}, "Canvas/PrivacyController/PrivacyDialog"},
        {"lesson",
         {tap("Canvas/PrivacyController/PrivacyDialog/Body/OkButton"), command(step(2))},
         "PlayerBall"},
    };
    visit(stops, "");
    for (int goal = 0; goal < 3; ++goal) {
        send(R"({"cmd":"swipe","from":[0.5,0.15],"to":[0.5,0.78],"seconds":0.2})");
        send(step(3));
    }
    ASSERT_TRUE(stepUntil(
        [&] { return find("TutorialController/TutorialPopup").value("active", false); }, 5));
    send(step(0.5));
    expectEveryControlReached("guided steps' popup");
    send(tapCommand("TutorialController/TutorialPopup/Body/OkButton"));
    ASSERT_TRUE(stepUntil(
        [&] { return find("TutorialController/TutorialOverlay").value("active", false); }, 3));
    send(step(0.5));
    expectEveryControlReached("guided press on a menu button");
}

} // namespace

namespace {

// The profile's name is a text field pressed where the name is written: the press gives it the
// keyboard, and what is typed then is the new name.
TEST_F(PressReach, ThePressOnTheProfileNameEditsIt) {
    ASSERT_NO_FATAL_FAILURE(returningPlayer());
    const std::string name = kSafe + "Dialogs/ProfileDialog/UserName";
    send(tapCommand(kCohort + "ProfileButton"));
    send(step(1));
    const json rect = find(name).value("rect", json());
    ASSERT_TRUE(rect.is_array());
    const double x = rect[0].get<double>() + 0.02,
                 y = (rect[1].get<double>() + rect[3].get<double>()) / 2;
    send(json{{"cmd", "touch"}, {"phase", "down"}, {"x", x}, {"y", y}}.dump());
    send(step(1.0 / 60));
    send(json{{"cmd", "touch"}, {"phase", "up"}, {"x", x}, {"y", y}}.dump());
    send(step(1.0 / 60));
    EXPECT_TRUE(find(name).value("focused", false));
    send(R"({"cmd":"text","text":"Ann"})");
    send(R"({"cmd":"key","name":"Enter"})");
    EXPECT_EQ(send(R"({"cmd":"profile"})")["profile"]["UserName"], "Ann");
}

} // namespace
