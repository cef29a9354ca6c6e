/*
 * Checks the engine's object model: the order of lifecycle calls, fixed steps against frames,
 * destruction, lookups by path and scene changes. Components defined here append their calls to
 * the global g_calls or count them, and the tests compare the result after running frames by hand.
 * Frame lengths are passed in, not measured, so the counts are the same on a fast or a slow
 * machine. GameObject::create takes no engine, so objects land in the current one, which the
 * fixture owns.
 */
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace swish;

namespace {

// Shared by all tests here; SetUp empties it, and some tests clear it again to drop the calls made
// while setting up.
std::vector<std::string> g_calls;

// Lifecycle calls are logged by name, while the calls that repeat with the frames are only
// counted. That way the last entry of g_calls is still a lifecycle call after many frames.
struct Probe : Component {
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void awake() override { g_calls.push_back(id + ".awake"); }
    void onEnable() override { g_calls.push_back(id + ".onEnable"); }
    void start() override { g_calls.push_back(id + ".start"); }
    void fixedUpdate() override { ++fixedSteps; }
    void update() override { ++updates; }
    void lateUpdate() override { ++lateUpdates; }
    void onDisable() override { g_calls.push_back(id + ".onDisable"); }
    void onDestroy() override { g_calls.push_back(id + ".onDestroy"); }
    int fixedSteps = 0, updates = 0, lateUpdates = 0;
};

struct EngineTest : ::testing::Test {
    void SetUp() override {
        Time::reset();
        g_calls.clear();
    }
    Engine engine;
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60.0f);
    }
};

TEST_F(EngineTest, LifecycleRunsInEngineOrderAndBuildScopeDefersAwake) {
    Probe* a;
    {
        BuildScope scope;
        a = &GameObject::create("A").addComponent<Probe>("a");
        // The probe was built with the id "a", yet the log shows "A.awake": awake is held back
        // until the scope closes, so fields set inside it are in place by then.
        a->id = "A"; // set before awake, as a scene builder does
        EXPECT_TRUE(g_calls.empty());
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.awake", "A.onEnable"}));
    run(1);
    EXPECT_EQ(g_calls.back(), "A.start");
    // start runs in the component's first frame and does not cost it that frame's update.
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(a->lateUpdates, 1);
}

// Creates an object in the middle of the start phase. With no build scope open, the new probe
// wakes at once, and its own start still has to come in the same frame.
struct Spawner : Component {
    void start() override {
        g_calls.push_back("spawner.start");
        GameObject::create("Spawned").addComponent<Probe>("spawned");
    }
};

TEST_F(EngineTest, StartsRunInCreationOrderOnlyForLiveComponentsAndNeverTwice) {
    GameObject& a = GameObject::create("A");
    GameObject& b = GameObject::create("B");
    // Both are made inactive before they get their probes, so the order of waking can be chosen
    // below, apart from the order of creation.
    a.setActive(false);
    b.setActive(false);
    a.addComponent<Probe>("a");
    b.addComponent<Probe>("b");
    GameObject& gone = GameObject::create("Gone");
    gone.addComponent<Probe>("gone");
    GameObject::create("S").addComponent<Spawner>();
    b.setActive(true); // enabled before a, still started after it
    a.setActive(true);
    GameObject& later = GameObject::create("Later");
    auto& sleeper = later.addComponent<Probe>("later");
    sleeper.setEnabled(false); // disabled before its first frame: no start yet
    engine.destroyNow(gone); // freed before its first frame: its queued start must go with it
    // Drops the awake and onEnable calls made so far, so that only the frame's own calls are
    // compared.
    g_calls.clear();
    run(1);
    // a comes before b although b was activated first. Neither the destroyed nor the disabled
    // probe appears, and the spawned one comes last.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "b.start", "spawner.start",
                                                 "spawned.awake", "spawned.onEnable",
                                                 "spawned.start"}));
    g_calls.clear();
    sleeper.setEnabled(true);
    // Two frames, so a start repeated in the second would show. The probe had woken before, so
    // awake is not called again.
    run(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"later.onEnable", "later.start"}));
}

