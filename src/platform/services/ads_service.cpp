#include "platform/services/ads_service.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"

#include <cmath>
#include <optional>
#include <string>

namespace swish {

// ---- base ----

void AdsService::post(std::function<void(AdsListener&)> report) {
    queue_.push_back(std::move(report));
}

void AdsService::pump() {
    if (!listener_) return; // kept until someone listens
    // Reports posted while delivering wait for the next pump, so one pump always ends.
    std::size_t due = queue_.size();
    // With three reports queued and the second posting another, three are delivered and the fourth
    // stays. The listener is read again on each turn because a report may clear it, and the queue
    // is checked because a report that calls pump itself may have drained it.
    while (due-- > 0 && !queue_.empty() && listener_) {
        // The report leaves the queue before it runs, so a listener that shows another ad from
        // inside it can post without disturbing the function being executed.
        auto report = std::move(queue_.front());
        queue_.pop_front();
        report(*listener_);
    }
}

// ---- registry ----

namespace {
// Built on first use, so code running during static initialisation can already ask for it. The
// reference lets install and reset assign to the slot itself.
std::shared_ptr<AdsService>& installed() {
    static std::shared_ptr<AdsService> service = std::make_shared<ScriptedAdsService>();
    return service;
}
} // namespace

void AdsServices::install(std::shared_ptr<AdsService> service) {
    installed() = service ? std::move(service) : std::make_shared<ScriptedAdsService>();
}
// The reference stays valid only while something owns the service. Code that may run across an
// install or reset should hold shared() instead.
AdsService& AdsServices::get() { return *installed(); }
std::shared_ptr<AdsService> AdsServices::shared() { return installed(); }
void AdsServices::reset() { installed() = std::make_shared<ScriptedAdsService>(); }

// ---- scripted ----

void ScriptedAdsService::init(const std::string&, const std::vector<AdUnit>&) {
    initialized_ = true;
    // Asked after initialized_ is set, since the answer is false until then.
    const bool available = isRewardedVideoAvailable();
    post([available](AdsListener& l) { l.rewardedAvailabilityChanged(available); });
}

bool ScriptedAdsService::isRewardedVideoAvailable() {
    // Fail counts as available: the video is offered and the failure comes only when it is shown.
    return initialized_ && rewardedMode != RewardedMode::Unavailable;
}

bool ScriptedAdsService::isInterstitialReady() {
    return initialized_ && interstitialMode == InterstitialMode::Show;
}

void ScriptedAdsService::showRewardedVideo(const std::string& placement) {
    // Logged before the checks below, so a refused show is in the list too.
    shows.push_back({AdUnit::RewardedVideo, placement});
    if (!initialized_) {
        post([](AdsListener& l) { l.rewardedShowFailed("not initialised"); });
        return;
    }
    switch (rewardedMode) {
    case RewardedMode::Reward:
        post([](AdsListener& l) { l.rewardedOpened(); });
        post([](AdsListener& l) { l.rewardedStarted(); });
        post([](AdsListener& l) { l.rewardedEnded(); });
        // The placement is captured by value because the report runs after this call has returned.
        post([placement](AdsListener& l) { l.rewardedRewarded(placement); });
        post([](AdsListener& l) { l.rewardedClosed(); });
        break;
    case RewardedMode::Close:
        post([](AdsListener& l) { l.rewardedOpened(); });
        post([](AdsListener& l) { l.rewardedClosed(); });
        break;
    case RewardedMode::Fail:
        post([](AdsListener& l) { l.rewardedShowFailed("scripted failure"); });
        break;
    case RewardedMode::Unavailable:
        post([](AdsListener& l) { l.rewardedShowFailed("no fill"); });
        break;
    }
}

void ScriptedAdsService::showInterstitial(const std::string& placement) {
    shows.push_back({AdUnit::Interstitial, placement});
    // Unlike the rewarded unit, a show before init gives the same "no fill" reason as the
    // Unavailable mode.
    if (initialized_ && interstitialMode == InterstitialMode::Show) {
        post([](AdsListener& l) { l.interstitialOpened(); });
        post([](AdsListener& l) { l.interstitialShowSucceeded(); });
        post([](AdsListener& l) { l.interstitialClosed(); });
    } else {
        post([](AdsListener& l) { l.interstitialShowFailed("no fill"); });
    }
}

void ScriptedAdsService::setRewardedMode(RewardedMode mode) {
    // Availability is compared, not the mode: Reward to Fail posts nothing, Reward to Unavailable
    // posts false, and before init no change is reported.
    const bool before = isRewardedVideoAvailable();
    rewardedMode = mode;
    const bool after = isRewardedVideoAvailable();
    if (before != after) post([after](AdsListener& l) { l.rewardedAvailabilityChanged(after); });
}

const char* ScriptedAdsService::name(RewardedMode mode) {
    switch (mode) {
    case RewardedMode::Reward: return "reward";
    case RewardedMode::Close: return "close";
    case RewardedMode::Fail: return "fail";
    case RewardedMode::Unavailable: return "unavailable";
    }
    // Reached only by a value outside the enum, as each mode returns above.
    return "reward";
}

const char* ScriptedAdsService::name(InterstitialMode mode) {
    return mode == InterstitialMode::Show ? "show" : "unavailable";
}

bool ScriptedAdsService::parse(const std::string& text, RewardedMode& out) {
    // Matching against name() keeps both directions in step. The match is case-sensitive, and out
    // is left untouched when nothing fits.
    for (RewardedMode m : {RewardedMode::Reward, RewardedMode::Close, RewardedMode::Fail,
                           RewardedMode::Unavailable}) {
        if (text == name(m)) {
            out = m;
            return true;
        }
    }
    return false;
}

bool ScriptedAdsService::parse(const std::string& text, InterstitialMode& out) {
    for (InterstitialMode m : {InterstitialMode::Show, InterstitialMode::Unavailable}) {
        if (text == name(m)) {
            out = m;
            return true;
        }
    }
    return false;
}

// ---- local card ----

struct LocalAdsService::Impl {
    Options options;
    double rewardedReadyAt = 0;     // real time the rewarded unit has (re)loaded
    double interstitialReadyAt = -1; // -1: no load asked
    // Starting at false means the first report to come from pump is that a video became available.
    bool rewardedReported = false;   // availability last reported to the listener
    bool interstitialReported = false;

