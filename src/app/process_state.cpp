#include "app/process_state.hpp"

#include "chests/chest_links.hpp"
#include "content/content_loader.hpp"
#include "leagues/divisions_controller.hpp"
#include "leagues/league.hpp"
#include "match/game_manager.hpp"
#include "match/match_links.hpp"
#include "items/item_links.hpp"
#include "menu/menu_links.hpp"
#include "menu/menu_manager.hpp"
#include "menu/timer_manager.hpp"
#include "monetization/ads_handler.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene_instance.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/cloth.hpp"
#include "platform/physics/physics.hpp"
#include "platform/services/ads_service.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/settings.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/safe_area.hpp"
#include "profile/game_data.hpp"
#include "profile/profile_links.hpp"
#include "profile/save_controller.hpp"
#include "rooms/rooms_links.hpp"
#include "sound/audio_manager.hpp"
#include "rooms/opponent_manager.hpp"
#include "scenes/court_scenery.hpp"
#include "services/analytics_controller.hpp"
#include "services/attribution_controller.hpp"
#include "services/fb_manager.hpp"
#include "services/online_controller.hpp"
#include "tutorial/tutorial_controller.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/storage/player_prefs.hpp"

namespace swish {
namespace {

// The engine's own world: time, chance, the wall clock, devices and the outside services.
void resetPlatform(std::uint64_t randomSeed) {
    Time::reset();
    Random::seed(randomSeed);
    Clock::useSystemClock();
    Input::reset();
    Tweens::reset();
    if (Physics::installed()) Physics::uninstall();
    Cloth::setViewOpen(false);
    Canvas::resetScreenSize();
    SafeArea::clearScreenSafeArea();
    Audio::shutdown();
    Log::setDeveloperLogEnabled(true);
    Settings::reset();
    UrlOpener::reset();
    PlayerPrefs::SetCommitListener(nullptr);
    AnalyticsServices::reset();
    AdsServices::reset();
    forgetSceneInstances();
}

// The links between subsystems: nothing provided until the game (or a test) provides it.
void resetLinks() {
    profileLinks() = ProfileLinks{};
    matchLinks() = MatchLinks{};
    roomsLinks() = RoomsLinks{};
    itemLinks() = ItemLinks{};
    menuLinks() = MenuLinks{};
    onlineLinks() = OnlineLinks{};
    chestLinks() = ChestLinks{};
}

// What the game's own subsystems keep for the length of a run.
void resetGame() {
    ContentLoader::useDefaultContentDir();
    League::reloadTable();
    forgetReportedCourtLooks();
    GameData::OutsideCommand.clear();
    SaveController::resetProcessState();
    SaveController::setCloudStore(nullptr);
    AnalyticsController::resetProcessState();
    AttributionController::ADVERTISING_IDENTIFIER.clear();
    FBManager::userGroupGameplayStage = 0;
    FBManager::userGroupTutorial = 0;
    AdsHandler::resetProcessState();
    OnlineController::resetProcessState();
    AudioManager::resetProcessState();
    TimerManager::clear();
    DivisionsController::coinsLast = 0;
    DivisionsController::rivals.clear();
    MenuManager::fromScene.clear();
    MenuManager::toldProgressNotSaved = false;
    MenuManager::lookedForLeftMatch = false;
    OpponentManager::indexFakePlayer = -1;
    GameManager::matchStarted = false;
    GameManager::isRecovery = false;
    GameManager::rivalBallId = -1;
    GameManager::rivalInternetLevel = 3;
    TutorialController::currentStep = -1;
}

} // namespace

void resetProcessState(std::uint64_t randomSeed) {
    resetPlatform(randomSeed);
    resetLinks();
    resetGame();
}

} // namespace swish
