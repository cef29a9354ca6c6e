#include "economy_fixture.hpp"

#include "platform/app/ads_drive.hpp"
#include "platform/app/drive.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_builders.hpp"
#include "platform/ui/text.hpp"

namespace swish::test {
namespace {

using RewardedMode = ScriptedAdsService::RewardedMode;

struct AdsTest : EconomyTest {
    // Counts the runs of the callback that offerVideo sets. A test that shows several videos
    // either resets it or reads it as a running total.
    int rewards = 0;

    void SetUp() override {
        EconomyTest::SetUp();
        // Consent has to be stored before a handler is made, or the service would not be started;
        // the consent test puts it back to 0.
        PlayerPrefs::SetInt("PRIVACY_CONFIRMED", 1);
    }
    // Gives the handler three frames to come up. The check is an EXPECT because an ASSERT returns
    // without a value and cannot be used in a function that returns a reference.
    AdsHandler& startHandler() {
        AdsHandler& handler = makeAdsHandler();
        frame();
        frame();
        frame();
        EXPECT_TRUE(AdsHandler::initialized());
        return handler;
    }
    // Only sets the callback and shows nothing. Call it before each show, since the close of a
    // video clears the callback.
    void offerVideo() {
        AdsHandler::giveReward = [this] { ++rewards; };
    }
};

TEST_F(AdsTest, TheRewardRunsOnlyWhenTheServiceReportsIt) {
    const struct {
        RewardedMode mode;
        int rewards;
    } cases[] = {{RewardedMode::Reward, 1}, {RewardedMode::Close, 0}, {RewardedMode::Fail, 0}};
    startHandler();
    for (const auto& c : cases) {
        rewards = 0;
        ads->setRewardedMode(c.mode);
        // Set by hand because after a show the handler asks for a new video only about 1 s later,
        // while each case lasts 0.4 s.
        AdsHandler::rewardedLoaded = true;
        offerVideo();
        AdsHandler::ShowRewarded("x2dollars_win_rewarded");
        // No frame has run yet, so the pause and the mute must happen inside ShowRewarded itself.
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_TRUE(AudioManager::muted());
        realFrames(0.4);
        EXPECT_EQ(rewards, c.rewards) << ScriptedAdsService::name(c.mode);
        EXPECT_EQ(Time::timeScale(), 1.0f) << ScriptedAdsService::name(c.mode);
        EXPECT_FALSE(AudioManager::muted());
        EXPECT_FALSE(AdsHandler::giveReward) << "cleared by the close";
    }
    ASSERT_EQ(ads->shows.size(), 3u);
    // The service gets its own placement name, not the one passed to ShowRewarded; that one goes
    // into the RewardedShow event.
    EXPECT_EQ(ads->shows[0].placement, "DefaultRewardedVideo");
}

TEST_F(AdsTest, AVideoClosedEarlyUnpausesAfterTheDelayInRealTime) {
    startHandler();
    ads->setRewardedMode(RewardedMode::Close);
    realFrames(0.05);
    ASSERT_TRUE(AdsHandler::IsVideoReady());
    offerVideo();
    AdsHandler::ShowRewarded("chest_speed_rewarded");
    // The delay is 0.15 s: at 0.12 s the game is still paused, and at 0.12 + 0.08 = 0.20 s it runs
    // again.
    realFrames(0.12);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "still paused before 0.15 s";
    EXPECT_TRUE(AdsHandler::pausedByAds());
    realFrames(0.08);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    realFrames(2.0);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsTest, RewardedShowIsReportedWithItsPlacement) {
    startHandler();
    ASSERT_TRUE(AdsHandler::IsVideoReady());
    offerVideo();
    AdsHandler::ShowRewarded("money_rewarded");
    auto shown = social("RewardedShow");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(textParam(*shown[0], "Placement"), "money_rewarded");
    // Keeps the two attribution events in the order they were sent, each as name:type. An event
    // without parameters gets nothing after the colon.
    std::vector<std::string> attribution;
    for (const auto& e : seen)
        if (e.service == "attribution" && (e.name == "af_ad_view" || e.name == "ad_watched"))
            attribution.push_back(e.name + ":" +
                                  (e.params.empty() ? "" : textParam(e, "af_adrev_ad_type")));
    EXPECT_EQ(attribution,
              (std::vector<std::string>{"af_ad_view:REWARDED_VIDEO", "ad_watched:"}));
}

TEST_F(AdsTest, WithoutAVideoNothingChanges) {
    // Set before the handler starts, so that its first question about a video is already answered
    // with no.
    ads->rewardedMode = RewardedMode::Unavailable;
    startHandler();
    realFrames(1.5); // long enough to ask the service again
    EXPECT_FALSE(AdsHandler::IsVideoReady());
    offerVideo();
    AdsHandler::ShowRewarded("ball_rewarded");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioManager::muted());
    EXPECT_TRUE(ads->shows.empty());
    EXPECT_TRUE(social("RewardedShow").empty());
    EXPECT_TRUE(AdsHandler::giveReward) << "kept as the caller set it";
}

TEST_F(AdsTest, ASecondVideoWaitsUntilTheServiceIsAskedAgain) {
    startHandler();
    ASSERT_TRUE(AdsHandler::IsVideoReady());
    offerVideo();
    AdsHandler::ShowRewarded("chest_reward_rewarded");
    EXPECT_FALSE(AdsHandler::IsVideoReady());
    realFrames(0.5);
    EXPECT_FALSE(AdsHandler::IsVideoReady()) << "a false answer is asked again only after 1 s";
    // 0.5 + 0.7 = 1.2 s after the show, which is past the 1 s wait.
    realFrames(0.7);
    EXPECT_TRUE(AdsHandler::IsVideoReady());
    EXPECT_EQ(rewards, 1);
}

// Reports the close first and the reward only when told, as some services order them.
class CloseFirstService : public ScriptedAdsService {
public:
    // Records the show itself, because the base version, which would also answer by its mode, is
    // not called.
    void showRewardedVideo(const std::string& placement) override {
        shows.push_back({AdUnit::RewardedVideo, placement});
        post([](AdsListener& l) { l.rewardedClosed(); });
    }
    void lateReward() {
        post([](AdsListener& l) { l.rewardedRewarded("DefaultRewardedVideo"); });
    }
};

TEST_F(AdsTest, ARewardReportedAfterTheCloseIsStillGrantedOnce) {
    auto service = std::make_shared<CloseFirstService>();
    // The fixture's `ads` still points to the earlier service, so this test works through
    // `service`.
    AdsServices::install(service);
    startHandler();
    ASSERT_TRUE(AdsHandler::IsVideoReady());
    offerVideo();
    AdsHandler::ShowRewarded("daily_bonus_boost_rewarded");
    realFrames(0.5);
    // The callback is already cleared here, so the late reward can be granted only if the handler
    // kept it elsewhere. The second report must then find nothing left to grant.
    EXPECT_FALSE(AdsHandler::giveReward);
    service->lateReward();
    service->lateReward();
    realFrames(0.5);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, ASecondHandlerLeavesTheFirstInPlace) {
    AdsHandler& first = startHandler();
    AdsListener* listening = ads->listener();
    GameObject& copy = GameObject::create("AdsHandler");
    copy.addComponent<AdsHandler>();
    // Taken before the frames run, because the copy is destroyed in them and the plain reference
    // must not be used afterwards; the Ref then tests false.
    Ref<GameObject> copyRef = copy.ref();
    frame();
    frame();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(AdsHandler::instance(), &first);
    EXPECT_EQ(ads->listener(), listening);
    offerVideo();
    AdsHandler::ShowRewarded("ball_rewarded");
    realFrames(0.4);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, WithoutConsentTheServiceIsNotStarted) {
    PlayerPrefs::SetInt("PRIVACY_CONFIRMED", 0);
    // Not startHandler, which expects the handler to be initialized.
    makeAdsHandler();
    realFrames(0.1);
    EXPECT_FALSE(ads->initialized());
    AdsHandler::init(); // what the consent dialog does once answered
    realFrames(0.1);
    EXPECT_TRUE(ads->initialized());
    EXPECT_EQ(ads->interstitialLoads, 1);
}

TEST_F(AdsTest, TheLevelInterstitialGoesThroughTheProfileLinks) {
    GameData& data = launch();
    installAds(true);
    // installAds replaced the service, so `ads` is fetched again; the cast gives null if the
    // installed one is not scripted.
    ads = std::dynamic_pointer_cast<ScriptedAdsService>(AdsServices::shared());
    ASSERT_TRUE(ads);
    startHandler();
    ASSERT_TRUE(profileLinks().adsControllerExists());
    int watched = 0;
    AdsHandler::OnInterstitialWatched.addListener([&watched] { ++watched; });
    PlayerPrefs::SetInt("USER_GROUP_INTERSTITIAL", 2);
    // Drops the events of the launch, so that the counts below cover this one show.
    seen.clear();

    data.ShowInterstitial(false);
    ASSERT_EQ(ads->shows.size(), 1u);
    EXPECT_EQ(ads->shows[0].unit, AdUnit::Interstitial);
    EXPECT_EQ(ads->shows[0].placement, "DefaultInterstitial");
    EXPECT_EQ(interstitialReports, (std::vector<std::string>{"Level"}));
    EXPECT_EQ(social("interstitial_shown").size(), 1u);
    bool viewReported = false;
    for (const auto& e : seen)
        viewReported |=
            e.name == "af_ad_view" && textParam(e, "af_adrev_ad_type") == "INTERSTITIAL";
    EXPECT_TRUE(viewReported);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    realFrames(0.3);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(ads->interstitialLoads, 2) << "the next one is loaded after the close";

    // With no interstitial to show, the call must neither add a show nor pause the game.
    ads->interstitialMode = ScriptedAdsService::InterstitialMode::Unavailable;
    data.ShowInterstitial(false);
    EXPECT_EQ(ads->shows.size(), 1u);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdsTest, TheDesktopCardRewardsOnlyWhenWatchedToTheEnd) {
    auto local = std::make_shared<LocalAdsService>(
        LocalAdsService::Options{.showSeconds = 1.0f, .reloadSeconds = 0.5f});
    AdsServices::install(local);
    startHandler();
    // Longer than the 0.5 s reload, so the first video is ready.
    realFrames(0.7);
    ASSERT_TRUE(AdsHandler::IsVideoReady());

    offerVideo();
    AdsHandler::ShowRewarded("money_rewarded");
    realFrames(0.3);
    GameObject* card = GameObject::find(LocalAdsService::kCanvasName);
    ASSERT_NE(card, nullptr);
    Text* countdown = card->findDescendant("Countdown")->getComponent<Text>();
    // 0.3 s of the 1 s have passed, and the remaining 0.7 s reads as 1.
    EXPECT_EQ(countdown->text, "Reward in 1");
    card->findDescendant("CloseBtn")->getComponent<Button>()->press();
    realFrames(0.3);
    EXPECT_EQ(GameObject::find(LocalAdsService::kCanvasName), nullptr);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    realFrames(0.6); // reloads, and the availability report reaches the handler
    ASSERT_TRUE(AdsHandler::IsVideoReady());
    offerVideo();
    AdsHandler::ShowRewarded("money_rewarded");
    // Outlasts the 1 s show, so the card closes by itself and the reward is granted.
    realFrames(1.5);
    EXPECT_EQ(GameObject::find(LocalAdsService::kCanvasName), nullptr) << "closes at the end";
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The back key is the card's X: it closes the ad, and never reaches the screen beneath it.
TEST_F(AdsTest, TheBackKeyClosesTheDesktopCardAndNotTheScreenBelow) {
    auto local = std::make_shared<LocalAdsService>(
        LocalAdsService::Options{.showSeconds = 1.0f, .reloadSeconds = 0.5f});
    AdsServices::install(local);
    startHandler();
    int screenBacks = 0;
    backRuns(ui::makeCanvas("Screen"), [&] { ++screenBacks; });
    realFrames(0.7);
    offerVideo();
    AdsHandler::ShowRewarded("money_rewarded");
    realFrames(0.3);
    ASSERT_NE(GameObject::find(LocalAdsService::kCanvasName), nullptr);
    EXPECT_TRUE(BackKey::dispatch());
    realFrames(0.3);
    EXPECT_EQ(GameObject::find(LocalAdsService::kCanvasName), nullptr);
    EXPECT_EQ(screenBacks, 0);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsTest, TheDriveCommandSetsTheNextAnswers) {
    DriveProtocol drive([](int) {});
    registerAdsDriveCommands(drive);
    auto reply = nlohmann::json::parse(
        drive.handleLine(R"({"cmd":"ads","rewarded":"close","interstitial":"unavailable"})"));
    EXPECT_TRUE(reply["ok"].get<bool>());
    EXPECT_EQ(ads->rewardedMode, RewardedMode::Close);
    EXPECT_EQ(ads->interstitialMode, ScriptedAdsService::InterstitialMode::Unavailable);
    EXPECT_EQ(reply["rewarded"], "close");

    // One value is valid and the other is not. The valid "fail" must not be applied either, so the
    // mode stays at "close" from the first request.
    reply = nlohmann::json::parse(
        drive.handleLine(R"({"cmd":"ads","rewarded":"fail","interstitial":"sometimes"})"));
    EXPECT_FALSE(reply["ok"].get<bool>());
    EXPECT_EQ(ads->rewardedMode, RewardedMode::Close) << "a bad request changes nothing";

    // The desktop service has no scripted answers to set, so even a well-formed request is
    // refused.
    AdsServices::install(std::make_shared<LocalAdsService>());
    reply = nlohmann::json::parse(drive.handleLine(R"({"cmd":"ads","rewarded":"reward"})"));
    EXPECT_FALSE(reply["ok"].get<bool>());
}

} // namespace
} // namespace swish::test
