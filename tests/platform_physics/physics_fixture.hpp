/*
 * Gives the physics tests a running engine with physics installed, helpers that build tagged balls
 * and boxes, and a component that logs contact messages. A test places its objects, adds probes
 * where it wants to listen, calls steps, and then reads the logs or the world. Messages reach a
 * probe during those steps; it stores an entry first and then calls the test's hook, if one is
 * set.
 */
#pragma once
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace swish::test {

// Records the physics messages its object receives; optional hooks act on them.
struct ContactProbe : Component {
    struct Entry {
        std::string kind; // "enter", "exit", "hit"
        // Held as a string, so an entry can still be read after the other object is gone.
        std::string otherTag;
        // Left at its defaults for trigger messages, which carry no contact data.
        Collision collision;
    };
    std::vector<Entry> log;
    std::function<void(ContactProbe&, const Collision&)> onHit;
    std::function<void(ContactProbe&, Collider&)> onEnter;

    void onTriggerEnter(Collider& other) override {
        // Logged before the hook runs, because a hook may destroy or deactivate objects.
        log.push_back({"enter", other.gameObject().tag(), {}});
        if (onEnter) onEnter(*this, other);
    }
    void onTriggerExit(Collider& other) override {
        log.push_back({"exit", other.gameObject().tag(), {}});
    }
    void onCollisionEnter(const Collision& c) override {
        log.push_back({"hit", c.gameObject->tag(), c});
        if (onHit) onHit(*this, c);
    }
    int count(const std::string& kind) const {
        int n = 0;
        for (auto& e : log)
            n += e.kind == kind;
        return n;
    }
};

struct PhysicsFixture : ::testing::Test {
    PhysicsFixture() {
        Time::reset();
        world = &Physics::install(engine);
    }
    // Runs before the members are destroyed, so physics is taken down while the engine still
    // exists.
    ~PhysicsFixture() override { Physics::uninstall(); }

    // One engine frame of exactly one fixed step, so physics runs through the real hook.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(Time::fixedDeltaTime);
    }

    GameObject& ball(const std::string& tag, Vec3 at, float radius = 0.12f, float mass = 0.6f) {
        GameObject& o = GameObject::create(tag);
        o.setTag(tag);
        o.transform().localPosition = at;
        o.addComponent<SphereCollider>(radius);
        Rigidbody& rb = o.addComponent<Rigidbody>();
        rb.setMass(mass);
        return o;
    }

    // Without a body the box is static: it does not fall, and it moves only when its transform is
    // changed.
    GameObject& box(const std::string& tag, Vec3 at, Vec3 size, bool trigger = false) {
        GameObject& o = GameObject::create(tag);
        o.setTag(tag);
        o.transform().localPosition = at;
        o.addComponent<BoxCollider>(size).setTrigger(trigger);
        return o;
    }

    // The object must have the component, as the pointer is dereferenced unchecked; a plain box
    // has no body.
    static Rigidbody& body(GameObject& o) { return *o.getComponent<Rigidbody>(); }
    static Collider& collider(GameObject& o) { return *o.getComponent<Collider>(); }

    Engine engine;
    PhysicsWorld* world = nullptr;
};

} // namespace swish::test
