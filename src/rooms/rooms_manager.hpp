#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "profile/game_data.hpp"
#include "rooms/room_content.hpp"

#include <functional>
#include <string>
#include <vector>

namespace swish {

class GameObject;
class Button;
class Image;
class Slider;
class SnapCarousel;
class Text;

// One room card of the room selector: shows the room's league, prize, fee, trophies and lock,
// and starts the room (charging the fee) from its "Fees" button.
class RoomItemController : public Component {
public:
    int SceneID = 0;
    std::vector<RoomContentPackage> m_assets;
    bool m_isAssetsDownloadingInProgress = false;
    bool m_isStarting = false; // the fee is paid and the opponent search is on its way
    Ref<GameObject> bgUnlocked;
    Ref<GameObject> bgLocked;

    void awake() override;
    void start() override;
    void update() override;

    void RoomClick();
    void LoadLevel();
    void SetActiveFirelyState();
    void CloseLeagueForAd();
    // A press on the lock: what opens the room, in a message.
    void sayWhatUnlocks();
    // Those words for a room that opens at `trophyOpen` when the best total is `trophiesMax`.
    static std::string whatUnlocks(int trophyOpen, int trophiesMax);

    bool isOpen() const;
    bool isAdUnlockOffered() const;
    // The packages a room's court needs, in the order they are handed to the downloader.
    static std::vector<RoomContentPackage> packagesFor(int sceneId, const std::string& sceneName);

private:
    // The card's elements, bound once when it wakes; one that is missing is logged then.
    struct Elements {
        Ref<Text> league, cashPrize, fee, winTrophies, lossTrophies, trophyCount, trophiesToOpen;
        Ref<Image> icon, trophyBarBg;
        Ref<Slider> trophyBar;
        Ref<GameObject> fees, lock, adPanel, fiery, fieryNormal, fieryPressed;
    };
    Elements elements_;

    void bindElements();
    const GameData::Scenes* room() const;
    void showTexts();
    void showLock();
    void wireFireOffer();
    void wireAdUnlockOffer();
    void notEnoughCash();
    void startDownload();
    void refreshFireOffer();
    bool isCurrentPage() const;
    bool isPaidFor() const;  // this room, or another of the panel, is paid and on its way
    bool isStarting() const; // paid for, or its content still downloading
    void holdStartButtons();
    Routine loadOpponentsAfterTwoFrames();
};

// The room selector panel of the menu: twelve cards in a snapping carousel, the header and the
// panel's buttons.
class RoomsManager : public Component, public SceneInstance<RoomsManager> {
public:
    static constexpr int kRoomCount = 12;
    static constexpr const char* offerKey = "OFFER2_SHOWN";

    // A room has been paid for and its match is on its way: no card starts another.
    bool roomStarting = false;

    Ref<Text> TrophyText1, PointsText1, CashText1;
    // The menu's own balance bar. This panel's header stands in for it, so the bar is put away
    // while the panel is up and comes back when it goes.
    Ref<GameObject> menuTopBar;
    Ref<GameObject> Back, FreeCash, Balls;
    Ref<GameObject> RoomSelector, MenuCohort;
    Ref<GameObject> Mask;
    Ref<GameObject> userPhoto;
    Ref<GameObject> subscribePanel;
    Ref<GameObject> offerDialog;
    Ref<GameObject> freeCashDialog;
    Ref<SnapCarousel> carousel; // its pages are the cards, page i = room i
    // The shop template, made under the canvas's safe area by OpenShop.
    std::function<GameObject&(GameObject& parent)> shopTemplate;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;

    void updateHeader();
    void CheckForLastOpenedLeague();
    GameObject* OpenShop(float focus);
    void ShowShop(float focus);
    void ShowShopButtonListener(const std::string& title);
    void ShowFreeCashPanel();
    void showOfferDialog();
    void SetActiveSubscribePanel(bool active);

    // The card of a room (page `sceneId` of the carousel), when made.
    RoomItemController* card(int sceneId) const;
};

} // namespace swish
