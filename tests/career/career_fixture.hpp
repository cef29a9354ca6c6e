#pragma once
#include "app/process_state.hpp"
#include "app/profile_provision.hpp"
#include "content/content_loader.hpp"
#include "leagues/league.hpp"
#include "match/game_manager.hpp"
#include "rooms/game_over_controller.hpp"
#include "items/item_links.hpp"
#include "match/match_links.hpp"
#include "menu/menu_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "profile/game_data.hpp"
#include "profile/profile_links.hpp"
#include "rooms/rooms_links.hpp"
#include "rooms/opponent_manager.hpp"
#include "rooms/rooms_manager.hpp"
#include "scenes/court_scene.hpp"
#include "scenes/game_over_scene.hpp"
#include "scenes/menu_scene.hpp"
#include "scenes/opponents_scene.hpp"
#include "scenes/preloader_scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace swish::test {

// A rewarded-video gateway the test drives: it remembers the last offer and grants it on demand.
struct FakeAds {
    bool ready = true;
    std::vector<std::string> placements;
    std::function<void()> pending;
    // Every reward asked for since the last grantEvery, as a service that plays each requested
    // video to its end would report them.
    std::vector<std::function<void()>> requested;
    void grant() {
        auto reward = std::move(pending);
        pending = {};
        if (reward) reward();
    }
    void grantEvery() {
        auto rewards = std::move(requested);
        requested.clear();
        pending = {};
        for (auto& reward : rewards)
            if (reward) reward();
    }
};

// The game headless: in-memory preferences, the authored content, the preloader stepped until it
// routes to the menu, then the career screens and courts, at 60 frames a second.
class CareerFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        resetProcessState(77);
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("CORE_GAMEPLAY_GROUP", 0);
        PlayerPrefs::SetInt("PRIVACY_CONFIRMED", 1); // a returning player answered the dialog
        provideProfileLinks();
        profileLinks().continuePlay.provide([] { Engine::get().loadScene("MenuScene"); });
        roomsLinks().rewardedVideoReady.provide([this] { return ads.ready; });
        roomsLinks().showRewardedVideo.provide(
            [this](const std::string& placement, std::function<void()> reward) {
                ads.placements.push_back(placement);
                ads.requested.push_back(reward);
                ads.pending = std::move(reward);
            });
        launch();
    }

    // A new process on the same preference store: a fresh engine, the preloader, the menu.
    // Starts the game and lets the menu slide in for `settleFrames` frames once it is up.
    void launch(int settleFrames = 30) {
        Tweens::reset();
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        Tweens::install(*engine_);
        BackKey::install(*engine_);
        ContentLoader::ensureLoaded();
        League::reloadTable();
        engine_->registerScene("PreloaderScene", 0, buildPreloaderScene);
        engine_->registerScene("MenuScene", 1, buildMenuScene);
        engine_->registerScene("OpponentsScene", 2, buildOpponentsScene);
        engine_->registerScene("GameOverScene", 3, buildGameOverScene);
        registerCourtScenes(*engine_);
        engine_->loadSceneNow("PreloaderScene");
        runUntil([this] { return sceneName() == "MenuScene"; }, 20);
        ASSERT_EQ(sceneName(), "MenuScene");
        step(settleFrames); // the menu slides in
    }

    // Quits without any further save (what is in the store is what survives) and starts again.
    void relaunch(int settleFrames = 30) { launch(settleFrames); }

    void TearDown() override {
        Tweens::reset();
        engine_.reset();
        resetProcessState(77);
    }

    GameData& data() { return *GameData::instance(); }
    const std::string& sceneName() { return engine_->activeScene().name(); }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) engine_->frame(kFrame);
    }
    void runSeconds(double s) { step(int(s * 60.0 + 0.5)); }
    double runUntil(const std::function<bool()>& done, double limit) {
        const double start = Time::time();
        while (!done() && Time::time() - start < limit) step(1);
        return Time::time() - start;
    }

    GameObject* find(const std::string& name) { return GameObject::find(name, true); }
    GameObject& card(int room) {
        GameObject* c = find("Room" + std::to_string(room));
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Presses a button as a tap does (nothing happens when it is inactive or not interactable).
    bool press(GameObject* obj) {
        auto* b = obj ? obj->getComponent<Button>() : nullptr;
        return b && b->press();
    }
    std::string textOf(const std::string& name) {
        GameObject* obj = find(name);
        auto* t = obj ? obj->getComponent<Text>() : nullptr;
        return t ? t->text : std::string("<missing>");
    }

    void openRooms() {
        ASSERT_TRUE(press(find("CareerButton")));
        step(2);
    }

    // Events as the attribution service saw them (every SendEvent), in order.
    std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const RecordedEvent& e : AnalyticsServices::recorder().since(0).events)
            if (e.service == "attribution") names.push_back(e.name);
        return names;
    }
    int countEvent(const std::string& name) {
        int n = 0;
        for (const std::string& e : eventNames()) n += e == name;
        return n;
    }
    // The parameters of the last event of that name that reached the social network.
    std::optional<EventParams> socialParams(const std::string& name) {
        std::optional<EventParams> found;
        for (const RecordedEvent& e : AnalyticsServices::recorder().since(0).events)
            if (e.service == "social" && e.name == name) found = e.params;
        return found;
    }
    static std::optional<int> intParam(const EventParams& params, const std::string& key) {
        for (const EventParam& p : params)
            if (p.key == key)
                if (auto* v = std::get_if<int>(&p.value)) return *v;
        return std::nullopt;
    }
    static std::optional<std::string> textParam(const EventParams& params,
                                                const std::string& key) {
        for (const EventParam& p : params)
            if (p.key == key)
                if (auto* v = std::get_if<std::string>(&p.value)) return *v;
        return std::nullopt;
    }

    // Shows the result of a match in `room` in the given mode with the given scores.
    void showResult(int room, int player, int rival,
                    GameData::GameModes mode = GameData::GameModes::Career) {
        data().UserData.Tutorial = 1;
        data().SelectedScene = room;
        data().GameMode = mode;
        data().PlayerScore = player;
        data().RivalScore = rival;
        engine_->loadSceneNow("GameOverScene");
        step(1);
        ASSERT_NE(GameOverController::instance(), nullptr);
    }

    FakeAds ads;
    std::unique_ptr<Engine> engine_;
};

} // namespace swish::test
