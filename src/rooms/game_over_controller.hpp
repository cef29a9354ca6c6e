#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "settlement/settlement.hpp"

namespace swish {

class GameObject;
class Image;
class Text;

// The result screen after every match: has the match settled once (settleMatch) and shows what
// that returned, animates the two players' cards and the prize, and offers the video bonuses
// and, after a loss, a better ball. Both exits lead to the menu.
class GameOverController : public Component, public SceneInstance<GameOverController> {
public:

    // Scene elements.
    Ref<Image> BlackEffect;
    Ref<Image> TitleImage;
    Ref<Image> UserPhoto, RivalPhoto;
    Ref<Text> PlayerName, RivalName, PlayerScore, RivalScore, WinnerText;
    Ref<Text> Awards; // child "MoneyParticle", sibling "Text"
    Ref<GameObject> prizePanel;
    Ref<Text> TrophyLast, TrophyAdd, TrophyRival;
    Ref<Image> giftImage; // first child: the slots-full overlay
    Ref<Text> bagTitleText;
    Ref<Text> bagCaption; // where the chest went, or what would have earned it
    Ref<GameObject> giftFullButton, FreeCashButton, x2DollarButton;
    Ref<GameObject> ballInfo, ballInfo2; // children "BallText", "BallImage"
    Ref<GameObject> ballRecommended;     // child "BallImage"

    // The settlement's results, for the screen and for anyone who asks.
    Settlement settlement;
    bool win = false;
    bool slotFree = false;
    int prize = 0;
    int paid = 0; // what this screen has paid so far: the prize and any video bonus
    int chestIndex = -1;
    TrophyChange trophyChange;
    bool x2Offered = false;
    // Each video bonus is paid once per result screen, however many videos report a reward.
    bool x2Granted = false;
    bool freeCashGranted = false;

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    // Buttons.
    void GoToMenu();
    void PlayAgain();
    void GetFreeCashForVideo();
    void ballRecommendedClick();
    void x2Click();
    void ballRecommendedPressed(); // the card itself: to the shop's chests, match values kept

    // Rules.
    static int recommendedBallIndex(int room);
    // The rival's shown trophy count around the player's total (draws from Random).
    static int rivalTrophies(int trophiesAll);
    // Rooms whose wins offer the doubled prize for a video.
    static bool x2AvailableInRoom(int room) { return room >= 0 && room <= 4; }

private:
    void settle();
    void showPlayers();
    void showBallCards();
    void showChest();
    void showTrophies();
    void offerX2();
    void playEntrance();
    void revealPrize();
    void showPaid();
    void labelFreeCash();
    static void pollVideoButton(GameObject* button, bool granted);
    void toMenu(bool resetMatch);
};

} // namespace swish
