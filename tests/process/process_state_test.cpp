#include "app/process_state.hpp"
#include "chests/chest_links.hpp"
#include "content/content_loader.hpp"
#include "leagues/divisions_controller.hpp"
#include "leagues/league.hpp"
#include "sound/audio_manager.hpp"
#include "match/game_manager.hpp"
#include "match/match_links.hpp"
#include "items/item_links.hpp"
#include "menu/menu_links.hpp"
#include "platform/services/url_opener.hpp"
#include "services/online_controller.hpp"
#include "tutorial/tutorial_controller.hpp"
#include "menu/menu_manager.hpp"
#include "menu/timer_manager.hpp"
#include "monetization/ads_handler.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene_instance.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/cloth.hpp"
#include "platform/physics/physics.hpp"
#include "platform/services/ads_service.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/cloud_store.hpp"
#include "platform/services/settings.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/safe_area.hpp"
#include "profile/game_data.hpp"
#include "profile/profile_links.hpp"
#include "profile/save_controller.hpp"
#include "rooms/rooms_links.hpp"
#include "rooms/opponent_manager.hpp"
#include "scenes/court_scenery.hpp"
#include "services/attribution_controller.hpp"
#include "services/fb_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace swish;

namespace {

// Given to each reset here. The generator test also seeds with it directly, so that the two
// sequences can be compared.
constexpr std::uint64_t kSeed = 4242;

// A component reached by its type, to show the reset lets go of it.
struct Reachable : Component, SceneInstance<Reachable> {
    // Claiming happens in awake, so adding the component is all the table's dirty step has to do.
    void awake() override { claimInstance(); }
};

// The engine some pieces need to be dirtied with; it outlives the reset on purpose.
std::optional<Engine> g_engine;
// Made on first use, so that reading the pieces at the start creates no engine; only dirty steps
// ask for it.
Engine& engine() {
    if (!g_engine) g_engine.emplace();
    return *g_engine;
}

// These are held for the whole program so that the readers can compare by address: while they
// live, no other store or service can sit at the same place.
std::shared_ptr<CloudKeyValueStore> g_testCloud = std::make_shared<LocalCloudStore>();
std::shared_ptr<AdsService> g_testAds = std::make_shared<ScriptedAdsService>();

std::string flag(bool on) { return on ? "yes" : "no"; }

// What reaches standard error when `write` logs.
std::string stderrOf(const std::function<void()>& write) {
    ::testing::internal::CaptureStderr();
    // gtest allows one capture of standard error at a time, so the function passed in must not
    // start another.
    write();
    return ::testing::internal::GetCapturedStderr();
}

// One piece of process-wide state: how to dirty it and how to read it. Each is read once when
// the program starts, before any test, and must read the same after dirty + reset.
struct Piece {
    // Also the key of the start-up readings and the name used in kKnownState, so it has to be
    // unique: a second piece of the same name would overwrite the first one's reading.
    const char* name;
    // Has to change what read returns; the test stops if it does not.
    std::function<void()> dirty;
    // Text, so that one loop can compare pieces of different types. The reader for the courts uses
    // up what it looks for: a court's warning is given once until a reset, so a second read
    // differs from the first.
    std::function<std::string()> read;
};

// clang-format off
const std::vector<Piece>& pieces() {
    static const std::vector<Piece> list = {
        {"engine time",
         [] { Time::state().time = 5; Time::state().frameCount = 300; Time::setTimeScale(0); },
         [] { return std::to_string(Time::time()) + "/" + std::to_string(Time::frameCount()) + "/" +
                     std::to_string(Time::timeScale()); }},
        {"wall clock",
         [] { Clock::set(DateTime::fromCivil(2020, 2, 2)); },
         [] { return flag(Clock::pinned()); }},
        {"pointer",
         [] { Input::pointerDown({5, 7}); Input::beginFrame(); },
         [] { return flag(Input::getMouseButton(0)) + std::to_string(Input::mousePosition().x); }},
        {"tweens",
         [] { engine(); Tweens::scale(GameObject::create("Tweened"), 2.0f, 10); },
         [] { return std::to_string(Tweens::activeCount()); }},
        {"physics world",
         [] { Physics::install(engine()); },
         [] { return flag(Physics::installed()); }},
        {"net view",
         [] { Cloth::setViewOpen(true); },
         [] { return flag(Cloth::viewOpen()); }},
        {"screen size",
         [] { Canvas::setScreenSize({640, 480}); },
         [] { return std::to_string(Canvas::screenSize().x) + "x" + std::to_string(Canvas::screenSize().y); }},
        {"safe area",
         [] { SafeArea::setScreenSafeArea({1, 2, 3, 4}); },
         [] { const Rect r = SafeArea::screenSafeArea();
              return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width); }},
        {"audio device",
         [] { Audio::install(std::make_unique<NullAudioBackend>(std::filesystem::path("."))); },
         [] { return flag(Audio::backend() != nullptr); }},
        {"developer log",
         [] { Log::setDeveloperLogEnabled(false); },
         [] { return flag(Log::developerLogEnabled()); }},
        {"prefs commit listener",
         [] { PlayerPrefs::SetCommitListener([] {}); },
         [] { return flag(PlayerPrefs::HasCommitListener()); }},
        {"settings",
         [] { Settings::set("probe.key", "dirty"); },
         [] { return Settings::getString("probe.key", "unset"); }},
        {"analytics recorder",
         [] { AnalyticsServices::recorder().record("social", "Probe", {}); },
         [] { return std::to_string(AnalyticsServices::recorder().size()); }},
        {"ads service",
         [] { AdsServices::install(g_testAds); },
         [] { return flag(AdsServices::shared() == g_testAds); }},
        {"scene instances",
         [] { engine(); GameObject::create("Reachable").addComponent<Reachable>(); },
         [] { return flag(Reachable::instance() != nullptr); }},
        {"profile links",
         [] {
             profileLinks().continuePlay.provide([] {});
             profileLinks().playErrorSound.provide([] {});
         },
         [] {
             return flag(profileLinks().continuePlay.provided()) +
                    flag(profileLinks().playErrorSound.provided());
         }},
        {"match links",
         [] { matchLinks().mayRival.provide([] { return false; }); },
         [] { return flag(matchLinks().mayRival.provided()); }},
        {"item links",
         [] { itemLinks().characteristicTotal.provide([](int) { return 1.0f; }); },
         [] { return flag(itemLinks().characteristicTotal.provided()); }},
        {"menu links", [] { menuLinks().tutorialMenuEnabled.provide([] {}); },
         [] { return flag(menuLinks().tutorialMenuEnabled.provided()); }},
        {"chest links",
         [] { chestLinks().divisionBonus.provide([] { return DivisionBonus{5, "SILVER"}; }); },
         [] { return flag(chestLinks().divisionBonus.provided()); }},
        {"career links",
         [] { roomsLinks().rewardedVideoReady.provide([] { return true; }); },
         [] { return flag(roomsLinks().rewardedVideoReady.provided()); }},
        {"content folder",
         [] { ContentLoader::setContentDir(std::filesystem::path("/no/such/folder")); },
         [] { return ContentLoader::contentDir().string(); }},
        {"league table",
         [] { League::setTable({}); },
         [] { return std::to_string(League::table().size()); }},
        {"courts warned about",
         [] { Log::setSink([](LogLevel, std::string_view) {}); courtLookFor("NoSuchCourt"); Log::setSink({}); },
         [] { return flag(stderrOf([] { courtLookFor("NoSuchCourt"); }).find("NoSuchCourt") != std::string::npos); }},
        {"tutorial position",
         [] { TutorialController::currentStep = 4; },
         [] { return std::to_string(TutorialController::currentStep); }},
        {"outside command",
         [] { GameData::OutsideCommand = "NOINTERNET"; },
         [] { return GameData::OutsideCommand; }},
        {"cloud sync",
         [] { SaveController::synced = true; SaveController::waitTimer = 9; SaveController::intPull["k"] = 1;
              SaveController::stringPull["s"] = "v"; SaveController::result = CloudChange{}; },
         [] { return flag(SaveController::synced) + std::to_string(SaveController::waitTimer) +
                     std::to_string(SaveController::intPull.size() + SaveController::stringPull.size()) +
                     flag(SaveController::result.has_value()); }},
        {"cloud store",
         [] { SaveController::setCloudStore(g_testCloud); },
         [] { return flag(&SaveController::cloudStore() == g_testCloud.get()); }},
        {"online links",
         [] { onlineLinks().resumeSavedMatch.provide([] { return true; }); },
         [] { return flag(onlineLinks().resumeSavedMatch.provided()); }},
        {"connectivity state",
         [] { OnlineController::isOnline = false; OnlineController::userGroupOnline = true;
              OnlineController::ping = -1; OnlineController::mayUnfocus = true;
              OnlineController::sceneLoading = true; showOfflinePopup(); },
         [] { return flag(OnlineController::isOnline) + flag(OnlineController::userGroupOnline) +
                     std::to_string(OnlineController::ping) + flag(OnlineController::mayUnfocus) +
                     flag(OnlineController::sceneLoading) + flag(offlinePopupShown()); }},
        {"web page opener",
         [] { UrlOpener::setLauncher([](const std::string&) { return false; }); },
         [] { return flag(UrlOpener::usesDesktopOpener()); }},
        {"advertising identifier",
         [] { AttributionController::ADVERTISING_IDENTIFIER = "probe-id"; },
         [] { return AttributionController::ADVERTISING_IDENTIFIER; }},
        {"cohort copies",
         [] { FBManager::userGroupGameplayStage = 4; FBManager::userGroupTutorial = 1; },
         [] { return std::to_string(FBManager::userGroupGameplayStage) + std::to_string(FBManager::userGroupTutorial); }},
        {"rewarded video",
         [] { AdsHandler::giveReward = [] {}; AdsHandler::rewardedLoaded = true;
              AdsHandler::rewardedAskLoadedTimer = 3; AdsHandler::OnInterstitialWatched.addListener([] {}); },
         [] { return flag(bool(AdsHandler::giveReward)) + flag(AdsHandler::rewardedLoaded) +
                     std::to_string(AdsHandler::rewardedAskLoadedTimer) +
                     std::to_string(AdsHandler::OnInterstitialWatched.listenerCount()); }},
        {"sound",
         [] { AudioManager::Mute(); AudioManager::PlaySoundEffect(AudioManager::SoundEffects{}); },
         [] { return flag(AudioManager::muted()) + std::to_string(AudioManager::effectsPlayed()); }},
        {"timers",
         [] { TimerManager::timers["probe"] = nullptr; },
         [] { return std::to_string(TimerManager::timers.size()); }},
        {"division standings",
         [] { DivisionsController::coinsLast = 77; DivisionsController::rivals.emplace_back(3); },
         [] { return std::to_string(DivisionsController::coinsLast) + "/" +
                     std::to_string(DivisionsController::rivals.size()); }},
        {"menu memory",
         [] { MenuManager::fromScene = "gameover"; MenuManager::toldProgressNotSaved = true;
              MenuManager::lookedForLeftMatch = true; },
         [] { return MenuManager::fromScene + flag(MenuManager::toldProgressNotSaved) +
                     flag(MenuManager::lookedForLeftMatch); }},
        {"chosen rival",
         [] { OpponentManager::indexFakePlayer = 2; },
         [] { return std::to_string(OpponentManager::indexFakePlayer); }},
        {"match memory",
         [] { GameManager::matchStarted = true; GameManager::isRecovery = true;
              GameManager::rivalBallId = 5; GameManager::rivalInternetLevel = 0; },
         [] { return flag(GameManager::matchStarted) + flag(GameManager::isRecovery) +
                     std::to_string(GameManager::rivalBallId) + std::to_string(GameManager::rivalInternetLevel); }},
    };
    return list;
}
// clang-format on

