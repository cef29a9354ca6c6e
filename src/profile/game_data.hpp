#pragma once
#include "platform/core/component.hpp"
#include "platform/core/date_time.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "records/fake_player.hpp"
#include "records/gift_data.hpp"
#include "records/room_record.hpp"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swish {

class GameObject;

// Makes an object from a template (a "prefab") under `parent`, or at the root of the active
// scene when `parent` is null, and returns it.
using PrefabFn = std::function<GameObject&(GameObject* parent)>;

// The one long-lived holder of the shared state: the player profile and its stored form, the
// room and legacy ball tables, the values of the match being played, the settings and a few
// start-up duties. Lives in the preloader scene and survives every scene load; a newer holder
// replaces an older one and reloads the profile.
class GameData : public Component, public SceneInstance<GameData> {
public:
    using Difficulty = swish::Difficulty;
    enum class GameModes { Offline = 0, Race = 1, Career = 2 };

    // The player profile. Field order is the key order of the stored text.
    struct UserDataModel {
        std::string UserName = "Guest (You)";
        std::string UserFBID = "0";
        std::string UserEmail;
        int UserBall = 0;
        std::string OpenBalls = "0";
        std::string HourlyRewarded = "01-01-2017 12:00";
        std::string DailyRewarded = "01-01-2017 12:00";
        int Cash = 350;
        int TrophiesMax = 0;
        int Coins = 40;
        int Points = 5;
        int Winings = 0;
        int Played = 0;
        int RaceRecord = 0;
        int Rank = 0;
        int Tutorial = 0;
        std::string freeGiftTimeStart; // 230 minutes before creation
        std::string goalGiftTimeStart; // 100 days before creation
        std::string giftTimeStart;
        int OpenedGifts = 0;
        int giftGoals = 0;
        std::vector<GiftData> gifts;
        std::vector<int> cards;
        std::vector<int> Trophies;
        std::map<std::string, std::string> AssetsHash; // run-time only, never stored
        std::string RewardBallTimeStart;
        std::vector<int> RewardedWatches = std::vector<int>(11, 0);
        int DailyWatchesCounter = 0;

        UserDataModel(); // stamps the two chest timers from the platform clock

        // Sum of Trophies, held at the largest count a field can take rather than wrapping.
        int TrophiesAll() const;

        // Balances and counts (cash, gems, trophies, matches, cards ...) live in 0 to INT_MAX.
        // Every change of one goes through changeCount, which stops at those ends instead of
        // wrapping; `added` is the same rule for a value that is only shown or compared.
        static int added(int count, long long delta);
        static void changeCount(int& count, long long delta) { count = added(count, delta); }
        // Brings every balance and count of a stored (maybe damaged or hand-edited) profile back
        // into its range, the best trophy total up to at least the current one. Names each
        // field it had to repair, with the value it found.
        std::vector<std::string> clampToRanges();

        template <class V> void fields(V& v) {
            v("UserName", UserName);
            v("UserFBID", UserFBID);
            v("UserEmail", UserEmail);
            v("UserBall", UserBall);
            v("OpenBalls", OpenBalls);
            v("HourlyRewarded", HourlyRewarded);
            v("DailyRewarded", DailyRewarded);
            v("Cash", Cash);
            v("TrophiesMax", TrophiesMax);
            v("Coins", Coins);
            v("Points", Points);
            v("Winings", Winings);
            v("Played", Played);
            v("RaceRecord", RaceRecord);
            v("Rank", Rank);
            v("Tutorial", Tutorial);
            v("freeGiftTimeStart", freeGiftTimeStart);
            v("goalGiftTimeStart", goalGiftTimeStart);
            v("giftTimeStart", giftTimeStart);
            v("OpenedGifts", OpenedGifts);
            v("giftGoals", giftGoals);
            v("gifts", gifts);
            v("cards", cards);
            v("Trophies", Trophies);
            v("RewardBallTimeStart", RewardBallTimeStart);
            v("RewardedWatches", RewardedWatches);
            v("DailyWatchesCounter", DailyWatchesCounter);
        }
    };

    // The room and legacy ball rows are plain records of the content; these are their names
    // inside the profile holder.
    using Scenes = RoomRecord;
    using Ball = BallRecord;

