#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene_instance.hpp"
#include "platform/core/time.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace swish;

namespace {

// A screen's controller: the newest one woken holds the place.
struct Screen : Component, SceneInstance<Screen> {
    void awake() override { claimInstance(); }
};

// A long-lived gateway: the first one woken keeps the place, a later one leaves.
struct Gateway : Component, SceneInstance<Gateway> {
    void awake() override { claimInstanceOrLeave(); }
};

enum class Step {
    WakeA,         // a first component on an active object
    WakeB,         // a second one on another active object
    AddAInactive,  // the first on an inactive object: it does not wake
    ActivateA,     // that object made active: now it wakes
    DestroyA,      // the first one's object destroyed (the end of the frame)
    DestroyB,
    RemoveA,       // the first component taken off its object, which stays
    Forget,        // every place emptied, the components still live
};

enum class Holder { None, A, B };

struct Case {
    const char* name;
    std::vector<Step> steps;
    Holder newestWins; // what Screen::instance() is after the steps
    Holder firstStays; // what Gateway::instance() is
};

// clang-format off
const std::vector<Case> kCases = {
    {"nothing woken",                      {},                                    Holder::None, Holder::None},
    {"one woken",                          {Step::WakeA},                         Holder::A,    Holder::A},
    {"one destroyed",                      {Step::WakeA, Step::DestroyA},         Holder::None, Holder::None},
    {"one removed from its object",        {Step::WakeA, Step::RemoveA},          Holder::None, Holder::None},
    {"not woken while inactive",           {Step::AddAInactive},                  Holder::None, Holder::None},
    {"woken when made active",             {Step::AddAInactive, Step::ActivateA}, Holder::A,    Holder::A},
    {"a second one",                       {Step::WakeA, Step::WakeB},            Holder::B,    Holder::A},
    {"a second one, the first destroyed",  {Step::WakeA, Step::WakeB, Step::DestroyA}, Holder::B, Holder::None},
    {"a second one, the second destroyed", {Step::WakeA, Step::WakeB, Step::DestroyB}, Holder::None, Holder::A},
    {"a new one after a destroyed one",    {Step::WakeA, Step::DestroyA, Step::WakeB}, Holder::B, Holder::B},
    {"forgotten",                          {Step::WakeA, Step::Forget},           Holder::None, Holder::None},
    {"woken after being forgotten",        {Step::WakeA, Step::Forget, Step::WakeB}, Holder::B, Holder::B},
};
// clang-format on

// Plays the steps with components of kind T and says who holds the place at the end.
template <class T> Holder play(const std::vector<Step>& steps) {
    Time::reset();
    forgetSceneInstances();
    Engine engine;
    T* a = nullptr;
    T* b = nullptr;
    GameObject* objA = nullptr;
    GameObject* objB = nullptr;
    const auto endFrame = [&engine] { engine.frame(1.0f / 60.0f); };
    for (Step step : steps) {
        switch (step) {
        case Step::WakeA:
            objA = &GameObject::create("A");
            a = &objA->addComponent<T>();
            break;
        case Step::WakeB:
            objB = &GameObject::create("B");
            b = &objB->addComponent<T>();
            break;
        case Step::AddAInactive:
            objA = &GameObject::create("A");
            objA->setActive(false);
            a = &objA->addComponent<T>();
            break;
        case Step::ActivateA: objA->setActive(true); break;
        case Step::DestroyA:
            GameObject::destroy(*objA);
            endFrame();
            break;
        case Step::DestroyB:
            GameObject::destroy(*objB);
            endFrame();
            break;
        case Step::RemoveA: objA->removeComponent(*a); break;
        case Step::Forget: forgetSceneInstances(); break;
        }
    }
    endFrame(); // a gateway that left is gone by now; the place must not have moved
    T* held = T::instance();
    if (held && held == a) return Holder::A;
    if (held && held == b) return Holder::B;
    EXPECT_EQ(held, nullptr) << "the place holds a component the steps did not make";
    return Holder::None;
}

const char* nameOf(Holder h) {
    switch (h) {
    case Holder::A: return "A";
    case Holder::B: return "B";
    case Holder::None: break;
    }
    return "none";
}

} // namespace

TEST(SceneInstance, HeldFromWakeUntilDestroyed) {
    for (const Case& c : kCases) {
        EXPECT_STREQ(nameOf(play<Screen>(c.steps)), nameOf(c.newestWins))
            << "newest wins: " << c.name;
        EXPECT_STREQ(nameOf(play<Gateway>(c.steps)), nameOf(c.firstStays))
            << "first stays: " << c.name;
    }
}

TEST(SceneInstance, ASecondGatewayDestroysItsOwnObject) {
    Time::reset();
    forgetSceneInstances();
    Engine engine;
    GameObject::create("First").addComponent<Gateway>();
    std::weak_ptr<GameObject> second = GameObject::create("Second").weak_from_this();
    second.lock()->addComponent<Gateway>();
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(second.expired() || second.lock()->destroyed());
    EXPECT_NE(GameObject::find("First"), nullptr);
    EXPECT_EQ(GameObject::find("Second"), nullptr);
}