    struct Showing {
        AdUnit unit = AdUnit::RewardedVideo;
        std::string placement;
        double shownAt = 0;
        Ref<GameObject> canvas;
        Ref<Text> countdown;
    };
    // Holds a value exactly while a card is up. Both availability checks look at it, which keeps
    // the two units from showing at once.
    std::optional<Showing> showing;
};

LocalAdsService::LocalAdsService() : LocalAdsService(Options{}) {}
LocalAdsService::LocalAdsService(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
}

LocalAdsService::~LocalAdsService() {
    // The close button's handler holds a pointer to this service, so the card must not stay
    // behind. No closing reports are posted, as the queue goes away too.
    if (impl_->showing)
        if (GameObject* canvas = impl_->showing->canvas.get()) GameObject::destroy(*canvas);
}

void LocalAdsService::init(const std::string&, const std::vector<AdUnit>&) {
    initialized_ = true;
    // Nothing is posted here; pump notices the change. With a reload of 2 seconds, init at 10
    // makes the video available from 12.
    impl_->rewardedReadyAt = Time::unscaledTime() + impl_->options.reloadSeconds;
}

bool LocalAdsService::isRewardedVideoAvailable() {
    return initialized_ && !impl_->showing && Time::unscaledTime() >= impl_->rewardedReadyAt;
}

bool LocalAdsService::isInterstitialReady() {
    return initialized_ && !impl_->showing && impl_->interstitialReadyAt >= 0 &&
           Time::unscaledTime() >= impl_->interstitialReadyAt;
}

void LocalAdsService::loadInterstitial() {
    // A load that is pending or finished is kept, so asking each frame does not push the time
    // back: asked at 10 and again at 11, the ad is still ready at 12.
    if (!initialized_ || impl_->interstitialReadyAt >= 0) return;
    impl_->interstitialReadyAt = Time::unscaledTime() + impl_->options.reloadSeconds;
}

bool LocalAdsService::showing() const { return impl_->showing.has_value(); }

namespace {

GameObject& makeAdCard(const char* canvasName, int sortingOrder, bool rewarded,
                       std::function<void()> onClose, Ref<Text>& countdownOut) {
    BuildScope scope;
    GameObject& canvas = ui::makeCanvas(canvasName, {.sortingOrder = sortingOrder});
    Engine::get().dontDestroyOnLoad(canvas);
    // A full-screen shade that takes every pointer: the game underneath is not reachable.
    GameObject& shade = ui::makePanel(canvas, "Shade", ui::Layout::fill(),
                                      Color::black().withAlpha(0.92f));
    GameObject& card = ui::makePanel(shade, "Card", ui::Layout::at({0, 0}, {900, 1400}),
                                     Color::fromBytes(240, 240, 245));
    ui::makeText(card, "Title", rewarded ? "Rewarded video" : "Advertisement", 64,
                 {.layout = ui::Layout::at({0, 520}, {800, 120}),
                  .color = Color::black(),
                  .bold = true});
    GameObject& countdown = ui::makeText(card, "Countdown", "", 56,
                                         {.layout = ui::Layout::at({0, 0}, {800, 200}),
                                          .color = Color::black()});
    countdownOut = countdown.getComponent<Text>()->ref<Text>();
    GameObject& close = ui::makeButton(card, "CloseBtn", "X",
                                       {.layout = ui::Layout::at({380, 630}, {110, 110}),
                                        .color = Color::gray(),
                                        .textColor = Color::white(),
                                        .onClick = std::move(onClose)});
    // The back key is the X, as on every other card; without a target of its own the press
    // would fall through to the screen under the ad.
    backPresses(card, &close);
    return canvas;
}

} // namespace

void LocalAdsService::showRewardedVideo(const std::string& placement) {
    // Covers a missing init, a reload still running and a card of either unit already on screen.
    if (!isRewardedVideoAvailable()) {
        post([](AdsListener& l) { l.rewardedShowFailed("not loaded"); });
        return;
    }
    Impl::Showing s;
    s.unit = AdUnit::RewardedVideo;
    s.placement = placement;
    s.shownAt = Time::unscaledTime();
    s.canvas = makeAdCard(kCanvasName, impl_->options.sortingOrder, true,
                          [this] { closeCard(); }, s.countdown)
                   .ref();
    impl_->showing = std::move(s);
    post([](AdsListener& l) { l.rewardedOpened(); });
    post([](AdsListener& l) { l.rewardedStarted(); });
}

void LocalAdsService::showInterstitial(const std::string& placement) {
    if (!isInterstitialReady()) {
        post([](AdsListener& l) { l.interstitialShowFailed("not loaded"); });
        return;
    }
    Impl::Showing s;
    s.unit = AdUnit::Interstitial;
    s.placement = placement;
    s.shownAt = Time::unscaledTime();
    s.canvas = makeAdCard(kCanvasName, impl_->options.sortingOrder, false,
                          [this] { closeCard(); }, s.countdown)
                   .ref();
    impl_->showing = std::move(s);
    // A load asked for while this card is up is accepted, but the unit counts as ready only after
    // the card has closed.
    impl_->interstitialReadyAt = -1; // shown: the next one must be loaded again
    post([](AdsListener& l) { l.interstitialOpened(); });
    post([](AdsListener& l) { l.interstitialShowSucceeded(); });
}

void LocalAdsService::closeCard() {
    // Makes a second close harmless, whether it comes from the button or from pump.
    if (!impl_->showing) return;
    // Copied because the reset below destroys the stored one, while its unit, placement and canvas
    // are still needed.
    const Impl::Showing s = *impl_->showing;
    // The same limit as in pump, so a card that closes itself counts as watched. With 5 seconds to
    // show, closing after 4.9 gives no reward.
    const bool watched =
        Time::unscaledTime() - s.shownAt >= double(impl_->options.showSeconds);
    impl_->showing.reset();
    // Destroying from inside the close button's own click is safe: destroys are deferred.
    if (GameObject* canvas = s.canvas.get()) GameObject::destroy(*canvas);
    if (s.unit == AdUnit::RewardedVideo) {
        // The rewarded unit reloads by itself from the moment of closing; an interstitial waits
        // for loadInterstitial.
        impl_->rewardedReadyAt = Time::unscaledTime() + impl_->options.reloadSeconds;
        if (watched) {
            post([](AdsListener& l) { l.rewardedEnded(); });
            const std::string placement = s.placement;
            post([placement](AdsListener& l) { l.rewardedRewarded(placement); });
        }
        post([](AdsListener& l) { l.rewardedClosed(); });
    } else {
        post([](AdsListener& l) { l.interstitialClosed(); });
    }
}

void LocalAdsService::pump() {
    // The card is advanced before availability is compared, and delivery comes last, so what these
    // steps post can reach the listener in this same call.
    if (impl_->showing) {
        const Impl::Showing& s = *impl_->showing;
        const double left = double(impl_->options.showSeconds) - (Time::unscaledTime() - s.shownAt);
        if (left <= 0) {
            closeCard(); // watched to the end: the card closes itself
        } else if (Text* text = s.countdown.get()) {
            // Rounded up, so 4.2 seconds left reads 5 and the last second reads 1. Zero is not
            // displayed, because the card closes first.
            const int seconds = int(std::ceil(left));
            text->text = (s.unit == AdUnit::RewardedVideo ? "Reward in " : "Ad ends in ") +
                         std::to_string(seconds);
        }
    }
    const bool rewardedNow = isRewardedVideoAvailable();
    if (rewardedNow != impl_->rewardedReported) {
        impl_->rewardedReported = rewardedNow;
        post([rewardedNow](AdsListener& l) { l.rewardedAvailabilityChanged(rewardedNow); });
    }
    const bool interstitialNow = isInterstitialReady();
    // Only the change to ready is reported; losing readiness is silent.
    if (interstitialNow && !impl_->interstitialReported)
        post([](AdsListener& l) { l.interstitialReady(); });
    // Follows the state down as well, so the next load is reported again.
    impl_->interstitialReported = interstitialNow;
    AdsService::pump();
}

} // namespace swish
