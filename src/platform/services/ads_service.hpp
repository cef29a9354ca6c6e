#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace swish {

// What an ads service reports. Every report reaches the listener on the main thread, from
// AdsService::pump (called once per frame by the game's gateway), never from inside a show call.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void rewardedOpened() {}
    virtual void rewardedClosed() {}
    virtual void rewardedAvailabilityChanged(bool /*available*/) {}
    virtual void rewardedStarted() {}
    virtual void rewardedEnded() {}
    virtual void rewardedRewarded(const std::string& /*placement*/) {}
    virtual void rewardedShowFailed(const std::string& /*reason*/) {}
    virtual void interstitialReady() {}
    virtual void interstitialLoadFailed(const std::string& /*reason*/) {}
    virtual void interstitialShowSucceeded() {}
    virtual void interstitialShowFailed(const std::string& /*reason*/) {}
    virtual void interstitialClicked() {}
    virtual void interstitialOpened() {}
    virtual void interstitialClosed() {}
};

enum class AdUnit { RewardedVideo, Interstitial };

// The game's view of an ad service: availability, show under a placement name, and reports.
class AdsService {
public:
    virtual ~AdsService() = default;

    // The listener must outlive the service or be cleared with setListener(nullptr).
    void setListener(AdsListener* listener) { listener_ = listener; }
    AdsListener* listener() const { return listener_; }

    virtual void setConsent(bool consent) { consent_ = consent; }
    bool consent() const { return consent_; }
    virtual void validateIntegration() {}
    virtual void init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    bool initialized() const { return initialized_; }

    virtual bool isRewardedVideoAvailable() = 0;
    virtual bool isInterstitialReady() = 0;
    virtual void loadInterstitial() = 0;
    virtual void showRewardedVideo(const std::string& placement) = 0;
    virtual void showInterstitial(const std::string& placement) = 0;
    virtual void onApplicationPause(bool /*paused*/) {}

    // Delivers the reports queued since the last call, oldest first; providers that run over
    // time (a card on screen) also advance here.
    virtual void pump();

protected:
    // Queues a report for the next pump.
    void post(std::function<void(AdsListener&)> report);
    bool initialized_ = false;

private:
    AdsListener* listener_ = nullptr;
    std::deque<std::function<void(AdsListener&)>> queue_;
    bool consent_ = false;
};

// The installed ads service. A scripted one until the app installs another, so callers never
// reach a null service.
class AdsServices {
public:
    static void install(std::shared_ptr<AdsService> service);
    static AdsService& get();
    static std::shared_ptr<AdsService> shared();
    static void reset(); // back to a fresh scripted service
};

// ---- Scripted provider: answers as it is told (tests, the drive protocol) ----

class ScriptedAdsService : public AdsService {
public:
    enum class RewardedMode { Reward, Close, Fail, Unavailable };
    enum class InterstitialMode { Show, Unavailable };

    // How the next requests answer; stays until changed.
    RewardedMode rewardedMode = RewardedMode::Reward;
    InterstitialMode interstitialMode = InterstitialMode::Show;

    struct ShowCall {
        AdUnit unit;
        std::string placement;
    };
    std::vector<ShowCall> shows; // every show asked for, in order
    int interstitialLoads = 0;
    std::vector<bool> pauses; // onApplicationPause calls

    void init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    bool isRewardedVideoAvailable() override;
    bool isInterstitialReady() override;
    void loadInterstitial() override { ++interstitialLoads; }
    // Reward: opened, started, ended, rewarded, closed. Close: opened, closed.
    // Fail or Unavailable: show failed.
    void showRewardedVideo(const std::string& placement) override;
    // Show: opened, show succeeded, closed. Unavailable: show failed.
    void showInterstitial(const std::string& placement) override;
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }

    // Also reports the availability change to the listener (as a service does when a video
    // loads or runs out).
    void setRewardedMode(RewardedMode mode);

    static const char* name(RewardedMode mode);
    static const char* name(InterstitialMode mode);
    // False when the text names no mode.
    static bool parse(const std::string& text, RewardedMode& out);
    static bool parse(const std::string& text, InterstitialMode& out);
};

// ---- Desktop provider: a full-screen card on top of everything ----

// Shows a card with a countdown and a close button for `showSeconds` of real time. A rewarded
// video rewards only when its countdown reaches the end; closing earlier grants nothing. After
// each show the unit reloads for `reloadSeconds` of real time before it is available again.
class LocalAdsService : public AdsService {
public:
    struct Options {
        float showSeconds = 5.0f;
        float reloadSeconds = 2.0f;
        int sortingOrder = 1000; // above every game canvas
    };
    LocalAdsService();
    explicit LocalAdsService(Options options);
    ~LocalAdsService() override;

    void init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    bool isRewardedVideoAvailable() override;
    bool isInterstitialReady() override;
    void loadInterstitial() override;
    void showRewardedVideo(const std::string& placement) override;
    void showInterstitial(const std::string& placement) override;
    void pump() override;

    bool showing() const;
    // What the close button does (also for tests and the drive protocol's clicks).
    void closeCard();

    static constexpr const char* kCanvasName = "AdCard";

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace swish
