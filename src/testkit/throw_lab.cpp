#include "testkit/throw_lab.hpp"

#include "app/process_state.hpp"
#include "app/profile_provision.hpp"
#include "content/content_loader.hpp"
#include "items/item_links.hpp"
#include "leagues/league.hpp"
#include "match/ai_player.hpp"
#include "match/game_manager.hpp"
#include "match/match_links.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/tween.hpp"
#include "profile/game_data.hpp"
#include "profile/profile_links.hpp"
#include "records/cohort_rules.hpp"
#include "scenes/court_scene.hpp"
#include "services/fb_manager.hpp"
#include "tutorial/tutorial_controller.hpp"

#include <cmath>

namespace swish {

void registerCourtsAlone(Engine& engine) {
    registerCourtScenes(engine);
    engine.registerScene("MenuScene", 1, [] {});
    engine.registerScene("OpponentsScene", 2, [] {});
    engine.registerScene("GameOverScene", 3, [] {});
}

ThrowLab::ThrowLab(unsigned seed) {
    resetProcessState(seed);
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::DeleteAll();
    provideProfileLinks();
    // Does nothing, so a request to continue play cannot load another scene under the run.
    profileLinks().continuePlay.provide([] {});
    engine_ = std::make_unique<Engine>();
    Physics::install(*engine_);
    Tweens::install(*engine_);
    ContentLoader::ensureLoaded();
    registerCourtsAlone(*engine_);
    GameObject& holder = GameObject::create("GameData");
    holder.addComponent<GameData>();
    step(1);
}

ThrowLab::~ThrowLab() {
    Tweens::reset();
    engine_.reset();
    resetProcessState(0);
}

void ThrowLab::startRoom(int room, int tutorial, int coreGroup) {
    // Group, tutorial and room are set before the load so the court is built with them. A room
    // outside ScenesList makes at() throw.
    PlayerPrefs::SetInt("CORE_GAMEPLAY_GROUP", coreGroup);
    GameData& data = *GameData::instance();
    data.UserData.Tutorial = tutorial;
    data.SelectedScene = room;
    engine_->loadSceneNow(data.ScenesList.at(static_cast<std::size_t>(room)).SceneName);
    step(1);
}

void ThrowLab::startLesson() {
    PlayerPrefs::SetInt("CORE_GAMEPLAY_GROUP", 0);
    GameData& data = *GameData::instance();
    data.UserData.Tutorial = kTutorialLesson;
    data.SelectedScene = 0;
    provideTutorialLinks(); // the lesson's position and the rival's absence come from the guide
    engine_->loadSceneNow(kTutorialCourtName);
    step(1);
}

void ThrowLab::passPreStart() {
    // The instance is tested first because gm() dereferences it. The wait ends after 600 frames at
    // the latest.
    runUntil([this] { return GameManager::instance() && !gm().GameOver; }, 10);
}

void ThrowLab::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Input::beginFrame();
        engine_->frame(kFrame);
    }
}

void ThrowLab::runSeconds(double seconds) {
    // Rounds to the nearest frame: 0.5 seconds are 30 frames, 0.01 seconds are 1.
    step(static_cast<int>(std::lround(seconds * 60.0)));
}

void ThrowLab::swipe(Vec2 from, Vec2 to, int frames) {
    Input::pointerDown(Input::toPixels(from));
    step(1);
    // Starting at 1 makes the last move land exactly on the target. With the press and the
    // release, a default swipe takes 14 frames.
    for (int i = 1; i <= frames; ++i) {
        Input::pointerMove(Input::toPixels(from + (to - from) * (float(i) / float(frames))));
        step(1);
    }
    Input::pointerUp(Input::toPixels(to));
    step(1);
}

void ThrowLab::onlyPosition(int x, int z) {
    gm().shootingPositions = {{x, z, 400}};
    gm().ResetPlayer();
    gm().BoardColisionReward = false;
}

GameManager& ThrowLab::gm() {
    return *GameManager::instance();
}

ThrowLab::RivalCount ThrowLab::finishMatchCountingRival(double limit) {
    RivalCount count;
    runUntil(
        [&] {
            // Copied before each frame, since the rival disappears with the court; the last copy
            // made during the match is what remains to return.
            if (const AIPlayer* ai = AIPlayer::instance()) count = {ai->throws, ai->hits};
            return !inMatch();
        },
        limit);
    return count;
}

bool ThrowLab::inMatch() const {
    return GameManager::instance() != nullptr;
}

} // namespace swish
