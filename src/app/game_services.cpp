#include "app/game_drive_commands.hpp"

#include "platform/app/options.hpp"
#include "platform/core/engine.hpp"
#include "match/audio_manager.hpp"
#include "platform/services/analytics_service.hpp"
#include "profile/profile_hooks.hpp"

namespace swish {

void installGameServices(Engine&, const AppOptions& options, const std::filesystem::path& dataDir) {
    AnalyticsServices::installForApp(dataDir, options.noAnalytics);
    ProfileHooks::playErrorSound = [] { AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Error); };
}

} // namespace swish
