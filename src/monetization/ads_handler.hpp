#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "platform/services/ads_service.hpp"
#include "platform/ui/ui_event.hpp"

#include <functional>
#include <memory>
#include <string>

namespace swish {

// The game's one gateway to the ads service. It decides nothing about when ads are offered:
// screens set giveReward and call ShowRewarded; the profile's level rule calls
// ShowInterstitial. While an ad is on screen the game is paused (time scale 0, sound muted).
class AdsHandler : public Component, public SceneInstance<AdsHandler> {
public:
    static constexpr const char* kRewardedUnitPlacement = "DefaultRewardedVideo";
    static constexpr const char* kInterstitialUnitPlacement = "DefaultInterstitial";
    static constexpr float kRewardDelay = 0.1f;       // real seconds after the reward report
    static constexpr float kRewardedCloseDelay = 0.15f;
    static constexpr float kInterstitialCloseDelay = 0.1f;
    static constexpr float kAskAgainAfter = 1.0f;     // seconds of physics steps

    // Run once when the current rewarded video is earned; set right before ShowRewarded.
    static inline std::function<void()> giveReward;
    static inline bool rewardedLoaded = false;
    static inline float rewardedAskLoadedTimer = 0;
    static inline UIEvent<> OnInterstitialWatched;
    static inline std::string appKey = "5eb1c0de"; // build setting, never shown

    AdsHandler();
    ~AdsHandler() override;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override; // delivers the service's reports
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    // Starts the service set-up on the live handler (once per process).
    static void init();
    static bool initialized();

    static bool IsVideoReady();
    static bool IsInterstitialReady();
    // Nothing at all happens when no video is ready (giveReward stays as set).
    static void ShowRewarded(const std::string& placementName);
    static void ShowInterstitial(const std::string& placementName);

    // The consent the handler starts the service with: "PRIVACY_CONFIRMED" and
    // "IDFA_CONFIRMED" in the preference store.
    static bool consentConfirmed();
    static bool idfaConfirmed();

    // The ads are pausing the game now.
    static bool pausedByAds();
    // Back to the state of a new process (tests).
    static void resetProcessState();

private:
    class Listener;
    Routine initRoutine();
    Routine rewardAfterDelay();
    Routine rewardedCloseAfterDelay(bool failed);
    Routine interstitialCloseAfterDelay();
    void onRewarded();
    void onRewardedClosed(bool failed);
    void onInterstitialClosed();
    static void pauseGame();
    static void unpauseGame();

    std::unique_ptr<Listener> listener_;
    bool duplicate_ = false;
};

// Installs the ads provider (scripted for tests and the drive protocol, else the desktop card)
// and points the profile's ads hooks at the handler.
void installAds(bool scripted);

// The live handler, made on its own object kept across scene loads; an existing one is kept.
AdsHandler& makeAdsHandler();

} // namespace swish
