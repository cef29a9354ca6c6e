#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "platform/ui/color.hpp"

#include <array>
#include <string>
#include <vector>

namespace swish {

class Button;
class GameObject;
class Text;
class UnavailableLook;

// The ball collection screen: one card per ball of the ball table, buying for coins, the video
// unlocks, choosing the ball to play with. Made when opened (from the room panel's BALLS or the
// menu's ball preview) and destroyed when closed, by its BACK or the back key.
class BallsManager : public Component, public SceneInstance<BallsManager> {
public:
    static constexpr std::array<Color, 3> colors = {Color::fromBytes(250, 255, 175),
                                                    Color::fromBytes(110, 253, 255),
                                                    Color::fromBytes(255, 70, 253)};
    static constexpr std::array<const char*, 3> rarityLabels = {"COMMON", "RARE", "EPIC"};
    static constexpr float kSlideSeconds = 0.3f;
    static Color rarityColor(int rarity);
    static const char* rarityLabel(int rarity);
    // "WATCH 3 VIDEOS", "WATCH 1 VIDEO".
    static std::string watchLabel(int videosLeft);

    void awake() override;
    void start() override;
    void backKey(); // the open buy dialog first, else the page
    void fixedUpdate() override;

    // Redraws every card and the coins.
    void UpdateContent();
    // A card's press: chooses an owned ball, offers the purchase of an affordable one, and
    // sends the player to the coin packs for one that is not.
    void ChangeItem(int id);
    // The purchase dialog's BUY.
    void BuyItem(int id);
    // Shows an unlock video for a video ball; the reward counts even if the screen has closed.
    void ShowVideo(int id);
    void Back();
    void closeBuyDialog();
    bool buyDialogOpen() const;
    int offeredBall() const { return offered_; }

private:
    struct CardView {
        int id = 0;
        Ref<GameObject> card, price, openForAd, progress, owned, selected;
        Ref<Text> priceText, adText, progressText;
        Ref<UnavailableLook> adLook;
    };
    void bindCards();
    void wireHeader();
    void drawCard(const CardView& view, int chosen) const;
    void openBuyDialog(int id);
    void leaveForCoins();
    void sayTooFewCoins(int id);
    void destroySelf();

    std::vector<CardView> cards_;
    Ref<GameObject> dialogsBg_, buyDialog_;
    Ref<Text> cashText_;
    int offered_ = -1;
    bool leaving_ = false;
};

} // namespace swish