struct Counter : Component {
    int updates = 0;
    void update() override { ++updates; }
};
struct CounterChild : Counter {}; // inherits the override without declaring its own
struct FixedOnly : Component {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

TEST_F(EngineTest, InheritedOverridesAreCalledAndOnlyOverriddenPhasesRun) {
    auto& child = GameObject::create("C").addComponent<CounterChild>();
    auto& fixed = GameObject::create("F").addComponent<FixedOnly>();
    // Six frames are 0.1 seconds, which is five fixed steps of 0.02.
    run(6);
    EXPECT_EQ(child.updates, 6);
    EXPECT_EQ(fixed.steps, 5);
    // Compared for equality, so a phase bit for a method the class does not override fails too.
    // CounterChild gets its update bit through its base.
    EXPECT_EQ(Component::phasesOf<CounterChild>(), unsigned(Component::UpdatePhase));
    EXPECT_EQ(Component::phasesOf<FixedOnly>(), unsigned(Component::FixedPhase));
}

TEST_F(EngineTest, FixedStepsRunFiftyTimesPerSecondAtSixtyFrames) {
    auto& p = GameObject::create("P").addComponent<Probe>("p");
    // Ten seconds give 10 x 50 = 500 steps, so rounding of the 1/60 frame time must not lose or
    // add one.
    run(600);
    EXPECT_EQ(p.fixedSteps, 500);
    EXPECT_EQ(p.updates, 600);
    Time::setTimeScale(0.5f);
    // At half speed sixty frames are half a second of game time: 25 more steps make 525.
    run(60);
    EXPECT_EQ(p.fixedSteps, 525);
    Time::setTimeScale(1);
}

struct SmoothProbe : Component {
    float seenInFixedStep = 0;
    void fixedUpdate() override { seenInFixedStep = Time::smoothDeltaTime(); }
};

TEST_F(EngineTest, SmoothedFrameTimeFollowsTheFramesAlsoInsideFixedSteps) {
    auto& probe = GameObject::create("P").addComponent<SmoothProbe>();
    // A second of equal frames lets the smoothed value settle before it is compared.
    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 30.0f);
    EXPECT_NEAR(probe.seenInFixedStep, 1.0f / 30.0f, 1e-4f); // not the 0.02 fixed step
    // Smoothing must move towards 0.3 but stay under half of it.
    engine.frame(0.3f); // one long frame moves it only part of the way
    EXPECT_GT(Time::smoothDeltaTime(), 1.0f / 30.0f);
    EXPECT_LT(Time::smoothDeltaTime(), 0.15f);
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivationAndDisablesChildren) {
    GameObject& parent = GameObject::create("Parent");
    parent.setActive(false);
    // The child's own flag is on, but the parent is off, so awake has to wait until the whole
    // chain is active.
    auto& p = GameObject::create("Child", &parent).addComponent<Probe>("c");
    EXPECT_TRUE(g_calls.empty());
    parent.setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.awake", "c.onEnable"}));
    parent.setActive(false);
    EXPECT_EQ(g_calls.back(), "c.onDisable");
    // Switching off the parent is enough, though the child was not touched itself.
    EXPECT_FALSE(p.isActiveAndEnabled());
    run(3);
    EXPECT_EQ(p.updates, 0);
}

TEST_F(EngineTest, DestroyedObjectsReadAsGoneThroughRefs) {
    GameObject& obj = GameObject::create("Ball");
    auto& probe = obj.addComponent<Probe>("b");
    // Refs can be asked whether their object still exists. The plain references obj and probe
    // dangle once the frame has ended and must not be used after it.
    Ref<GameObject> objRef = obj.ref();
    Ref<Probe> probeRef = probe.ref<Probe>();
    GameObject::destroy(obj);
    EXPECT_TRUE(objRef); // the engine destroys at the end of the frame
    run(1);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(g_calls.back(), "b.onDestroy");
    EXPECT_EQ(GameObject::find("Ball"), nullptr);
}

TEST_F(EngineTest, DelayedDestroyWaitsScaledSeconds) {
    Ref<GameObject> r = GameObject::create("Fx").ref();
    GameObject::destroy(*r, 0.5);
    // 0.5 seconds are 30 frames. The object is checked after 29 and after 31, which leaves room
    // for rounding at the exact frame.
    run(29);
    EXPECT_TRUE(r);
    run(2);
    EXPECT_FALSE(r);
}

TEST_F(EngineTest, FindByPathHonoursActiveFlagsLikeTheEngine) {
    GameObject& canvas = GameObject::create("Canvas");
    GameObject& body = GameObject::create("Body", &canvas);
    GameObject::create("ContinueBtn", &body);
    EXPECT_NE(GameObject::find("Canvas/Body/ContinueBtn"), nullptr);
    EXPECT_NE(GameObject::find("ContinueBtn"), nullptr);
    // ContinueBtn keeps its own flag; switching off its parent is enough for find to skip it.
    // Passing true includes inactive objects, and findChild looks past the flags without being
    // told to.
    body.setActive(false);
    EXPECT_EQ(GameObject::find("Canvas/Body/ContinueBtn"), nullptr);
    EXPECT_NE(GameObject::find("Canvas/Body/ContinueBtn", true), nullptr);
    EXPECT_NE(canvas.findChild("Body/ContinueBtn"), nullptr);
    EXPECT_EQ(canvas.findChild("Body/Missing"), nullptr);
    EXPECT_EQ(canvas.findChild("Body/ContinueBtn")->path(), "Canvas/Body/ContinueBtn");
}

