#pragma once
#include "app/process_state.hpp"
#include "app/profile_provision.hpp"
#include "content/content_loader.hpp"
#include "leagues/league.hpp"
#include "sound/audio_manager.hpp"
#include "match/game_manager.hpp"
#include "items/item_links.hpp"
#include "match/match_links.hpp"
#include "testkit/throw_lab.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/text.hpp"
#include "profile/game_data.hpp"
#include "profile/profile_links.hpp"
#include "scenes/court_scene.hpp"
#include "services/fb_manager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace swish::test {

// The real engine, headless: in-memory preferences, the authored content, a profile holder and
// the court scenes, stepped at 60 frames a second.
class MatchFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // "TIME OUT!" is seen through (0.25 s in, 2 s held, 0.35 s out) before what follows.
    static constexpr double kTimeOutMessage = 2.6;

    void SetUp() override {
        resetProcessState(20240601);
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::DeleteAll();
        provideProfileLinks();
        profileLinks().continuePlay.provide([] {}); // stay where the test puts us
        engine_ = std::make_unique<Engine>();
        Tweens::install(*engine_);
        BackKey::install(*engine_);
        ContentLoader::ensureLoaded();
        registerCourtsAlone(*engine_);
        GameObject& holder = GameObject::create("GameData");
        holder.addComponent<GameData>();
        step(1); // the holder starts and loads the (new) profile
        AudioManager::clearHistory();
    }

    void TearDown() override {
        Tweens::reset();
        engine_.reset();
        resetProcessState(20240601);
    }

    GameData& data() { return *GameData::instance(); }
    GameManager& gm() { return *GameManager::instance(); }
    const std::string& sceneName() { return engine_->activeScene().name(); }
    std::string timerText() {
        Text* t = gm().hudRefs().TimerText.get();
        return t ? t->text : std::string();
    }

    // Starts a match in `room` (its court from the room table) with the given cohort and
    // tutorial progress, and runs its first frame.
    void startRoom(int room, int tutorial = 1, int coreGroup = 0) {
        PlayerPrefs::SetInt("CORE_GAMEPLAY_GROUP", coreGroup);
        data().UserData.Tutorial = tutorial;
        data().SelectedScene = room;
        engine_->loadSceneNow(data().ScenesList.at(static_cast<std::size_t>(room)).SceneName);
        step(1);
        ASSERT_NE(GameManager::instance(), nullptr);
    }
    void startTutorial() {
        data().UserData.Tutorial = 0;
        data().SelectedScene = 0;
        engine_->loadSceneNow(kTutorialCourtName);
        step(1);
        ASSERT_NE(GameManager::instance(), nullptr);
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) engine_->frame(kFrame);
    }
    void runSeconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }
    // Steps until `done` holds or `limit` seconds pass; returns the seconds it took.
    double runUntil(const std::function<bool()>& done, double limit) {
        const double start = Time::time();
        while (!done() && Time::time() - start < limit) step(1);
        return Time::time() - start;
    }
    // Runs out the pre-start so the clock ticks and the board offer is the test's to set.
    void passPreStart() {
        runUntil([this] { return GameManager::instance() && !gm().GameOver; }, 10);
    }

    // One shooting position only, so every new ball stands there.
    void onlyPosition(int x, int z) {
        gm().shootingPositions = {{x, z, 400}};
        gm().ResetPlayer();
        gm().BoardColisionReward = false;
    }

    std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const RecordedEvent& e : AnalyticsServices::recorder().since(0).events)
            if (e.service == "attribution") names.push_back(e.name);
        return names;
    }

    std::unique_ptr<Engine> engine_;
};

} // namespace swish::test