// Every piece as the program found it at its start.
std::map<std::string, std::string>& atStart() {
    // Created on the first call, so it does not depend on the order in which the program's globals
    // are initialised.
    static std::map<std::string, std::string> values;
    return values;
}

struct ReadAtStart : ::testing::Environment {
    // gtest calls this when the run begins, before the first test but after the globals of the
    // program are constructed, so the readers find everything in its starting state.
    void SetUp() override {
        for (const Piece& p : pieces()) atStart()[p.name] = p.read();
    }
};
// The variable exists so that the registration runs during static initialisation. gtest takes
// ownership of the environment and deletes it itself.
[[maybe_unused]] const auto* const kReadAtStart =
    ::testing::AddGlobalTestEnvironment(new ReadAtStart);

} // namespace

TEST(ProcessState, ResetBringsBackEveryPieceAsTheProgramStarted) {
    for (const Piece& p : pieces()) {
        p.dirty();
        // A piece that dirtying left unchanged would pass the comparison after the reset without
        // proving anything, so the test ends here instead of going on.
        ASSERT_NE(p.read(), atStart()[p.name]) << p.name << ": dirtying it changed nothing";
    }
    // One call for all pieces together, while the engine is still alive. The tween and the
    // Reachable instance must therefore be let go by the reset, not by the end of their objects.
    resetProcessState(kSeed);
    for (const Piece& p : pieces()) EXPECT_EQ(p.read(), atStart()[p.name]) << p.name;
    // The engine goes only after the comparison. The second reset then leaves the tests that
    // follow with reset state and without this engine.
    g_engine.reset();
    resetProcessState(kSeed);
}

