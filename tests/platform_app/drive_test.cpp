#include "platform/app/drive.hpp"
#include "platform/app/frame_loop.hpp"
#include "platform/app/options.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/app/ui_input_system.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_builders.hpp"
#include "platform/ui/text.hpp"

#include <gtest/gtest.h>

using namespace swish;
using nlohmann::json;

namespace {

// Records what a component sees while frames run. Frames without a touch add nothing, so the size
// of phases is the number of touched frames. The position is kept as a fraction of the screen, the
// unit the swipe command takes.
struct TouchProbe : Component {
    std::vector<TouchPhase> phases;
    Vec2 last{0};
    void update() override {
        if (Input::touchCount() == 0) return;
        phases.push_back(Input::getTouch(0).phase);
        last = Input::toFraction(Input::getTouch(0).position);
    }
};

struct DriveTest : ::testing::Test {
    void SetUp() override {
        Time::reset();
        Input::reset();
        PlayerPrefs::OpenInMemory();
    }
    Engine engine;
    FrameLoop loop{engine};
    DriveProtocol drive{[this](int n) { loop.step(n); }};
    json send(const std::string& line) { return json::parse(drive.handleLine(line)); }
};

TEST_F(DriveTest, BadLinesGetErrorsAndTheGameGoesOn) {
    // Each line fails for a different reason: not JSON, not an object, no command, an unknown
    // command, a missing argument, a negative count, a value of the wrong type and an unknown
    // touch phase.
    const char* bad[] = {"not json", "[1,2]", R"({"nocmd":1})", R"({"cmd":"fly"})",
                         R"({"cmd":"step"})", R"({"cmd":"step","frames":-1})",
                         R"({"cmd":"prefs.set","key":"A","type":"int","value":"x"})",
                         R"({"cmd":"touch","phase":"hover","x":0,"y":0})"};
    for (const char* line : bad) {
        json r = send(line);
        EXPECT_FALSE(r["ok"].get<bool>()) << line;
        EXPECT_FALSE(r["error"].get<std::string>().empty()) << line;
    }
    EXPECT_TRUE(send(R"({"cmd":"step","frames":3})")["ok"].get<bool>());
    // Exactly 3 also shows that the two bad step lines above ran no frames.
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(DriveTest, StepSecondsRunsSixtyFramesAndFiftyPhysicsStepsPerSecond) {
    // Two seconds are 2 x 60 = 120 frames, and 2 / 0.02 = 100 fixed steps; the hook counts the
    // latter.
    int fixed = 0;
    engine.addFixedStepHook([&] { ++fixed; });
    EXPECT_EQ(send(R"({"cmd":"step","seconds":2})")["frames"], 120);
    EXPECT_EQ(fixed, 100);
}

TEST_F(DriveTest, PrefsCommandsKeepTypes) {
    send(R"({"cmd":"prefs.set","key":"CASH","type":"int","value":350})");
    send(R"({"cmd":"prefs.set","key":"VOL","type":"float","value":0.75})");
    send(R"({"cmd":"prefs.set","key":"NAME","type":"string","value":"Guest"})");
    json r = send(R"({"cmd":"prefs.get","key":"VOL"})");
    EXPECT_EQ(r["type"], "float");
    EXPECT_FLOAT_EQ(r["value"].get<float>(), 0.75f);
    // Read past the protocol, to show that the command writes to the store the game itself reads.
    EXPECT_EQ(PlayerPrefs::GetInt("CASH"), 350);
    // The keys come back sorted by name, not in the order they were set.
    EXPECT_EQ(send(R"({"cmd":"prefs.keys"})")["keys"], json::array({"CASH", "NAME", "VOL"}));
    EXPECT_TRUE(send(R"({"cmd":"prefs.delete","key":"NAME"})")["existed"].get<bool>());
    // Asking for a missing key is not an error; the reply says exists is false.
    EXPECT_FALSE(send(R"({"cmd":"prefs.get","key":"NAME"})")["exists"].get<bool>());
}

TEST_F(DriveTest, FindAndClickReachButtonsByPath) {
    GameObject& canvas = GameObject::create("Canvas");
    GameObject& body = GameObject::create("Body", &canvas);
    GameObject& btn = GameObject::create("ContinueBtn", &body);
    auto& button = btn.addComponent<Button>();
    // The label sits on a child, yet find on the button's own path must report it.
    GameObject::create("Text", &btn).addComponent<Text>().text = "CONTINUE";
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });

    json f = send(R"({"cmd":"find","path":"Canvas/Body/ContinueBtn"})");
    EXPECT_TRUE(f["exists"].get<bool>());
    EXPECT_EQ(f["text"], "CONTINUE");
    EXPECT_TRUE(f["interactable"].get<bool>());
    EXPECT_TRUE(send(R"({"cmd":"click","path":"Canvas/Body/ContinueBtn"})")["ok"].get<bool>());
    EXPECT_EQ(clicks, 1);

