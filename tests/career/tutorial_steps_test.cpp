// The guided step list on the menu: what is shown, reported and saved as steps complete, and the
// content check of the list.
#include "career_fixture.hpp"
#include "content/tutorial_steps.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/canvas.hpp"
#include "services/fb_manager.hpp"
#include "tutorial/tutorial_controller.hpp"

namespace swish::test {
namespace {

TutorialStep popupStep(const std::string& id, bool isSave = false, int plus = 0) {
    TutorialStep s;
    s.id = id;
    s.desc = id + "\\nsecond line";
    s.isSave = isSave;
    s.plusStepForSave = plus;
    return s;
}

TutorialStep clickStep(const std::string& id, const std::string& path) {
    TutorialStep s;
    s.id = id;
    s.type = TutorialStepType::Click;
    s.goForHand = s.buttonForClick = path;
    return s;
}

const std::string kCareer = "Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/CareerButton";

class TutorialSteps : public CareerFixture {
protected:
    TutorialController& guide() { return *TutorialController::instance(); }
    // Puts the menu's controller on a list of our own, at its first step, and shows it.
    void useSteps(std::vector<TutorialStep> steps, int at = 0) {
        guide().steps = std::move(steps);
        TutorialController::currentStep = at;
        guide().checkTutorial();
        step(2);
    }
    std::vector<std::string> reportedSteps() {
        std::vector<std::string> out;
        for (const RecordedEvent& e : AnalyticsServices::recorder().since(0).events) {
            if (e.service != "social" || e.name != "Tutorial") continue;
            for (const EventParam& p : e.params)
                if (p.key == "Step" && std::holds_alternative<std::string>(p.value))
                    out.push_back(std::get<std::string>(p.value));
        }
        return out;
    }
    std::string popupText() { return textOf("TutorialController/TutorialPopup/Body/DescText"); }
    void closePopup() {
        ASSERT_TRUE(press(find("TutorialController/TutorialPopup/Body/OkButton")));
        step(2);
    }
};

TEST_F(TutorialSteps, AStepExcludedForThePlayersGroupIsNeitherShownNorReported) {
    FBManager::userGroupTutorial = 1;
    TutorialStep skipped = popupStep("Skipped");
    skipped.excludeFromCohorts = {3, 1};
    useSteps({popupStep("First"), skipped, popupStep("Third")});
    EXPECT_EQ(popupText(), "First\nsecond line") << "the two characters \\n are a line break";
    closePopup();
    EXPECT_EQ(TutorialController::currentId(), "Third");
    EXPECT_EQ(popupText(), "Third\nsecond line");
    closePopup();
    EXPECT_TRUE(TutorialController::isFinish());
    EXPECT_EQ(reportedSteps(), (std::vector<std::string>{"0_First", "2_Third"}));
    EXPECT_EQ(PlayerPrefs::GetInt("TUTORIAL_FINISH", 0), 1);
}

TEST_F(TutorialSteps, SavedPositionRunsAheadBySavingStepsAndResumesAfterARelaunch) {
    useSteps({popupStep("A", true, 1), popupStep("B"), popupStep("C"), popupStep("D")});
    closePopup();
    EXPECT_EQ(PlayerPrefs::GetInt("TUTORIAL_STEP", 0), 2) << "step 0 + 1 ahead + 1";
    EXPECT_EQ(TutorialController::currentId(), "B");
    closePopup(); // B does not save
    EXPECT_EQ(PlayerPrefs::GetInt("TUTORIAL_STEP", 0), 2);

    resetProcessState(77); // a new process on the same store
    EXPECT_EQ(TutorialController::currentStep, -1);
}

TEST_F(TutorialSteps, AClickStepWithoutItsButtonLogsShowsNothingAndWaits) {
    std::vector<std::string> logged;
    Log::setSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    TutorialStep missing = clickStep("Missing", "Canvas/NoSuchButton");
    missing.showActions = {"hideTutorial"}; // still run: it completes the step
    useSteps({popupStep("Before"), missing, popupStep("After")}, 1);
    Log::setSink({});
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Cant find button for click in step: 1"),
              logged.end());
    EXPECT_FALSE(find("TutorialController/TutorialOverlay")->activeSelf());
    EXPECT_EQ(TutorialController::currentId(), "After") << "its action list ran";

