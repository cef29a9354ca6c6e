#pragma once
#include "app/process_state.hpp"
#include "app/profile_provision.hpp"
#include "content/content_loader.hpp"
#include "leagues/divisions_controller.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/tween.hpp"
#include "profile/game_data.hpp"
#include "profile/profile_links.hpp"
#include "profile/save_controller.hpp"
#include "services/online_controller.hpp"
#include "services/fb_manager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace swish::test {

// A fresh process on an empty in-memory preference store, with the authored content loaded and
// the profile's outside services replaced by recorders.
struct ProfileTest : ::testing::Test {
    std::optional<Engine> engine;
    std::vector<std::string> events;       // analytics event names, in order
    std::vector<std::string> interstitialReports;
    std::vector<std::string> interstitialsShown;
    std::vector<std::string> logLines;
    std::vector<std::string> warnings;
    int routed = 0;

    static constexpr std::uint64_t kSeed = 20260314;

    static DateTime startTime() { return DateTime::fromCivil(2026, 3, 14, 9, 30, 0); }

    void SetUp() override {
        resetProcessState(kSeed);
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(ContentLoader::ensureLoaded());
        Log::setSink([this](LogLevel level, std::string_view line) {
            logLines.emplace_back(line);
            // A warning lands in both lists, so countLogged() sees it too.
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
        newProcess();
    }

    void TearDown() override {
        engine.reset();
        // The sink captures this fixture, so it must be replaced before the fixture is destroyed.
        // It stays in place while the engine shuts down, so lines logged then still have a live
        // target.
        Log::setSink({});
        resetProcessState(kSeed);
    }

    // Ends the running "process" and starts another on the same preference store.
    void newProcess() {
        engine.reset();
        Tweens::reset();
        Time::reset();
        Clock::set(startTime()); // after the time reset: the pin counts from engine real time
        SaveController::resetProcessState();
        OnlineController::resetProcessState();
        installRecorders();
        engine.emplace();
        Tweens::install(*engine);
    }

    // Starts from an empty set of links, so nothing provided by an earlier process remains. The
    // recorder vectors and the routed count are not cleared, so they keep adding up over a restart
    // within one test.
    void installRecorders() {
        profileLinks() = ProfileLinks{};
        provideProfileLinks();
        profileLinks().sendEvent.provide(
            [this](const std::string& name, const EventParams&) { events.push_back(name); });
        profileLinks().logInterstitialShown.provide(
            [this](const std::string& from) { interstitialReports.push_back(from); });
        profileLinks().showInterstitial.provide(
            [this](const std::string& placement) { interstitialsShown.push_back(placement); });
        profileLinks().continuePlay.provide([this] { ++routed; });
    }

    // Creates the holder as the preloader does and lets its start-up run.
    GameData& launch() {
        GameData& data = GameObject::create("GameData").addComponent<GameData>();
        frame();
        return data;
    }

    void frame(float dt = 1.0f / 60.0f) { engine->frame(dt); }
    // Runs whole frames of a sixtieth of a second until the time is covered, so 0.9 takes about 54
    // frames and the end can overshoot by up to a frame.
    void runSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) frame();
    }

    static void storeProfile(const std::string& text) {
        PlayerPrefs::SetString(GameData::UserDataKey, text);
    }

    // A key that was never written reads as 0, the same as a stored zero.
    static int cardsOf(const std::string& itemId) {
        return PlayerPrefs::GetInt("ITEM_" + itemId + "_CARDS", 0);
    }

    int countLogged(const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of the line, so text
        // found later in a line does not count.
        for (const auto& line : logLines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

} // namespace swish::test
