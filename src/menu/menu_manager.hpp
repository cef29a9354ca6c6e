#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"

#include <string>
#include <vector>

namespace swish {

class GameObject;
class Image;
class Slider;
class Text;

// The menu hub: the balances and trophies bar, the game mode starts, the shop at a section,
// the ball switcher, the welcome gift, the reward availability checks and the checks made on
// entering the menu.
class MenuManager : public Component, public SceneInstance<MenuManager> {
public:
    // "gameover" when the result screen sent the player to the shop's chests.
    static inline std::string fromScene;
    // The read-only store was told of on a menu; once a process.
    static inline bool toldProgressNotSaved = false;
    // A match left at the end of the last run was looked for at this run's first menu.
    static inline bool lookedForLeftMatch = false;

    Ref<GameObject> MainCanvas;
    Ref<Text> CashText, CoinsText, TrophyText;
    Ref<GameObject> TopPanel, BottomPanel, MainMenu, ChangeBallPanel, ShopPanel, ShopTab;
    Ref<GameObject> RoomSelector, MenuCohort;
    Ref<GameObject> CareerButton, OneToOneButton, LeaderBoardButton, ShopButton;
    Ref<GameObject> FreeCashButton, AdCashButton, DailyCashButton, ProfileButton;
    Ref<GameObject> FBConnect, FBNoAvatar, FBAvatar;
    Ref<GameObject> ShopButtonIndicator, AviableBallsIndicator, GetPremiumButton, LockedChest;
    Ref<GameObject> DialogBG, CollectDialog, DailyCashDialog, ProfileDialog, FBInfoDialog;
    Ref<GameObject> ItemsPanel; // the items page, hidden when the shop opens
    Ref<Image> GuiBall;         // the ball preview
    Ref<::swish::Slider> Slider; // the menu gauge
    Ref<GameObject> Fill;

    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;

    void StartOneToOne();
    void StartCareer();
    // The rooms from any page of the menu: the main page, then its room selector.
    void OpenRooms();
    void StartPractice();
    void ShowShop(const std::string& focusTitle);
    void OpenShop(const std::string& title);
    void ShowProfile();
    void ChangeBall(bool next);
    void Collect(int amount);
    void UpdateGui();
    void updateShopTabView();
    void CheckForAviableBalls();
    void SetActiveSubscribePanel(bool active);
    void LoginToFacebook();
    void SendTournamentsOpenEvent();

    // Seconds since the daily reward (99999999999 when its stamp is unreadable); available
    // from 12 hours on.
    static long long GetDailytimeDifference();
    static bool IsDailyRewardAvailable();
    // Whole minutes since the hourly reward (now cut to the minute); available from 60 on.
    static long long GetHourlytimeDifference();
    static bool IsHourlyRewardAvailable();

    // The ball after (or before) `current` in `owned`, wrapping round; a ball that is not owned
    // steps from the start of the list; an empty list keeps `current`.
    static int stepBall(const std::vector<int>& owned, int current, bool next);
    // The "NewGift" badge beside the shop button (two levels up from it).
    GameObject* newGiftBadge() const;
    // Balances as the bars show them.
    static std::string formatBalance(int amount);

private:
    void enterMenu();
    void tellOnceIfProgressCannotBeSaved();
    void tellOfALeftMatch();
    void afterSlideIn();
    void wireButtons();
    void refreshProfileArea();
    void showBallPreview();
    void openDialog(GameObject* dialog, float duration);
    void closeDialog(GameObject* dialog);
    bool entered_ = false;
};

} // namespace swish
