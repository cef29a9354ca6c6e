/*
 * Gives each services test a process of its own and the tools to drive and inspect it. SetUp
 * resets the shared state, opens the preferences in memory and calls newProcess, which builds the
 * engine; a test may call newProcess again to play a restart. Tests then advance the game with
 * runSeconds and read what was reported through events. The free functions at the end pick single
 * parameters out of a recorded event.
 */
#pragma once
#include "app/process_state.hpp"
#include "app/profile_provision.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/settings.hpp"
#include "platform/storage/player_prefs.hpp"
#include "profile/profile_links.hpp"
#include "profile/save_controller.hpp"
#include "services/analytics_controller.hpp"
#include "services/fb_manager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace swish::test {

// A fresh process: empty preference store, engine, analytics recorder and settings.
struct ServicesTest : ::testing::Test {
    std::optional<Engine> engine;

    void SetUp() override {
        resetProcessState(20240611);
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::DeleteAll();
        provideProfileLinks();
        newProcess();
    }

    void TearDown() override {
        // The engine goes first, while the state its objects may still use is in place.
        engine.reset();
        Log::setSink({});
        resetProcessState(20240611);
    }

    // Ends the running "process" and starts another on the same preference store.
    void newProcess(double socialDelaySeconds = 0.5) {
        // The old engine is destroyed before the clock, links and analytics are reset, so its
        // objects cannot leave anything behind in the new state.
        engine.reset();
        Time::reset();
        profileLinks() = ProfileLinks{};
        AnalyticsController::resetProcessState();
        AnalyticsServices::reset();
        AnalyticsServices::installLocal({{}, socialDelaySeconds});
        engine.emplace();
    }

    FBManager& launchManager() {
        return GameObject::create("FBManager").addComponent<FBManager>();
    }

    // Steps frames of 1/60 s, and a part of a frame counts as a whole one: 0.11 s is 6.6 frames,
    // so 7 run. Zero or less runs none.
    void runSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) engine->frame(1.0f / 60.0f);
    }

    static std::vector<RecordedEvent> events(const std::string& service) {
        std::vector<RecordedEvent> out;
        for (auto& e : AnalyticsServices::recorder().since(0).events) {
            if (e.service == service) out.push_back(e);
        }
        return out;
    }

    static std::vector<RecordedEvent> events(const std::string& service, const std::string& name) {
        std::vector<RecordedEvent> out;
        for (auto& e : events(service)) {
            if (e.name == name) out.push_back(e);
        }
        return out;
    }

    // Keeps the order of recording, so a test can compare a whole sequence of events at once.
    static std::vector<std::string> names(const std::vector<RecordedEvent>& list) {
        std::vector<std::string> out;
        for (auto& e : list) out.push_back(e.name);
        return out;
    }
};

// Every value under `key` (several when a caller's duplicate survived).
inline std::vector<EventParam> paramsNamed(const RecordedEvent& e, const std::string& key) {
    std::vector<EventParam> out;
    for (const auto& p : e.params) {
        if (p.key == key) out.push_back(p);
    }
    return out;
}

// Empty when the key is missing, appears twice or holds another type. A duplicate therefore fails
// a comparison with the expected value instead of passing on its first entry.
inline std::optional<int> intParam(const RecordedEvent& e, const std::string& key) {
    auto found = paramsNamed(e, key);
    if (found.size() != 1 || !std::holds_alternative<int>(found[0].value)) return std::nullopt;
    return std::get<int>(found[0].value);
}

// Same rule as intParam: exactly one entry, and it must hold a string; a number is not converted.
inline std::optional<std::string> textParam(const RecordedEvent& e, const std::string& key) {
    auto found = paramsNamed(e, key);
    if (found.size() != 1 || !std::holds_alternative<std::string>(found[0].value)) {
        return std::nullopt;
    }
    return std::get<std::string>(found[0].value);
}

} // namespace swish::test
