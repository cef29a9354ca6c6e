/*
 * Shows rewarded videos and interstitials through the installed ads service and pauses the game
 * around them. A show call checks readiness, pauses and hands over to the service; update pumps
 * the service, whose reports reach the listener and start short routines that grant the reward or
 * resume the game. The set-up, pause and reward state is process-wide, so the static calls and the
 * live handler share it. giveReward has to be set before ShowRewarded, which takes a copy of it.
 */
#include "monetization/ads_handler.hpp"

#include "sound/audio_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "profile/privacy_controller.hpp"
#include "profile/profile_links.hpp"
#include "services/fb_manager.hpp"

namespace swish {

namespace {
// Process-wide: the service is set up once, whichever handler asked for it.
bool initStarted = false;
// Turns true a frame after initStarted, once the listener is attached; initialized() reports this
// flag, not the earlier one.
bool serviceListening = false;
bool paused = false;
// The time scale found when a pause began, put back when it ends.
float scaleBeforePause = 1;
// The reward of the video on screen, kept after a close clears giveReward so a reward that the
// service reports after its close is still granted (once).
std::function<void()> rewardOfShownVideo;
} // namespace

// Forwards the service's reports to the handler that set the service up.
class AdsHandler::Listener : public AdsListener {
public:
    // The handler is held through a Ref and looked up for each report, so a report that finds no
    // handler is dropped.
    explicit Listener(AdsHandler& handler) : handler_(handler.ref<AdsHandler>()) {}
    void rewardedClosed() override {
        if (auto* h = handler_.get()) h->onRewardedClosed(false);
    }
    void rewardedShowFailed(const std::string&) override {
        if (auto* h = handler_.get()) h->onRewardedClosed(true);
    }
    // Writes the static flag directly, so it needs no live handler.
    void rewardedAvailabilityChanged(bool available) override { rewardedLoaded = available; }
    void rewardedRewarded(const std::string&) override {
        if (auto* h = handler_.get()) h->onRewarded();
    }
    void interstitialClosed() override {
        if (auto* h = handler_.get()) h->onInterstitialClosed();
    }
    // A failed show ends the pause by the same path as a close, so OnInterstitialWatched is
    // invoked after it as well.
    void interstitialShowFailed(const std::string&) override {
        if (auto* h = handler_.get()) h->onInterstitialClosed();
    }

private:
    Ref<AdsHandler> handler_;
};

AdsHandler::AdsHandler() = default;
AdsHandler::~AdsHandler() = default;

void AdsHandler::awake() {
    if (!claimInstanceOrLeave()) {
        // The flag keeps this copy's later callbacks, above all onDestroy, from changing the
        // set-up state that belongs to the live handler.
        duplicate_ = true;
        return;
    }
    if (!gameObject().parent()) Engine::get().dontDestroyOnLoad(gameObject());
}

void AdsHandler::start() {
    if (duplicate_) return;
    // Without a confirmed consent nothing is started here; the set-up then waits for a call to
    // init(), for example through the profile's initAds hook.
    if (consentConfirmed()) init();
}

void AdsHandler::fixedUpdate() {
    if (!duplicate_) rewardedAskLoadedTimer += Time::fixedDeltaTime;
}

void AdsHandler::update() {
    // listener_ exists only after initRoutine has run past its first frame, so the service is not
    // pumped before that.
    if (!duplicate_ && listener_) AdsServices::get().pump();
}

void AdsHandler::onApplicationPause(bool isPaused) {
    if (!duplicate_ && initStarted) AdsServices::get().onApplicationPause(isPaused);
}

void AdsHandler::onDestroy() {
    if (duplicate_) return;
    // The service holds a plain pointer to a listener this handler owns, so it is taken back
    // before the listener is destroyed. A different listener set in the meantime is left alone.
    if (listener_ && AdsServices::get().listener() == listener_.get())
        AdsServices::get().setListener(nullptr);
    // Clearing both flags lets a later handler set the service up again.
    serviceListening = false;
    initStarted = false;
}

bool AdsHandler::consentConfirmed() { return PrivacyController::confirmed(); }
bool AdsHandler::idfaConfirmed() { return PrivacyController::idfaConfirmed(); }

void AdsHandler::init() {
    AdsHandler* handler = instance();
    if (!handler || initStarted) return;
    // Set before the routine runs, because the routine waits a frame first; a second init() within
    // that frame must not start another set-up.
    initStarted = true;
    handler->startRoutine(handler->initRoutine());
}

bool AdsHandler::initialized() { return serviceListening; }

Routine AdsHandler::initRoutine() {
    co_await nextFrame();
    AdsService& service = AdsServices::get();
    listener_ = std::make_unique<Listener>(*this);
    // The listener and the consent are in place before init, so reports made during the set-up can
    // be received and the ad units start with the player's answer.
    service.setListener(listener_.get());
    serviceListening = true;
    service.setConsent(idfaConfirmed());
    service.validateIntegration();
    service.init(appKey, {AdUnit::RewardedVideo, AdUnit::Interstitial});
    service.loadInterstitial();
}

bool AdsHandler::IsVideoReady() {
    // While the flag is false the service is asked directly, but not on every call: at 1.0 s on
    // the timer nothing is asked, at 1.02 s it is asked and the timer restarts from 0. A true flag
    // is returned without asking.
    if (!rewardedLoaded && rewardedAskLoadedTimer > kAskAgainAfter) {
        rewardedAskLoadedTimer = 0;
        rewardedLoaded = AdsServices::get().isRewardedVideoAvailable();
    }
    return rewardedLoaded;
}

bool AdsHandler::IsInterstitialReady() { return AdsServices::get().isInterstitialReady(); }

bool AdsHandler::pausedByAds() { return paused; }

void AdsHandler::pauseGame() {
    // Only the first pause saves the scale. A second one would otherwise save the 0 set below, and
    // the game would stay frozen after the ad.
    if (!paused) scaleBeforePause = Time::timeScale();
    paused = true;
    Time::setTimeScale(0);
    AudioManager::Mute();
}

void AdsHandler::unpauseGame() {
    // A second end report for the same ad does nothing, so it cannot overwrite a time scale the
    // game has set since.
    if (!paused) return;
    paused = false;
    Time::setTimeScale(scaleBeforePause);
    AudioManager::Unmute();
}

void AdsHandler::ShowRewarded(const std::string& placementName) {
    if (!instance() || !IsVideoReady()) return;
    // The video counts as used up; the next show needs a new availability report or a direct
    // query.
    rewardedLoaded = false;
    rewardOfShownVideo = giveReward;
    pauseGame();
    // The service gets the fixed unit placement; the caller's placement name only labels the
    // analytics event.
    AdsServices::get().showRewardedVideo(kRewardedUnitPlacement);
    FBManager::ReportAdView("REWARDED_VIDEO");
    FBManager::SendEvent("RewardedShow", {{"Placement", placementName}});
}

void AdsHandler::ShowInterstitial(const std::string& placementName) {
    if (!instance() || !IsInterstitialReady()) return;
    pauseGame();
    AdsServices::get().showInterstitial(kInterstitialUnitPlacement);
    FBManager::ReportAdView("INTERSTITIAL");
    FBManager::SendEvent("interstitial_shown");
    Log::debug("ads: interstitial for {}", placementName);
}

void AdsHandler::onRewarded() { startRoutine(rewardAfterDelay()); }

void AdsHandler::onRewardedClosed(bool failed) { startRoutine(rewardedCloseAfterDelay(failed)); }

void AdsHandler::onInterstitialClosed() { startRoutine(interstitialCloseAfterDelay()); }

Routine AdsHandler::rewardAfterDelay() {
    // Real seconds are needed because the time scale is 0 while the ad pauses the game.
    co_await realSeconds(kRewardDelay);
    // If reward and close are reported together, this runs at 0.1 s and the close at 0.15 s, so
    // giveReward is still set. If the close came well before, giveReward is already empty and the
    // saved copy is used.
    std::function<void()> reward = giveReward ? giveReward : rewardOfShownVideo;
    // Both are cleared before the call, so a repeated report grants nothing and a giveReward set
    // by the reward itself is not wiped.
    giveReward = {};
    rewardOfShownVideo = {};
    if (reward) reward();
}

Routine AdsHandler::rewardedCloseAfterDelay(bool failed) {
    co_await realSeconds(kRewardedCloseDelay);
    unpauseGame();
    giveReward = {};
    // A failed show never grants; a close may still be followed by the service's late reward.
    if (failed) rewardOfShownVideo = {};
}

Routine AdsHandler::interstitialCloseAfterDelay() {
    co_await realSeconds(kInterstitialCloseDelay);
    // The game is resumed first, so the event's listeners run with the time scale and sound
    // already restored.
    unpauseGame();
    OnInterstitialWatched.invoke();
    AdsServices::get().loadInterstitial();
}

void AdsHandler::resetProcessState() {
    // Only the variables are reset; the time scale, the sound and the installed service stay as
    // they are.
    giveReward = {};
    rewardedLoaded = false;
    rewardedAskLoadedTimer = 0;
    OnInterstitialWatched.removeAllListeners();
    initStarted = false;
    serviceListening = false;
    paused = false;
    scaleBeforePause = 1;
    rewardOfShownVideo = {};
}

void installAds(bool scripted) {
    if (scripted) AdsServices::install(std::make_shared<ScriptedAdsService>());
    else AdsServices::install(std::make_shared<LocalAdsService>());
    // The hooks look the handler up when they are called, so they can be provided before a handler
    // exists.
    profileLinks().adsControllerExists.provide([] { return bool(AdsHandler::instance()); });
    profileLinks().initAds.provide([] { AdsHandler::init(); });
    profileLinks().showInterstitial.provide(
        [](const std::string& placement) { AdsHandler::ShowInterstitial(placement); });
}

AdsHandler& makeAdsHandler() {
    if (AdsHandler* live = AdsHandler::instance()) return *live;
    BuildScope scope;
    GameObject& obj = GameObject::create("AdsHandler");
    return obj.addComponent<AdsHandler>();
}

} // namespace swish
