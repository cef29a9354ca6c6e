#include "app/game_drive_commands.hpp"
#include "app/profile_provision.hpp"

#include "platform/app/options.hpp"
#include "platform/core/engine.hpp"
#include "sound/audio_manager.hpp"
#include "menu/battle_pass_controller.hpp"
#include "menu/timer_manager.hpp"
#include "monetization/ads_handler.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/services/analytics_service.hpp"
#include "profile/profile_links.hpp"
#include "rooms/chest_opening_dialog.hpp"
#include "rooms/rooms_links.hpp"
#include "match/match_links.hpp"
#include "services/online_controller.hpp"
#include "tutorial/tutorial_controller.hpp"
#include "app/debug_shortcuts.hpp"

namespace swish {
namespace {

// The career screens' rewarded videos are the ads owner's.
void provideRewardedVideo() {
    roomsLinks().rewardedVideoReady.provide([] { return AdsHandler::IsVideoReady(); });
    roomsLinks().showRewardedVideo.provide(
        [](const std::string& placement, std::function<void()> reward) {
            // The reward is stored before the video is asked for, so it is in place whenever the
            // ad finishes. There is one slot: a second request replaces the reward of the first.
            AdsHandler::giveReward = std::move(reward);
            AdsHandler::ShowRewarded(placement);
        });
}

} // namespace

void installGameServices(Engine& engine, const AppOptions& options,
                         const std::filesystem::path& dataDir) {
    AnalyticsServices::installForApp(dataDir, options.noAnalytics);
    const std::filesystem::path sounds = Audio::defaultSoundDir();
    Audio::install(options.headless ? std::make_unique<NullAudioBackend>(sounds)
                                    : Audio::openDevice(sounds));
    TimerManager::install(engine);
    // Driven runs answer ads from a script (the "ads" command); players get the ad card.
    installAds(options.drive);
    provideRewardedVideo();
    provideProfileLinks();
    provideChestOpening();
    provideTutorialLinks();
    if (options.debug) installDebugShortcuts(engine);
    matchLinks().networkDelayMs.provide([] { return OnlineController::ping; });
    matchLinks().clearSceneLoading.provide([] { OnlineController::sceneLoading = false; });
    provideBattlePassLinks();
    profileLinks().playErrorSound.provide(
        [] { AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Error); });
}

} // namespace swish