    // Without actions it waits where it is.
    useSteps({clickStep("Waits", "Canvas/NoSuchButton"), popupStep("After")});
    EXPECT_EQ(TutorialController::currentId(), "Waits");
    EXPECT_FALSE(find("TutorialController/TutorialOverlay")->activeSelf());
}

TEST_F(TutorialSteps, AClickStepLiftsItsButtonAboveTheOverlayUntilItIsPressed) {
    useSteps({clickStep("CareerClick", kCareer), popupStep("Next")});
    GameObject* overlay = find("TutorialController/TutorialOverlay");
    EXPECT_TRUE(overlay->activeSelf());
    ASSERT_NE(guide().handShown(), nullptr);
    EXPECT_EQ(guide().handShown()->parent(), find(kCareer));
    EXPECT_TRUE(find(kCareer)->getComponent<Canvas>()->overrideSorting);

    ASSERT_TRUE(press(find(kCareer)));
    step(2);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(find(kCareer)->getComponent<Canvas>(), nullptr) << "the lift goes with the step";
    EXPECT_EQ(TutorialController::currentId(), "Next");
}

TEST_F(TutorialSteps, ClosingTheTargetsScreenTakesTheOverlayAwayUntilItComesBack) {
    const std::string fee =
        "Canvas/SafeArea_/Pages/MainMenuPanel/RoomSelector/Rooms/Viewport/Content/Room0/Fees";
    ASSERT_TRUE(press(find(kCareer)));
    step(30);
    useSteps({clickStep("PlayClick", fee), popupStep("Done")});
    GameObject* overlay = find("TutorialController/TutorialOverlay");
    ASSERT_TRUE(overlay->activeSelf());
    find("RoomSelector")->setActive(false); // the back key closed the room list
    step(2);
    EXPECT_FALSE(overlay->activeSelf()) << "nothing left to press under the overlay";
    find("RoomSelector")->setActive(true);
    step(2);
    EXPECT_TRUE(overlay->activeSelf());
}

TEST_F(TutorialSteps, TheLosePopupWaitsForALossAndTheRivalPlaysToWinOnlyInItsGroups) {
    TutorialStep lose = popupStep("LosePopup");
    lose.autoCheck = false;
    useSteps({popupStep("Intro"), lose, popupStep("Done")}, 1);
    data().UserData.Played = 3;
    data().UserData.Winings = 3;
    EXPECT_FALSE(TutorialController::needShowLosePopup()) << "no loss yet";
    data().UserData.Winings = 2;
    EXPECT_TRUE(TutorialController::needShowLosePopup());

    struct Case { int group, played; bool plays; };
    for (const Case c : {Case{0, 9, false}, Case{2, 1, false}, Case{2, 2, true},
                         Case{3, 4, false}, Case{3, 5, true}}) {
        PlayerPrefs::SetInt("USER_GROUP_LEAGUE1_DIFFICULTY", c.group);
        data().UserData.Played = c.played;
        EXPECT_EQ(TutorialController::needLoseMatch(), c.plays) << c.group << "/" << c.played;
    }
    guide().checkNeedShowLosePopup();
    step(2);
    EXPECT_EQ(popupText(), "LosePopup\nsecond line");
}

// A step may send the player to the match with the coach: its step is done and the tutorial
// court loads, where the rival now plays.
TEST_F(TutorialSteps, TheCoachActionCompletesItsStepAndOpensTheTutorialCourt) {
    TutorialStep coach = popupStep("PlayWithCoach");
    coach.showActions = {"playWithCoach"};
    useSteps({popupStep("InitFirst3Throws"), coach, popupStep("After")}, 1);
    step(2);
    EXPECT_EQ(sceneName(), "_1SportHoll");
    EXPECT_EQ(TutorialController::currentStep, 2) << "past the coach step";
    EXPECT_TRUE(TutorialController::mayRival());
}

TEST_F(TutorialSteps, TheRivalWaitsForTheCoachStepAndPlaysWithoutOne) {
    useSteps({popupStep("InitFirst3Throws"), popupStep("PlayWithCoach")});
    EXPECT_FALSE(TutorialController::mayRival());
    TutorialController::currentStep = 1;
    EXPECT_TRUE(TutorialController::mayRival());
    useSteps({popupStep("InitFirst3Throws")});
    EXPECT_TRUE(TutorialController::mayRival()) << "a list without the coach step";
}

struct BrokenList {
    const char* name;
    std::string steps; // the "steps" array's text
    int row;
    const char* field;
};

class BrokenTutorialList : public ::testing::TestWithParam<BrokenList> {};

TEST_P(BrokenTutorialList, IsRejectedWithRowAndField) {
    std::vector<ContentError> errors;
    const auto steps = parseTutorialSteps(R"({"steps":)" + GetParam().steps + "}", errors);
    EXPECT_TRUE(steps.empty());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].row, GetParam().row) << errors[0].toString();
    EXPECT_EQ(errors[0].field, GetParam().field) << errors[0].toString();
}

std::string manySteps(int n) {
    std::string out = "[";
    for (int i = 0; i < n; ++i)
        out += std::string(i ? "," : "") + R"({"id":"S)" + std::to_string(i) + R"(","type":1})";
    return out + "]";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTutorialList,
    ::testing::Values(
        BrokenList{"ClickWithoutButton", R"([{"id":"A","type":1},{"id":"B","type":0}])", 1,
                   "buttonForClick"},
        BrokenList{"DuplicateId", R"([{"id":"A","type":1},{"id":"A","type":1}])", 1, "id"},
        BrokenList{"UnknownAction", R"([{"id":"A","type":1,"showActions":["launch"]}])", 0,
                   "showActions"},
        BrokenList{"UnknownType", R"([{"id":"A","type":2}])", 0, "type"},
        BrokenList{"LongerThanTheFinishedPosition", manySteps(30), -1, "steps"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TutorialContent, TheShippedListIsValidAndHoldsTheStepsTheGameLooksFor) {
    std::vector<ContentError> errors;
    const auto steps = loadTutorialSteps(ContentLoader::contentDir(), errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].toString());
    std::vector<std::string> ids;
    for (const auto& s : steps) ids.push_back(s.id);
    for (const char* id : {"InitFirst3Throws", "PlayWithCoach", "PlayClick", "LosePopup"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    EXPECT_EQ(ids.front(), "InitFirst3Throws") << "the rival stays out of the lesson";
}

} // namespace
} // namespace swish::test