    // What the app carries itself when environments are not downloaded.
    struct LocalAssets {
        Ref<GameObject> basketballPlayer;
        std::vector<Ref<GameObject>> leagueTemplates;
        std::vector<std::string> fakeAvatars; // sprite names
        std::vector<std::string> fakeAvatarsNew;
        std::vector<std::string> fakeAvatarsNewWomens;
    };

    // The text read when no profile is stored yet.
    static const std::string DefaultUserDataText;
    static constexpr const char* UserDataKey = "userDataLocal";

    static std::string OutsideCommand; // "NOINTERNET" or "FBCONNECT"; empty = none

    UserDataModel UserData;
    std::vector<Ball> Balls;
    std::vector<Scenes> ScenesList;
    LocalAssets streamingAssets;

    bool useLootboxController = true;
    bool useStreamingAssets = true;
    std::string serverURL;
    std::map<std::string, std::string> Header;
    bool isNeedShowRoomSelector = false;
    bool isNeedShowShop = false;
    bool IsFirstStart = false;
    bool IsFirstStartCopy = false;
    bool IsInitStart = true;
    bool ShowRatePanel = false;
    std::string RateWindowCohort; // "FirstCohort", "SecondCohort" or empty
    Ref<GameObject> designCohort1;
    Ref<GameObject> DLCManager;
    std::map<std::string, std::string> dictSprites; // sprite name -> loaded sprite name
    Ref<GameObject> BasketballPlayerTemplate;
    std::array<Ref<GameObject>, 12> LeagueEnvironmentTemplates{};
    std::vector<FakePlayer> listPlayerFake;
    PrefabFn fireEffect;
    PrefabFn fireExplosion;
    float Music = 1;
    float Sounds = 1;
    int SpecialEfects = 1;
    int Vibration = 1;
    int RewardedVideoBonus = 50;
    int lastOpenedLeague = 0;
    bool isFBConnected = false;
    bool FBFirstLogin = false;
    int PlayerScore = 0;
    int RivalScore = 0;
    std::string RivalName = "Guest (Rival)";
    std::string RivalFBID = "0";
    std::string UserPhoto;  // sprite name
    std::string RivalPhoto; // sprite name
    bool UpdateGui = true;
    bool isOnline = true;
    PrefabFn InternetDialog; // the connection dialog's template
    Ref<GameObject> NetDialog; // the open copy
    int SelectedScene = 0;
    GameModes GameMode = GameModes::Offline;
    bool isFieryBonusActive = false;
    bool isCanShowBallsReward = true;
    std::string RewardStr;
    Ref<GameObject> RewardObject;

    GameData();

    // Lifecycle.
    void awake() override;      // creation steps
    void start() override;      // start-up steps
    void fixedUpdate() override; // looks at OutsideCommand
    void onApplicationPause(bool paused) override;

    // Profile.
    void SaveUserData();
    void GetUserData();
    void SaveSettings();
    void resetGameTempVars();
    int getLeague() const;
    int TrophiesAll() const { return UserData.TrophiesAll(); }

    // Level interstitial, asked of the ads gateway when the player's cohort allows it.
    void ShowInterstitial(bool isForFreeCash);

    // Connection dialog and its two answers.
    void ShowConnectionDialog();
    void PlayOffline();
    void RestartScene();

    // Routing after the logo, through the profile links.
    void continuePlay();

    // Environments, player figure and fake players from the app's own assets.
    void getStreamingAssets();

    bool IsInitPurchaser() const { return isInitPurchaser_; }
    bool IsLoadedServerData() const { return isLoadedServerData_; }
    void setIsInitPurchaser(bool on);
    void setIsLoadedServerData(bool on);

    // The background moment recorded while the background interstitial cohort is on.
    const std::optional<DateTime>& backgroundSince() const { return backgroundSince_; }

    // Stored form of the profile.
    static std::string toStoredText(const UserDataModel& data);
    // nullopt when the text is not a readable profile.
    static std::optional<UserDataModel> fromStoredText(const std::string& text);

private:
    void runStartUp();
    void chooseEnvironmentSource();
    void migrateLegacyBalls();
    void padLegacyCards();
    void padRoomTrophies();
    void moveLogo();
    void closeConnectionDialog(bool rerunStartUp);
    void checkStartUpLatches();
    UserDataModel readStoredProfile();
    Routine waitForSocialThenReportLaunch();
    Routine rerunEnvironmentAfterLatches();

    bool isInitPurchaser_ = false;
    bool isLoadedServerData_ = false;
    std::optional<DateTime> backgroundSince_;
};

} // namespace swish
