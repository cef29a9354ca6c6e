// The back key on the real binary, on every screen and dialog: one press takes one step back,
// to where that screen's own back or close button leads, and never past it.
#include "driven_game.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kSafe = "Canvas/SafeArea_/";
const std::string kPages = kSafe + "Pages/";
const std::string kMain = kPages + "MainMenuPanel";
const std::string kCohort = kMain + "/MenuCohort";
const std::string kTabs = kSafe + "BottomPanel/";
const std::string kDialogs = kSafe + "Dialogs/";
const std::string kRooms = kMain + "/RoomSelector";
const std::string kItems = kPages + "AllItemsPanel";
const std::string kGrid = kItems + "/ItemsPanel";
const std::string kSettings = kPages + "SettingsPanel";
const std::string kPause = "Canvas/PauseDialogPanel";
const std::string kOpening = "ChestOpeningCanvas/SafeArea_/ChestOpeningDialog";
const std::string kSlots = kCohort + "/ChestSlots/Slot";

std::string step(double s) { return stepCommand(s); }

// One screen: the presses that open it from the menu's main page, the element it shows, and
// what one back key press must have closed and shown.
struct BackCase {
    const char* screen;
    std::vector<std::string> opens;
    std::string shown;
    std::string closes; // inactive or gone after the press ("" when nothing closes)
    std::string leadsTo;
};

class BackKey : public DrivenGame {
protected:
    BackKey() : DrivenGame("backkey") {}

    bool active(const std::string& path) {
        return send(json{{"cmd", "find"}, {"path", path}}.dump()).value("active", false);
    }
    void tap(const std::string& path) {
        send(tapCommand(path));
        send(step(0.5));
    }
    void back() {
        send(R"({"cmd":"back"})");
        send(step(0.5)); // the slides out take up to 0.3 s
    }
    void setInt(const std::string& key, int value) {
        send(json{{"cmd", "prefs.set"}, {"key", key}, {"type", "int"}, {"value", value}}.dump());
    }

    // A returning player past the guided steps and the chest prelude, with a shirt that can
    // take a level, on the menu.
    void returningPlayer() {
        send(step(2.0 / 60));
        send(json{{"cmd", "prefs.set"},
                  {"key", "userDataLocal"},
                  {"type", "string"},
                  {"value", json{{"Tutorial", 1}, {"Cash", 5000}, {"Coins", 50}}.dump()}}
                 .dump());
        setInt("PRIVACY_CONFIRMED", 1);
        setInt("TUTORIAL_STEP", 29);
        setInt("TutorialChestID", 4);
        setInt("TutorialChestOpened", 4);
        setInt("ITEM_Shirt_1_LEVEL", 3);
        setInt("ITEM_Shirt_1_CARDS", 25);
        send(R"({"cmd":"load","scene":"PreloaderScene"})");
        ASSERT_TRUE(stepUntil([&] { return scene() == "MenuScene"; }, 10));
        send(step(1.5));
    }

};

