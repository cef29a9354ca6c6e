#include "services/online_controller.hpp"

#include "platform/audio/audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/services/settings.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/game_data.hpp"
#include "profile/privacy_controller.hpp"
#include "records/cohort_rules.hpp"
#include "services/fb_manager.hpp"

namespace swish {

bool OnlineController::isOnline = true;
bool OnlineController::userGroupOnline = false;
int OnlineController::ping = 0;
bool OnlineController::mayUnfocus = false;
bool OnlineController::sceneLoading = false;

namespace {

constexpr int kFirstScene = 0;
constexpr int kFirstMatchScene = 4; // build indices from here on are courts
constexpr int kFailuresToGoOffline = 3;
constexpr double kFirstCheckDelay = 0.4;
constexpr double kCheckDelay = 1.0;
constexpr double kAnswerWait = 0.25;
constexpr int kAnswerWaits = 4;
constexpr const char* kOfflinePopup = "OfflinePopup";

// Two addresses of one public name-resolution service and one of another; all numeric, so no
// probe waits on a name lookup.
constexpr const char* kDefaultTargets[] = {"1.1.1.1:53", "1.0.0.1:53", "8.8.8.8:53"};

Ref<GameObject>& offlinePopup() {
    static Ref<GameObject> popup;
    return popup;
}

bool inFirstScene() { return Engine::get().activeScene().buildIndex() == kFirstScene; }

void setSoundMuted(bool muted) {
    if (AudioBackend* audio = Audio::backend()) audio->setMuted(muted);
}

} // namespace

OnlineLinks& onlineLinks() {
    static OnlineLinks links;
    return links;
}

void OnlineController::resetProcessState() {
    isOnline = true;
    userGroupOnline = false;
    ping = 0;
    mayUnfocus = false;
    sceneLoading = false;
    offlinePopup() = {};
}

// Failures in a row move through the targets: 0 gives online.probe1, 1 gives online.probe2, 2
// gives online.probe3, and from 3 on it is online.probe1 again. While the three differ, one
// unreachable host cannot take the game offline alone. A setting under the key replaces the
// built-in default.
std::string OnlineController::probeTarget(int offlineTicks) {
    const int index = offlineTicks == 1 || offlineTicks == 2 ? offlineTicks : 0;
    const std::string key = "online.probe" + std::to_string(index + 1);
    return Settings::getString(key, kDefaultTargets[index]);
}

void OnlineController::awake() {
    if (!claimInstanceOrLeave()) return;
    Engine::get().dontDestroyOnLoad(gameObject());
}

void OnlineController::start() {
    if (instance() != this) return; // a later copy, already leaving
    userGroupOnline = onlineCohort(PlayerPrefs::GetInt(cohort_keys::online, 0));
    if (!userGroupOnline) {
        isOnline = true;
        return;
    }
    startRoutine(checkRoutine(kFirstCheckDelay));
}

void OnlineController::update() {
    // The profile holder of every scene reads the same answer (it is made again in the first one).
    if (GameData* data = GameData::instance()) data->isOnline = isOnline;
    // A load toward the menu or a match is over once the first scene has been left.
    if (sceneLoading && !inFirstScene()) sceneLoading = false;
}

void OnlineController::onApplicationPause(bool paused) {
    if (instance() != this) return;
    if (paused) {
        unfocusTime_ = Clock::now();
        return;
    }
    // Menus and the tutorial never take the player offline for having been away.
    if (Engine::get().activeScene().buildIndex() < kFirstMatchScene ||
        !onlineLinks().tutorialFinished())
        mayUnfocus = true;
    if (userGroupOnline && unfocusTime_ && !mayUnfocus) {
        const bool inMatch = Engine::get().activeScene().buildIndex() >= kFirstMatchScene;
        if (inMatch || Clock::now().secondsSince(*unfocusTime_) > kAwayBeforeDisconnect)
            disconnect();
    }
    mayUnfocus = false;
}

// The probe starts before the wait, so delay is also time in which it can answer; up to four more
// waits of 0.25 s follow while it is pending. A silent first probe is given up after about 0.4 +
// 1.0 = 1.4 s, later ones after 2.0 s.
Routine OnlineController::checkRoutine(double delay) {
    while (true) {
        probe_.start(probeTarget(offlineTicks));
        co_await realSeconds(delay);
        for (int i = 0; i < kAnswerWaits && probe_.poll() == TcpProbe::State::Pending; ++i)
            co_await realSeconds(kAnswerWait);
        const bool answered = probe_.poll() == TcpProbe::State::Answered;
        // -1 stands for no answer, since 0 ms is a possible measurement.
        const int measured = answered ? probe_.elapsedMs() : -1;
        probe_.cancel();
        afterProbe(measured);
        delay = kCheckDelay;
    }
}

void OnlineController::afterProbe(int pingMs) {
    ping = pingMs;
    if (pingMs < 0) {
        ++offlineTicks;
    } else {
        offlineTicks = 0;
        setOffline = false;
        reconnect();
    }
    // The first scene is exempt, but failures still add up there, so the game can go offline with
    // the next failed probe after leaving it.
    if ((offlineTicks >= kFailuresToGoOffline || setOffline) && !inFirstScene()) {
        showOfflinePopup();
        // Must come before disconnect, which clears isOnline and loads another scene. Later
        // failures find isOnline false and do not save again.
        if (isOnline) onlineLinks().saveRunningMatch();
        disconnect();
    }
}

void OnlineController::disconnect() {
    if (!isOnline) return;
    FBManager::SendEvent("Disconnect");
    isOnline = false;
    setSoundMuted(true);
    if (!inFirstScene()) Engine::get().loadScene(kFirstScene);
}

void OnlineController::reconnect() {
    // Each answered probe leads here, so without this return the game would load a scene again
    // while play is going on.
    if (isOnline) return;
    if (OnlineController* self = instance()) self->setOffline = false;
    isOnline = true;
    setSoundMuted(false);
    hideOfflinePopup();
    // Continued whether or not the made-up opponents are listed yet: the routing needs none of
    // them, and waiting for them would leave the player on the first scene for good.
    continuePlay();
}

void OnlineController::continuePlay() {
    // Consent comes before any screen, after a withdrawal as at the first start; its OK routes
    // on through here again.
    if (PrivacyController* privacy = PrivacyController::instance();
        isOnline && privacy && privacy->holdRouting())
        return;
    if (isOnline && !sceneLoading) {
        sceneLoading = true;
        if (!onlineLinks().resumeSavedMatch()) {
            const GameData* data = GameData::instance();
            Engine::get().loadScene(data && inLesson(data->UserData.Tutorial) ? "_1SportHoll"
                                                                              : "MenuScene");
        }
    }
    if (!isOnline) showOfflinePopup();
}

// ---- offline popup ----------------------------------------------------------------------------

void showOfflinePopup() {
    if (GameObject* popup = offlinePopup().get()) {
        popup->setActive(true);
        return;
    }
    BuildScope scope;
    GameObject& canvas = ui::makeCanvas(kOfflinePopup, {.sortingOrder = 110});
    GameObject& shade = ui::makePanel(canvas, "Shade", ui::Layout::fill(), Color{0, 0, 0, 0.6f});
    GameObject& body = ui::makePanel(shade, "Body", ui::Layout::at({0, 0}, {900, 560}),
                                     Color{0.13f, 0.17f, 0.31f, 1});
    ui::makeImage(body, "Icon", "wifi0", ui::Layout::at({0, 170}, {150, 150}));
    ui::makeText(body, "Title", "YOU ARE OFFLINE", 60,
                 {.layout = ui::Layout::at({0, 30}, {820, 110}), .bold = true});
    ui::makeImage(body, "Accent", "", ui::Layout::at({0, -40}, {640, 8}),
                  Color::fromBytes(242, 140, 40));
    ui::makeText(body, "Message", "The game goes on as soon as the connection is back.", 42,
                 {.layout = ui::Layout::at({0, -150}, {820, 150})});
    Engine::get().dontDestroyOnLoad(canvas);
    offlinePopup() = canvas.ref();
}

void hideOfflinePopup() {
    if (GameObject* popup = offlinePopup().get()) popup->setActive(false);
}

bool offlinePopupShown() {
    const GameObject* popup = offlinePopup().get();
    return popup && popup->activeSelf();
}

} // namespace swish