// The loud lookups say who missed what, once per lookup; the quiet ones say nothing.
TEST_F(EngineTest, RequiredLookupsLogTheMissingPathAndQuietOnesDoNot) {
    // An empty component type, so there is something to look up by type.
    struct Label : Component {};
    GameObject& canvas = GameObject::create("Canvas");
    GameObject& body = GameObject::create("Body", &canvas);
    GameObject::create("ContinueBtn", &body).addComponent<Label>();
    GameObject::create("Bare", &body);
    std::vector<std::string> warnings;
    Log::setSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    struct Row {
        // The kind of lookup and its path, split at the first space: "requireChild Body/Missing"
        // becomes requireChild and Body/Missing.
        const char* lookup;
        bool found;
        std::string warning; // empty: none
    };
    // Paths are given relative to Canvas but reported from the root, so Body/Missing is logged as
    // Canvas/Body/Missing. requireComponent tells an object that is absent from one that merely
    // lacks the component.
    const std::vector<Row> rows{
        {"requireChild Body/ContinueBtn", true, ""},
        {"requireChild Body/Missing", false, "Binder: missing \"Canvas/Body/Missing\""},
        {"requireComponent Body/ContinueBtn", true, ""},
        {"requireComponent Body/Bare", false,
         "Binder: \"Canvas/Body/Bare\" lacks the component it is bound for"},
        {"requireComponent Body/Gone", false, "Binder: missing \"Canvas/Body/Gone\""},
        {"require Canvas/Body", true, ""},
        {"require Canvas/Nowhere", false,
         "Binder: missing \"Canvas/Nowhere\" in the loaded scenes"},
        {"requireDescendant ContinueBtn", true, ""},
        {"requireDescendant Nowhere", false,
         "Binder: missing \"Nowhere\" anywhere below \"Canvas\""},
        {"findChild Body/Missing", false, ""},
        {"find Canvas/Nowhere", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lookup);
        // Emptied for each row, so the count of one below belongs to this lookup alone.
        warnings.clear();
        const std::string_view lookup = row.lookup;
        const std::string_view path = lookup.substr(lookup.find(' ') + 1);
        const std::string_view kind = lookup.substr(0, lookup.find(' '));
        bool found = false;
        if (kind == "requireChild") found = canvas.requireChild(path, "Binder") != nullptr;
        if (kind == "requireComponent")
            found = canvas.requireChildComponent<Label>(path, "Binder") != nullptr;
        if (kind == "require") found = GameObject::require(path, "Binder") != nullptr;
        if (kind == "requireDescendant")
            found = canvas.requireDescendant(path, "Binder") != nullptr;
        if (kind == "findChild") found = canvas.findChild(path) != nullptr;
        if (kind == "find") found = GameObject::find(path) != nullptr;
        EXPECT_EQ(found, row.found);
        if (row.warning.empty()) {
            EXPECT_TRUE(warnings.empty());
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0], row.warning);
        }
    }
    // The sink refers to the local vector, so it is taken away before the vector goes.
    Log::setSink({});
}

TEST_F(EngineTest, SceneLoadKeepsOnlyPersistentObjects) {
    // The builder runs when its scene is loaded, not when it is registered. The number is the
    // build index checked below.
    engine.registerScene("One", 0, [] {
        GameObject::create("Local").addComponent<Probe>("local");
        GameObject& keeper = GameObject::create("Keeper");
        keeper.addComponent<Probe>("keeper");
        Engine::get().dontDestroyOnLoad(keeper);
    });
    engine.registerScene("Two", 1, [] { GameObject::create("Other"); });
    engine.loadSceneNow("One");
    EXPECT_EQ(engine.activeScene().name(), "One");
    // loadScene only queues the switch and returns whether the scene is known, while loadSceneNow
    // above switched at once.
    EXPECT_TRUE(engine.loadScene("Two"));
    EXPECT_NE(GameObject::find("Local"), nullptr); // switched at the end of the frame
    run(1);
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    EXPECT_EQ(GameObject::find("Local"), nullptr);
    EXPECT_NE(GameObject::find("Keeper"), nullptr);
    EXPECT_NE(GameObject::find("Other"), nullptr);
    EXPECT_FALSE(engine.loadScene("Missing"));
}

TEST_F(EngineTest, AsyncLoadWaitsForActivation) {
    engine.registerScene("Menu", 1, [] { GameObject::create("MenuRoot"); });
    auto op = engine.loadSceneAsync("Menu");
    // With activation held back, the load stops at 0.9 and is not done, however many frames pass.
    // Once it is allowed, one frame finishes it and switches the scene.
    op->allowSceneActivation = false;
    run(5);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    run(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.activeScene().name(), "Menu");
}

} // namespace