TEST(ProcessState, TheSharedGeneratorStartsFromTheSeed) {
    Random::seed(kSeed);
    const std::uint64_t first = Random::next();
    // Moves the generator on, so that a reset which left it alone would not give the first number
    // again.
    for (int i = 0; i < 5; ++i) Random::next();
    resetProcessState(kSeed);
    EXPECT_EQ(Random::next(), first);
}

namespace {

// ---- a search of the sources for process-wide state ----------------------------------------

struct Found {
    // Two variables of one name in the same file share a key, and a single map entry then covers
    // both.
    std::string key; // path under src/ and the variable's name
    // The line as it stands in the file, comment included, for the failure message.
    std::string line;
};

std::string withoutTemplateArguments(std::string s) {
    static const std::regex inner("<[^<>]*>");
    // The pattern matches only brackets with no others inside, so each pass peels off one level
    // until nothing changes: std::map<int, std::vector<int>> m becomes std::map<int, std::vector>
    // m and then std::map m.
    for (std::string prev; prev != s;) {
        prev = s;
        s = std::regex_replace(s, inner, "");
    }
    return s;
}

std::string withoutComment(const std::string& line) {
    // Cutting the comment off lets the patterns below insist that a declaration ends the line with
    // its semicolon.
    const auto at = line.find("//");
    return at == std::string::npos ? line : line.substr(0, at);
}

// Static data (members and function locals) and variables at namespace scope that are not
// constant. A heuristic on this code's layout: namespaces are not indented, so whatever is
// declared at the first column of a line is at namespace scope.
std::vector<Found> mutableStatics(const std::filesystem::path& src) {
    // Needs blanks in front, which makes it a class member or a function local. Group 3 is the
    // name; the type before it must end in a character that cannot belong to a name, so the name
    // is taken whole. An indented static inline int count = 0; gives count.
    static const std::regex staticData(
        R"(^\s+static\s+(inline\s+)?([^=;{]*[^\w])(\w+)(\[\w*\])?\s*(=[^;]*|\{[^;]*\})?;\s*$)");
    // Starts at the first column, so a static at namespace scope falls under this one too. Group 2
    // is the name and may be qualified, as in a member's definition outside its class.
    static const std::regex namespaceData(
        R"(^([A-Za-z_][\w:<>,\s*&]*[\s*&])([\w:]*\w)(\[\w*\])?\s*(=[^;]*|\{[^;]*\})?;\s*$)");
    static const std::regex afterStruct(R"(^\}\s*(\w+)\s*;\s*$)"); // struct State { ... } g;
    // Drops lines that start with a keyword for something constant or for no variable at all,
    // looking past static and inline: static constexpr int kMax = 3; is dropped, static int n = 3;
    // goes on.
    static const std::regex notData(
        R"(^\s*(static\s+)?(inline\s+)?(constexpr|const|using|return|namespace|template|typedef|class|struct|enum|extern|friend|thread_local const)\b)");
    std::vector<Found> out;
    // Headers and sources are both searched, so a static member declared in one and defined in the
    // other is found twice, under two keys, and needs two map entries.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".hpp") continue;
        std::ifstream in(entry.path());
        // The generic form has forward slashes on every platform, as the keys of the map do.
        const std::string file = std::filesystem::relative(entry.path(), src).generic_string();
        bool inRawString = false; // shader sources and the like
        for (std::string raw; std::getline(in, raw);) {
            // The R must not follow a letter, digit or underscore, so a longer name that happens
            // to end in R is not taken for the start of a raw string.
            static const std::regex opensRaw(R"((^|[^\w])R"\w*\()");
            std::smatch raw0;
            if (inRawString || std::regex_search(raw, raw0, opensRaw)) {
                // On the opening line the search for the end starts at the opening itself, on
                // later lines at the first column. A string closed on the same line leaves the
                // flag false, but the line is skipped all the same.
                const auto from = inRawString ? 0 : std::size_t(raw0.position(0));
                inRawString = raw.find(")\"", from) == std::string::npos;
                continue;
            }
            // Template arguments must be gone before the test for a bracket below:
            // std::function<void()> giveReward; would otherwise pass for a function and be missed.
            const std::string line = withoutTemplateArguments(withoutComment(raw));
            // A '(' before any initialiser makes it a function.
            if (line.substr(0, line.find_first_of("={")).find('(') != std::string::npos ||
                std::regex_search(line, notData))
                continue;
            // At most one of the three patterns can match a line, since they begin with a blank, a
            // letter or underscore, and a closing brace; their order does not matter.
            std::smatch m;
            std::string name;
            if (std::regex_match(line, m, staticData)) name = m[3];
            else if (std::regex_match(line, m, namespaceData)) name = m[2];
            else if (std::regex_match(line, m, afterStruct)) name = m[1];
            else continue;
            // OnlineController::ping becomes ping, so the definition and the declaration differ
            // only in the file part of their keys.
            if (const auto colons = name.rfind("::"); colons != std::string::npos)
                name = name.substr(colons + 2);
            out.push_back({file + ":" + name, raw});
        }
    }
    return out;
}

// Each piece of process-wide state in the sources: the piece of the table above that shows
// the reset clears it, or why it needs no reset.
const std::map<std::string, std::string> kKnownState = {
    {"platform/core/time.hpp:s", "engine time"},
    {"platform/core/random.cpp:g_state", "the seed (own test)"},
    {"platform/core/random.cpp:g_seeder", "not reset: seeds the generator once at start"},
    {"platform/core/clock.cpp:g_pinned", "wall clock"},
    {"platform/core/clock.cpp:g_base", "wall clock"},
    {"platform/core/clock.cpp:g_realAtPin", "wall clock"},
    {"platform/input/input.cpp:g", "pointer"},
    {"platform/ui/input_field.cpp:g_focused", "not reset: a Ref, empty once its field is gone"},
    {"economy/currency_flight.cpp:chips", "not reset: Refs, each empty once its chip is gone"},
    {"platform/ui/input_field.cpp:g_textInputHook", "not reset: set and cleared by the window"},
    {"platform/ui/tween_pool.cpp:pool", "tweens"},
    {"platform/physics/physics_world.cpp:g_world", "physics world"},
    {"platform/physics/physics_world.cpp:g_generation", "not reset: only ever compared for change"},
    {"platform/physics/cloth.cpp:g_viewOpen", "net view"},
    {"platform/ui/canvas.cpp:g_screenSize", "screen size"},
    {"platform/ui/safe_area.cpp:g_safeArea", "safe area"},
    {"platform/audio/audio.cpp:backend", "audio device"},
    {"platform/audio/audio.cpp:count", "not reset: only ever compared for change"},
    {"platform/audio/audio.cpp:leftToTheProcessEnd", "not reset: set once, as the process ends"},
    {"platform/core/log.cpp:g_sink", "not reset: where lines go is the host program's choice"},
    {"platform/core/log.cpp:g_developerLog", "developer log"},
    {"platform/services/settings.cpp:table", "settings"},
    {"platform/services/analytics_service.cpp:r", "analytics recorder"},
    {"platform/services/ads_service.cpp:service", "ads service"},
    {"platform/services/url_opener.cpp:current", "web page opener"},
    {"services/online_controller.cpp:isOnline", "connectivity state"},
    {"services/online_controller.cpp:userGroupOnline", "connectivity state"},
    {"services/online_controller.cpp:ping", "connectivity state"},
    {"services/online_controller.cpp:mayUnfocus", "connectivity state"},
    {"services/online_controller.cpp:sceneLoading", "connectivity state"},
    {"services/online_controller.cpp:popup", "connectivity state"},
    {"services/online_controller.cpp:links", "online links"},
    {"services/online_controller.hpp:isOnline", "connectivity state"},
    {"services/online_controller.hpp:userGroupOnline", "connectivity state"},
    {"services/online_controller.hpp:ping", "connectivity state"},
    {"services/online_controller.hpp:mayUnfocus", "connectivity state"},
    {"services/online_controller.hpp:sceneLoading", "connectivity state"},
    {"platform/core/scene_instance.hpp:ref", "scene instances"},
    {"platform/core/scene_instance.cpp:list", "not reset: the kinds that can be forgotten"},
    {"platform/core/engine.cpp:g_engine", "not reset: follows the life of the engine"},
    {"platform/core/scheduler.cpp:g_fixedSteps", "not reset: only ever compared for change"},
    {"platform/render/mesh.cpp:counter", "not reset: ids only grow"},
    {"platform/storage/player_prefs.cpp:instance", "not reset: the store is the disk"},
    {"platform/storage/player_prefs.cpp:listener", "prefs commit listener"},
    {"profile/profile_links.cpp:links", "profile links"},
    {"match/match_links.cpp:links", "match links"},
    {"chests/chest_links.cpp:links", "chest links"},
    {"rooms/rooms_links.cpp:links", "career links"},
    {"items/items_controller.cpp:links", "item links"},
    {"menu/menu_manager.cpp:links", "menu links"},
    {"content/content_loader.cpp:s", "content folder (the rest is what the files hold)"},
    {"items/item_list.cpp:list", "not reset: a copy of the content, renewed when it changes"},
    {"items/item_list.cpp:loadedGeneration", "not reset: a copy of the content, renewed when it changes"},
    {"leagues/league.cpp:t", "league table"},
    {"scenes/court_scenery.cpp:reported", "courts warned about"},
    {"profile/game_data.cpp:OutsideCommand", "outside command"},
    {"profile/game_data.hpp:OutsideCommand", "outside command"},
    {"profile/save_controller.hpp:result", "cloud sync"},
    {"profile/save_controller.hpp:synced", "cloud sync"},
    {"profile/save_controller.hpp:intPull", "cloud sync"},
    {"profile/save_controller.hpp:floatPull", "cloud sync"},
    {"profile/save_controller.hpp:stringPull", "cloud sync"},
    {"profile/save_controller.hpp:waitTimer", "cloud sync"},
    {"profile/save_controller.cpp:result", "cloud sync"},
    {"profile/save_controller.cpp:synced", "cloud sync"},
    {"profile/save_controller.cpp:intPull", "cloud sync"},
    {"profile/save_controller.cpp:floatPull", "cloud sync"},
    {"profile/save_controller.cpp:stringPull", "cloud sync"},
    {"profile/save_controller.cpp:waitTimer", "cloud sync"},
    {"profile/save_controller.cpp:store", "cloud store"},
    {"services/attribution_controller.hpp:ADVERTISING_IDENTIFIER", "advertising identifier"},
    {"services/attribution_controller.cpp:ADVERTISING_IDENTIFIER", "advertising identifier"},
    {"services/analytics_controller.hpp:loginSentThisProcess_", "reset by its controller's own reset"},
    {"services/fb_manager.hpp:userGroupGameplayStage", "cohort copies"},
    {"services/fb_manager.hpp:userGroupTutorial", "cohort copies"},
    {"services/fb_manager.cpp:userGroupGameplayStage", "cohort copies"},
    {"services/fb_manager.cpp:userGroupTutorial", "cohort copies"},
    {"monetization/ads_handler.hpp:giveReward", "rewarded video"},
    {"monetization/ads_handler.hpp:rewardedLoaded", "rewarded video"},
    {"monetization/ads_handler.hpp:rewardedAskLoadedTimer", "rewarded video"},
    {"monetization/ads_handler.hpp:OnInterstitialWatched", "rewarded video"},
    {"monetization/ads_handler.hpp:appKey", "not reset: a build setting nothing writes"},
    {"monetization/ads_handler.cpp:initStarted", "reset by the handler's own reset"},
    {"monetization/ads_handler.cpp:serviceListening", "reset by the handler's own reset"},
    {"monetization/ads_handler.cpp:paused", "reset by the handler's own reset"},
    {"monetization/ads_handler.cpp:scaleBeforePause", "reset by the handler's own reset"},
    {"monetization/ads_handler.cpp:rewardOfShownVideo", "reset by the handler's own reset"},
    {"sound/audio_manager.cpp:s", "sound"},
    {"menu/timer_manager.hpp:timers", "timers"},
    {"leagues/divisions_controller.hpp:coinsLast", "division standings"},
    {"leagues/divisions_controller.hpp:rivals", "division standings"},
    {"leagues/divisions_controller.cpp:coinsLast", "division standings"},
    {"leagues/divisions_controller.cpp:rivals", "division standings"},
    {"menu/menu_manager.hpp:fromScene", "menu memory"},
    {"menu/menu_manager.hpp:toldProgressNotSaved", "menu memory"},
    {"menu/menu_manager.hpp:lookedForLeftMatch", "menu memory"},
    {"rooms/opponent_manager.hpp:indexFakePlayer", "chosen rival"},
    {"match/game_manager.hpp:matchStarted", "match memory"},
    {"match/game_manager.hpp:isRecovery", "match memory"},
    {"match/game_manager.hpp:rivalBallId", "match memory"},
    {"match/game_manager.hpp:rivalInternetLevel", "match memory"},
    {"app/game_app.cpp:g_stop", "not reset: set by a signal for the app's own loop"},
    {"tutorial/tutorial_controller.hpp:currentStep", "tutorial position"},
    {"tutorial/tutorial_controller.cpp:currentStep", "tutorial position"},
    {"content/tutorial_steps.cpp:steps", "not reset: a copy of the content, renewed when it changes"},
    {"content/tutorial_steps.cpp:loadedGeneration", "not reset: a copy of the content, renewed when it changes"},
    {"content/tutorial_steps.cpp:loaded", "not reset: a copy of the content, renewed when it changes"},
    {"content/battle_pass_content.cpp:table", "not reset: a copy of the content, renewed when it changes"},
    {"content/battle_pass_content.cpp:loadedGeneration", "not reset: a copy of the content, renewed when it changes"},
    {"content/battle_pass_content.cpp:loaded", "not reset: a copy of the content, renewed when it changes"},
    {"content/lesson_content.cpp:rules", "not reset: a copy of the content, renewed when it changes"},
    {"content/lesson_content.cpp:loadedGeneration", "not reset: a copy of the content, renewed when it changes"},
    {"content/lesson_content.cpp:loaded", "not reset: a copy of the content, renewed when it changes"},
};

} // namespace

