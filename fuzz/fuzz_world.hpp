#pragma once
// A started game for the fuzz targets: the shipped content, an empty in-memory store, the
// profile holder launched on the first frame. Made once per program; inputs run against it.
#include "app/process_state.hpp"
#include "app/profile_provision.hpp"
#include "content/content_loader.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/tween.hpp"
#include "profile/game_data.hpp"
#include "profile/profile_links.hpp"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace swish::fuzz {

inline DateTime startTime() {
    return DateTime::fromCivil(2026, 12, 22, 10, 0, 0);
}

// Quiet: a warning per input would be most of the time spent.
inline void quietLog() {
    Log::setDeveloperLogEnabled(false);
    Log::setSink([](LogLevel, std::string_view) {});
}

struct World {
    std::optional<Engine> engine;
    GameData* data = nullptr;

    World() {
        quietLog();
        resetProcessState(7);
        PlayerPrefs::OpenInMemory();
        if (!ContentLoader::ensureLoaded()) std::abort();
        Tweens::reset();
        Time::reset();
        Clock::set(startTime());
        profileLinks() = ProfileLinks{};
        provideProfileLinks();
        engine.emplace();
        Tweens::install(*engine);
        data = &GameObject::create("GameData").addComponent<GameData>();
        engine->frame(1.0f / 60.0f);
    }

    static World& get() {
        static World world;
        return world;
    }
};

inline std::string text(const std::uint8_t* bytes, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

} // namespace swish::fuzz