    // The click count is checked once after both refusals, so neither the disabled nor the hidden
    // button may have fired.
    button.interactable = false;
    EXPECT_FALSE(send(R"({"cmd":"click","path":"Canvas/Body/ContinueBtn"})")["ok"].get<bool>());
    button.interactable = true;
    // Only the parent is switched off while the button's own flag stays on, so hidden has to be
    // judged through the ancestors. The button is made interactable again first, so that hiding is
    // the one reason left to refuse.
    body.setActive(false);
    json hidden = send(R"({"cmd":"click","path":"Canvas/Body/ContinueBtn"})");
    EXPECT_NE(hidden["error"].get<std::string>().find("hidden"), std::string::npos);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(send(R"({"cmd":"find","path":"Canvas/Nope"})")["exists"].get<bool>());
    EXPECT_EQ(send(R"({"cmd":"tree","path":"Canvas","depth":2})")["tree"]["children"][0]["name"],
              "Body");
}

// A tap goes through the pointer at the middle of what is drawn of the element, and is refused,
// changing nothing, when nothing of it is drawn or the press would land on something else.
TEST_F(DriveTest, TapPressesTheDrawnMiddleThroughThePointerOrSaysWhatItWouldReach) {
    UIInputSystem::install(engine);
    GameObject& canvas = ui::makeCanvas("Canvas");
    int clicks = 0;
    ui::makeButton(canvas, "Ok", "OK",
                   {.layout = ui::Layout::at({0, -480}, {540, 192}), .onClick = [&] { ++clicks; }});
    GameObject& under =
        ui::makeButton(canvas, "Under", "", {.layout = ui::Layout::at({0, 480}, {200, 200})});
    ui::makeButton(canvas, "Badge", "", {.layout = ui::Layout::at({0, 480}, {100, 100})});
    ui::makeButton(canvas, "Covered", "", {.layout = ui::Layout::at({-300, 480}, {100, 100})});
    ui::makePanel(canvas, "Plate", ui::Layout::at({-300, 480}, {200, 200}), Color::black());
    send(R"({"cmd":"step","frames":1})");

    const json f = send(R"({"cmd":"find","path":"Canvas/Ok"})");
    EXPECT_EQ(f["rect"], json::array({0.25f, 0.2f, 0.75f, 0.3f}));
    const json r = send(R"({"cmd":"tap","path":"Canvas/Ok"})");
    EXPECT_EQ(r, (json{{"ok", true}, {"at", {0.5f, 0.25f}}, {"frames", 2}}));
    EXPECT_EQ(clicks, 1);

    const auto error = [&](const std::string& path) {
        return send(json{{"cmd", "tap"}, {"path", path}}.dump()).value("error", "");
    };
    EXPECT_EQ(error("Canvas/Under"),
              "a press on the middle of 'Canvas/Under' reaches 'Canvas/Badge' instead");
    EXPECT_EQ(error("Canvas/Covered"),
              "a press on the middle of 'Canvas/Covered' is caught by 'Canvas/Plate', which takes "
              "no press");
    ui::makeButton(canvas, "Locked", "", {.layout = ui::Layout::at({300, 480}, {100, 100})})
        .getComponent<Button>()
        ->interactable = false;
    EXPECT_EQ(error("Canvas/Locked"), "'Canvas/Locked' takes no press (not interactable)");
    under.setActive(false);
    EXPECT_EQ(error("Canvas/Under"), "nothing of 'Canvas/Under' is drawn");
    EXPECT_FALSE(send(R"({"cmd":"find","path":"Canvas/Under"})").contains("rect"));
    EXPECT_EQ(error("Canvas/Nope"), "no object at 'Canvas/Nope'");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Time::frameCount(), 3) << "a refused tap steps no frame";
}

TEST_F(DriveTest, SwipeGivesOnePhasePerFrame) {
    auto& probe = GameObject::create("Probe").addComponent<TouchProbe>();
    json r = send(R"({"cmd":"swipe","from":[0.5,0.1],"to":[0.5,0.6],"seconds":0.05})");
    // 0.05 seconds is three frames at sixty per second, and the swipe takes five in all, starting
    // with Began and finishing with Ended.
    EXPECT_EQ(r["frames"], 5);
    ASSERT_EQ(probe.phases.size(), 5u);
    EXPECT_EQ(probe.phases.front(), TouchPhase::Began);
    EXPECT_EQ(probe.phases[1], TouchPhase::Moved);
    EXPECT_EQ(probe.phases.back(), TouchPhase::Ended);
    // The probe overwrites last on every touched frame, so this is where the finger lifted.
    EXPECT_NEAR(probe.last.y, 0.6f, 1e-5);
}

TEST(Options, CommandLineIsCheckedWithClearErrors) {
    auto ok = parseOptions({"--headless", "--drive", "--seed", "12", "--clock",
                            "2026-12-22T10:00:00Z", "--data-dir", "/tmp/x"});
    EXPECT_TRUE(ok.error.empty());
    EXPECT_TRUE(ok.options.headless && ok.options.drive);
    EXPECT_EQ(ok.options.seed, 12u);
    // In turn: a seed that is no number, an unreadable time, an option without its value, an
    // unknown option, and two modes that exclude each other.
    for (auto bad : std::vector<std::vector<std::string>>{
             {"--seed", "x"}, {"--clock", "noon"}, {"--data-dir"}, {"--fly"},
             {"--headless", "--offscreen"}})
        EXPECT_FALSE(parseOptions(bad).error.empty()) << bad[0];
}

} // namespace