// A new piece of state is caught here: it must be cleared by resetProcessState (with a row in
// the table above) or be said to need no reset.
TEST(ProcessState, EveryPieceOfStateInTheSourcesIsKnown) {
    // The sources are expected beside the content folder. The macro must not end in a slash,
    // because parent_path would then remove only the slash and stay inside the content folder.
    const auto src = std::filesystem::path(SWISH_CONTENT_DIR).parent_path() / "src";
    std::set<std::string> seen;
    for (const Found& f : mutableStatics(src)) {
        // Remembers what was found, so that the second loop can spot map entries whose variable no
        // longer exists.
        seen.insert(f.key);
        // An expectation and not an assertion, so one run lists all the unknown variables.
        EXPECT_TRUE(kKnownState.count(f.key))
            << "process-wide state that resetProcessState does not know: " << f.key << "\n  "
            << f.line;
    }
    std::set<std::string> rows;
    // The names a map entry may refer to. Taking them from the table means that renaming a piece
    // without its map entries fails below.
    for (const Piece& p : pieces()) rows.insert(p.name);
    for (const auto& [key, piece] : kKnownState) {
        EXPECT_TRUE(seen.count(key)) << "listed but no longer in the sources: " << key;
        // rfind with position 0 looks only at the beginning, so these are tests for a prefix: a
        // reason must open with one of the two phrases to excuse its variable from having a row.
        const bool excused = piece.rfind("not reset", 0) == 0 || piece.rfind("reset by", 0) == 0;
        // Cuts off a remark in brackets: "the seed (own test)" becomes "the seed", which has no
        // row because the generator test covers it. Without a bracket, find gives npos and the
        // whole text is kept.
        const std::string row = piece.substr(0, piece.find(" ("));
        EXPECT_TRUE(excused || rows.count(row) || row == "the seed")
            << key << " names no row of the table: " << piece;
    }
}
