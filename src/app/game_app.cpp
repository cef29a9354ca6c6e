#include "app/game_app.hpp"

#include "app/game_drive_commands.hpp"
#include "content/content_loader.hpp"
#include "platform/app/drive.hpp"
#include "platform/app/frame_loop.hpp"
#include "platform/app/options.hpp"
#include "platform/app/ui_input_system.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/app/window.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/tween.hpp"
#include "scenes/scene_table.hpp"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>

namespace swish {
namespace {

// Shared between the signal handler and the real-time loop, which is handed a reference or a
// pointer to it.
std::atomic<bool> g_stop{false};
// Sets the flag and nothing more, since a signal can interrupt any code; saving waits until the
// loop has returned.
void onSignal(int) { g_stop = true; }

void openPlayerData(const std::filesystem::path& dir, const std::string& error) {
    if (!error.empty()) {
        Log::error("{}; the game runs on a store that is not saved", error);
        PlayerPrefs::OpenInMemory();
        return;
    }
    const PrefsOpenResult opened = PlayerPrefs::Open(dir / "prefs.db");
    // A message alone does not mean failure: with ok set it is a warning, and in both cases
    // start-up continues.
    if (!opened.message.empty()) {
        if (opened.ok) Log::warn("{}", opened.message);
        else Log::error("{}", opened.message);
    }
}

bool loadContent() {
    if (ContentLoader::ensureLoaded()) return true;
    std::cerr << "swish: the content files have errors:\n";
    for (const ContentError& e : ContentLoader::errors()) std::cerr << "  " << e.toString() << '\n';
    return false;
}

void seedRandomness(const AppOptions& options) {
    // With a given seed a run can be repeated; otherwise the tick count of the steady clock makes
    // runs differ.
    if (options.seed) {
        Random::seed(*options.seed);
    } else {
        using namespace std::chrono;
        Random::seed(std::uint64_t(steady_clock::now().time_since_epoch().count()));
    }
    if (options.clock) Clock::set(*parseIso8601(*options.clock));
}

// Stopping the process (end of input, quit, the window closed, SIGTERM) is leaving the game as
// going to the background is: whatever keeps state on leaving gets the chance before the store
// is saved for the last time.
void leaveGame(Engine& engine) {
    engine.sendApplicationPause(true);
    PlayerPrefs::Save();
}

int runDriven(Engine& engine, const AppOptions& options) {
    FrameLoop loop(engine);
    std::unique_ptr<GameWindow> window;
    if (!options.headless) {
        std::string error;
        window = GameWindow::open({.offscreen = options.offscreen}, error);
        if (!window) Log::error("{}: driving without a renderer", error);
    }
    // The stepper holds loop by reference and the render commands get a bare renderer pointer
    // (null without a window), so both objects are declared before drive and outlive it.
    DriveProtocol drive(window ? windowStepper(engine, *window)
                               : DriveProtocol::Stepper([&loop](int f) { loop.step(f); }));
    registerGameDriveCommands(drive);
    registerRenderDriveCommands(drive, window ? &window->renderer() : nullptr);
    const int code = drive.run(std::cin, std::cout);
    leaveGame(engine);
    return code;
}

int runRealTime(Engine& engine, const AppOptions& options) {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // The comma expression gives the headless loop exit code 0; the windowed loop returns its own
    // code.
    const int code = options.headless ? (FrameLoop(engine).runRealTime(g_stop), 0)
                                      : runWindowed(engine, options, &g_stop);
    leaveGame(engine);
    return code;
}

} // namespace

int runGame(const std::vector<std::string>& args) {
    const ParsedOptions parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "swish: " << parsed.error << "\n\n" << usageText();
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.checkContent) {
        const bool ok = checkAllContent(std::cerr);
        std::cerr << (ok ? "content: no problems found\n" : "");
        return ok ? 0 : 2;
    }
    if (!loadContent()) return 2;

    seedRandomness(options);
    std::string dataDirError;
    const std::filesystem::path dataDir = resolveDataDir(options, dataDirError);
    openPlayerData(dataDir, dataDirError);

    Engine engine;
    Tweens::install(engine);
    Physics::install(engine);
    UIInputSystem::install(engine);
    BackKey::install(engine);
    installGameServices(engine, options, dataDir);
    registerGameScenes(engine);
    engine.loadSceneNow("PreloaderScene");

    const int code = options.drive ? runDriven(engine, options) : runRealTime(engine, options);
    engine.destroyAll();
    PlayerPrefs::Close();
    Audio::silenceForExit();
    return code;
}

} // namespace swish