TEST_F(BackKey, EveryScreenAndDialogStepsBackToWhereItsOwnButtonLeads) {
    ASSERT_NO_FATAL_FAILURE(returningPlayer());
    const std::string card = kItems + "/AllItems/Items/SHIRTS";
    const std::string gridCard = kGrid + "/Items/Viewport/Content/Card1";
    const BackCase cases[] = {
        {"the menu's main page: the top, nothing to go back to", {}, kCohort, "", kCohort},
        {"the shop tab", {kTabs + "ShopTab"}, kPages + "ShopPanel", kPages + "ShopPanel", kCohort},
        {"the items tab", {kTabs + "ItemsTab"}, kItems, kItems, kCohort},
        {"the divisions tab",
         {kTabs + "Tournament"},
         kPages + "DivisionsPanel",
         kPages + "DivisionsPanel",
         kCohort},
        {"the battle pass tab",
         {kTabs + "BattlePassTab"},
         kPages + "BattlePassPanel",
         kPages + "BattlePassPanel",
         kCohort},
        {"the divisions popup",
         {kTabs + "Tournament", kPages + "DivisionsPanel/DivisionHeader/InfoButton"},
         kDialogs + "DivisionsPopup",
         kDialogs + "DivisionsPopup",
         kPages + "DivisionsPanel"},
        {"an item type's grid", {kTabs + "ItemsTab", card}, kGrid, kGrid, kItems + "/AllItems"},
        {"the level-up dialog",
         {kTabs + "ItemsTab", card, gridCard, kGrid + "/Details/LevelUpButton"},
         kGrid + "/ItemLevelUpDialog",
         kGrid + "/ItemLevelUpDialog",
         kGrid},
        {"the rooms page", {kCohort + "/CareerButton"}, kRooms, kRooms, kCohort},
        {"the rooms page's free cash",
         {kCohort + "/CareerButton", kRooms + "/FreeCash"},
         kRooms + "/FreeCashDialog",
         kRooms + "/FreeCashDialog",
         kRooms},
        {"the balls page",
         {kCohort + "/CareerButton", kRooms + "/Balls"},
         kSafe + "BallsPanel",
         kSafe + "BallsPanel",
         kRooms},
        {"the balls page's purchase",
         {kCohort + "/CareerButton", kRooms + "/Balls",
          kSafe + "BallsPanel/Scroll View/Viewport/Content/Ball3"},
         kSafe + "BallsPanel/DialogsBG",
         kSafe + "BallsPanel/DialogsBG",
         kSafe + "BallsPanel"},
        {"the profile",
         {kCohort + "/ProfileButton"},
         kDialogs + "ProfileDialog",
         kDialogs + "ProfileDialog",
         kCohort},
        {"the settings",
         {kCohort + "/ProfileButton", kDialogs + "ProfileDialog/SettingsButton"},
         kSettings,
         kSettings,
         kCohort},
        {"the reset's confirmation",
         {kCohort + "/ProfileButton", kDialogs + "ProfileDialog/SettingsButton",
          kSettings + "/Panel/ResetProgress"},
         kSettings + "/Panel/ResetProgressPanel",
         kSettings + "/Panel/ResetProgressPanel",
         kSettings},
        {"a message",
         {kCohort + "/LeaderBoardButton"},
         kSafe + "MessagePopup",
         kSafe + "MessagePopup",
         kCohort},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.screen);
        for (const std::string& press : c.opens)
            tap(press);
        ASSERT_TRUE(active(c.shown)) << "the screen did not open";
        back();
        if (!c.closes.empty()) {
            EXPECT_FALSE(active(c.closes));
        }
        EXPECT_TRUE(active(c.leadsTo));
        EXPECT_EQ(scene(), "MenuScene");
        // Whatever is still open from the way in goes, so each case starts from the main page.
        send(R"({"cmd":"load","scene":"MenuScene"})");
        send(step(1.5));
    }

    // A ready chest's opening: a press is a tap on it, card after card, until its summary
    // closes the dialog; every reward is taken.
    tap(kSlots + "0");
    ASSERT_TRUE(active(kOpening));
    int presses = 0;
    while (active(kOpening) && presses < 40) {
        back();
        ++presses;
    }
    EXPECT_FALSE(active(kOpening));
    EXPECT_GT(presses, 1) << "one press closed the whole opening";
    EXPECT_FALSE(send(R"({"cmd":"prefs.get","key":"CHEST_OPENING"})").value("exists", true));

    // The opponent search has no way back: the fee is paid, the match is coming.
    tap(kCohort + "/CareerButton");
    tap(kRooms + "/Rooms/Viewport/Content/Room0/Fees");
    ASSERT_EQ(scene(), "OpponentsScene");
    back();
    EXPECT_EQ(scene(), "OpponentsScene");
    ASSERT_TRUE(stepUntil([&] { return scene() == "Court1"; }, 10));
    send(step(5)); // past the count-down

    // The match: the back key is the pause button, and on the pause it goes on.
    EXPECT_FALSE(active(kPause));
    back();
    EXPECT_TRUE(active(kPause));
    EXPECT_EQ(send(json{{"cmd", "find"}, {"path", kPause + "/PauseDialog/MatchGoesOn"}}.dump())
                  .value("text", ""),
              "The match goes on: your rival keeps throwing");
    back();
    EXPECT_FALSE(active(kPause));
    EXPECT_EQ(scene(), "Court1");

    // The result: as its MENU.
    send(R"({"cmd":"load","scene":"GameOverScene"})");
    ASSERT_TRUE(stepUntil([&] { return scene() == "GameOverScene"; }, 1));
    send(step(1));
    back();
    EXPECT_TRUE(stepUntil([&] { return scene() == "MenuScene"; }, 5));
    send(step(1.5));

    // The match's chest waits in the slot the opening emptied: its information view closes.
    tap(kSlots + "0");
    ASSERT_TRUE(active(kDialogs + "ChestInfo"));
    back();
    EXPECT_FALSE(active(kDialogs + "ChestInfo"));
    EXPECT_TRUE(active(kCohort));
}

} // namespace
