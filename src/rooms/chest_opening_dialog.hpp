#pragma once
// The chest opening, played over whatever screen is up: the chest opens, and each tap turns one
// card face up. The screen credits nothing itself: every card is `ChestOpenings::revealNext`,
// which credits it and moves the stored cursor in one commit, so the dialog can be closed by a
// killed game at any moment and shown again at the next start from the card it stopped at.
// After the last card the chest-reward cohort may be offered a bonus card for a video (credited
// only when the video's reward comes), then a summary of everything received and CONTINUE.
// The back key acts as a tap while cards remain, declines the bonus card, and closes the
// summary.
#include "chests/chest_opening.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

#include <optional>
#include <string>
#include <vector>

namespace swish {

class Button;
class GameObject;
class Image;
class Slider;
class Text;

class ChestOpeningDialog : public Component {
public:
    enum class Phase { Closed, ChestOpening, Flipping, CardShown, BonusOffer, Summary };

    static constexpr float kChestSeconds = 0.3f;  // closed, lid lifting, open; then card 0
    static constexpr float kRiseSeconds = 0.3f;   // the card back flies up out of the chest
    static constexpr float kTurnSeconds = 0.12f;  // each half of the turn
    static constexpr float kFlashSeconds = 0.3f;  // the rarity's flash fades on the face
    static constexpr float kFlipSeconds = kRiseSeconds + 2 * kTurnSeconds + kFlashSeconds;

    Ref<Text> titleText, counterText, itemNameText, amountText, progressText, levelText;
    Ref<Text> bonusText, noVideoText, counterWordsText;
    Ref<GameObject> divisionBonusGO, counterGO, cardGO, cardBackGO, cardFaceGO, progressGO;
    Ref<GameObject> tapHintGO, bonusOfferGO, summaryGO, summaryRewardsGO;
    Ref<Image> chestImage, raysImage, cardIcon, cardFrame, cardFlash;
    Ref<Slider> progressBar;
    Ref<Button> adButton;
    float cardRestY = 0; // where the card stands once up

    // Shows the stored opening from its next card; false (nothing shown) when none is stored.
    bool open();
    // A tap anywhere: the chest or the card's turn at its end, else the next card.
    void tap();
    // The bonus card: the video, or no thanks; then the summary.
    void watchBonusVideo();
    void declineBonus();
    void close();

    Phase phase() const { return phase_; }
    // The rewards of this opening revealed so far, summed by item, in order of first appearance.
    struct Received {
        std::string id;
        int amount = 0;
    };
    const std::vector<Received>& received() const { return received_; }
    int cardsLeft() const;

    void update() override;
    // The back key: as the button the current step shows (a tap, NO THANKS, CONTINUE).
    void backKey();

private:
    void revealNextCard();
    void afterLastCard();
    void showBonusOffer(const StoredReward& reward);
    void bonusGranted();
    void showSummary();
    void showCard(const std::string& id, int shownAmount);
    void showProgress(const std::string& id);
    void addReceived(const std::string& id, int amount);
    void applyChest();
    void applyCard();
    void updateCounter();
    void showDivisionBonus();

    Phase phase_ = Phase::Closed;
    ChestOpening opening_;
    std::vector<Received> received_;
    std::optional<StoredReward> bonusReward_;
    bool bonusTaken_ = false;
    // The offer's video was asked for and no video has been ready since: the gateway holds none
    // while its video is on screen, which is not "no video" to the player watching it.
    bool videoAsked_ = false;
    float phaseTime_ = 0;
};

// The picture of a reward: its item's icon, or for coins and gems the balance's own sprite.
std::string rewardIcon(const std::string& id);

// Finds the dialog of the active scene or builds it (its own canvas over every screen), and
// shows the stored opening; nullptr when none is stored.
ChestOpeningDialog* showChestOpening();
// The menu's way in (`menuLinks().showChestOpening`).
void provideChestOpening();

} // namespace swish
