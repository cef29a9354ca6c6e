#include "rooms/chest_opening_dialog.hpp"

#include "chests/chest_bonus.hpp"
#include "chests/chest_links.hpp"
#include "chests/gift_rarity.hpp"
#include "chests/reward_roll.hpp"
#include "items/items_controller.hpp"
#include "menu/review_prompt.hpp"
#include "menu/item_ui.hpp"
#include "menu/menu_links.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "profile/game_data.hpp"
#include "records/cohort_rules.hpp"
#include "rooms/chest_opening_names.hpp"
#include "rooms/rooms_links.hpp"
#include "services/fb_manager.hpp"
#include "sound/audio_manager.hpp"

#include <algorithm>
#include <climits>

namespace swish {

GameObject& buildChestOpeningDialog(); // chest_opening_view.cpp
void fillSummary(GameObject& rewards, const std::vector<ChestOpeningDialog::Received>& received);

namespace {

constexpr float kRiseFrom = -420; // below the card's place, out of the chest
constexpr float kSmallScale = 0.4f;

void setShown(const Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->setActive(on);
}

void setText(const Ref<Text>& text, const std::string& words) {
    if (Text* t = text.get()) t->text = words;
}

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Overshoots a little before it settles, as a card thrown up out of a chest.
float outBack(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

// The chest's pictures: the free and goal chests have their own, the others their rarity's.
std::string chestPicture(const ChestOpening& opening, ChestLook look) {
    const char* state = look == ChestLook::Closed ? "Closed" : look == ChestLook::Opening ? "Opening" : "Open";
    if (opening.source == "free") return std::string("Chest_Free_") + state;
    if (opening.source == "goal") return std::string("Chest_Goal_") + state;
    return giftPictureName(opening.giftRarity, look);
}

std::string chestTitle(const ChestOpening& opening) {
    if (opening.source == "free") return "FREE BAG";
    if (opening.source == "goal") return "GOAL BAG";
    const std::string title = giftTitle(opening.giftRarity);
    return title.empty() ? giftTitle(0) : title;
}

int tutorialState() {
    const GameData* d = GameData::instance();
    return d ? d->UserData.Tutorial : kTutorialLesson;
}

} // namespace

std::string rewardIcon(const std::string& id) {
    if (id == "Coins") return "coin";
    if (id == "Gems") return "gem";
    const Item* item = ItemsController::items().find(id);
    return item ? item->record().icon : "";
}

int ChestOpeningDialog::cardsLeft() const {
    return std::max(int(opening_.rewards.size()) - opening_.revealed, 0);
}

bool ChestOpeningDialog::open() {
    const std::optional<ChestOpening> pending = ChestOpenings::pendingOpening();
    if (!pending) {
        Log::info("ChestOpeningDialog: no chest opening is stored");
        return false;
    }
    opening_ = *pending;
    received_.clear();
    bonusReward_.reset();
    bonusTaken_ = false;
    videoAsked_ = false;
    // What an earlier run already credited belongs to this chest's summary too.
    for (int i = 0; i < opening_.revealed; ++i) {
        const StoredReward& r = opening_.rewards[std::size_t(i)];
        addReceived(r.id, withDivisionBonus(r.amount, opening_.bonusPercent));
    }
    Log::info("showOpenGiftDialog giftData.rarity: {}", opening_.giftRarity);
    gameObject().setActive(true);
    setText(titleText, chestTitle(opening_));
    setShown(cardGO, false);
    setShown(progressGO, false);
    setShown(bonusOfferGO, false);
    setShown(summaryGO, false);
    setShown(tapHintGO, false);
    setShown(counterGO, true);
    if (Image* chest = chestImage.get()) chest->gameObject().setActive(true);
    setText(itemNameText, "");
    showDivisionBonus();
    updateCounter();
    phase_ = Phase::ChestOpening;
    phaseTime_ = 0;
    applyChest();
    if (AudioManager* audio = AudioManager::instance()) {
        AudioManager::playSound(audio->bagAvailable, 0.2f);
        AudioManager::playSound(audio->bagOpen, 0.25f);
    }
    return true;
}

void ChestOpeningDialog::showDivisionBonus() {
    const DivisionBonus bonus = chestLinks().divisionBonus();
    const int percent = opening_.bonusPercent;
    setShown(divisionBonusGO, percent > 0);
    if (percent > 0)
        setText(bonusText, std::to_string(percent) + "% " + bonus.title + (bonus.title.empty() ? "" : " ") + "BONUS");
}

void ChestOpeningDialog::updateCounter() {
    const int left = cardsLeft();
    setShown(counterGO, left > 0 && phase_ != Phase::Summary && phase_ != Phase::BonusOffer);
    setText(counterText, std::to_string(left));
    setText(counterWordsText,
            left == 1 ? chest_opening::oneCardLeftWords : chest_opening::cardsLeftWords);
}

void ChestOpeningDialog::tap() {
    switch (phase_) {
    case Phase::ChestOpening:
        phaseTime_ = kChestSeconds;
        applyChest();
        return revealNextCard();
    case Phase::Flipping:
        Log::info("anim card complete");
        phaseTime_ = kFlipSeconds;
        applyCard();
        phase_ = Phase::CardShown;
        setShown(tapHintGO, true);
        return;
    case Phase::CardShown:
        if (cardsLeft() > 0) return revealNextCard();
        return afterLastCard();
    case Phase::BonusOffer:
    case Phase::Summary:
    case Phase::Closed: return; // their buttons decide
    }
}

void ChestOpeningDialog::revealNextCard() {
    const std::optional<RevealedReward> shown = ChestOpenings::revealNext();
    if (!shown) return afterLastCard(); // nothing left (credited elsewhere meanwhile)
    opening_.revealed = shown->index + 1;
    addReceived(shown->id, shown->credited);
    showCard(shown->id, shown->amount);
    updateCounter();
    if (AudioManager* audio = AudioManager::instance()) AudioManager::playSound(audio->cardGet, 0.2f);
}

void ChestOpeningDialog::showCard(const std::string& id, int shownAmount) {
    const Item* item = ItemsController::items().find(id);
    const int rarity = item ? std::clamp(int(item->rarity()), 0, kItemRarityCount - 1) : 0;
    static constexpr const char* kFrames[] = {"Card_Frame_Common", "Card_Frame_Rare", "Card_Frame_Epic"};
    if (Image* frame = cardFrame.get()) frame->sprite = kFrames[rarity];
    if (Image* icon = cardIcon.get()) icon->sprite = rewardIcon(id);
    if (Image* flash = cardFlash.get()) flash->color = ItemUI::rarityColor(rarity);
    setText(amountText, "+" + std::to_string(shownAmount));
    setText(itemNameText, "");
    setShown(tapHintGO, false);
    setShown(progressGO, false);
    showProgress(id);
    setShown(cardGO, true);
    phase_ = Phase::Flipping;
    phaseTime_ = 0;
    applyCard();
}

// Under a card of cards: the item's level and its cards toward the next one, as they stand
// after the credit. Coins and gems have none.
void ChestOpeningDialog::showProgress(const std::string& id) {
    const Item* item = ItemsController::items().find(id);
    setText(itemNameText, item ? item->title() : id);
    const bool cards = item && item->type() != ItemType::Currency && item->type() != ItemType::Water;
    if (!cards) {
        setText(progressText, "");
        return;
    }
    setText(levelText, item->level() > 0 ? itemLevelLabel(item->level()) : "NEW");
    setText(progressText, itemCardsLabel(*item));
    if (Slider* bar = progressBar.get()) {
        const int need = item->maxCards();
        const bool ready = item->atMaxLevel() || item->cardsCount() >= need;
        if (GameObject* fill = bar->gameObject().findChild("Fill"))
            if (auto* image = fill->getComponent<Image>())
                image->color = ready ? Color{0.24f, 0.81f, 0.31f, 1} : Color{0.23f, 0.62f, 1.0f, 1};
        bar->setValueWithoutNotify(item->atMaxLevel() ? 1.0f
                                   : need > 0         ? std::min(float(item->cardsCount()) / float(need), 1.0f)
                                                      : 0.0f);
    }
}

void ChestOpeningDialog::afterLastCard() {
    // The lesson's chests and anything but cohorts 1 and 2 close after the last card.
    if (!bonusTaken_ && !bonusReward_ && lessonOver(tutorialState())) {
        SharedRandom random;
        const int group = PlayerPrefs::GetInt(cohort_keys::chestRewardGroup, 0);
        if (const auto index = bonusCardIndex(opening_.rewards, group, random)) {
            Log::info("Chest Reward Ad Group ={}", group);
            return showBonusOffer(opening_.rewards[std::size_t(*index)]);
        }
    }
    showSummary();
}

void ChestOpeningDialog::showBonusOffer(const StoredReward& reward) {
    bonusReward_ = reward;
    showCard(reward.id, bonusCardAmount(reward.amount));
    phase_ = Phase::BonusOffer;
    phaseTime_ = 0;
    setShown(bonusOfferGO, true);
    setShown(tapHintGO, false);
    updateCounter();
}

void ChestOpeningDialog::watchBonusVideo() {
    if (phase_ != Phase::BonusOffer || !roomsLinks().rewardedVideoReady()) return;
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click);
    videoAsked_ = true;
    roomsLinks().showRewardedVideo(chest_opening::videoPlacement, [self = ref<ChestOpeningDialog>()] {
        if (ChestOpeningDialog* d = self.get()) d->bonusGranted();
    });
}

// Only the video's reward credits the bonus card, once, whenever it comes.
void ChestOpeningDialog::bonusGranted() {
    if (bonusTaken_ || !bonusReward_) return;
    bonusTaken_ = true;
    const int credited = ChestOpenings::creditBonusCard(*bonusReward_);
    if (credited > 0) addReceived(bonusReward_->id, credited);
    if (phase_ == Phase::BonusOffer) showSummary();
}

void ChestOpeningDialog::declineBonus() {
    if (phase_ != Phase::BonusOffer) return;
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click);
    showSummary();
}

void ChestOpeningDialog::showSummary() {
    phase_ = Phase::Summary;
    setShown(cardGO, false);
    setShown(progressGO, false);
    setShown(bonusOfferGO, false);
    setShown(tapHintGO, false);
    setText(itemNameText, "");
    if (Image* chest = chestImage.get()) chest->gameObject().setActive(false);
    updateCounter();
    if (GameObject* rewards = summaryRewardsGO.get()) fillSummary(*rewards, received_);
    setShown(summaryGO, true);
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::BoardReward);
}

void ChestOpeningDialog::close() {
    if (phase_ == Phase::Closed) return;
    phase_ = Phase::Closed;
    gameObject().setActive(false);
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click);
    if (GameData* d = GameData::instance()) {
        d->UpdateGui = true;
        // The second opened chest is the moment the second rate cohort is asked for a review.
        if (d->UserData.OpenedGifts == 2) {
            if (d->RateWindowCohort == "SecondCohort") showReviewPrompt();
            d->UserData.OpenedGifts = 3;
            d->SaveUserData();
        }
    }
}

void ChestOpeningDialog::addReceived(const std::string& id, int amount) {
    if (amount <= 0) return;
    for (Received& r : received_)
        if (r.id == id) {
            r.amount = int(std::min<long long>((long long)r.amount + amount, INT_MAX));
            return;
        }
    received_.push_back({id, amount});
}

void ChestOpeningDialog::applyChest() {
    Image* chest = chestImage.get();
    if (!chest) return;
    const float t = phaseTime_;
    const ChestLook look = t < kChestSeconds * 0.45f ? ChestLook::Closed
                           : t < kChestSeconds       ? ChestLook::Opening
                                                     : ChestLook::Open;
    chest->sprite = chestPicture(opening_, look);
    const float appear = outBack(clamp01(t / (kChestSeconds * 0.45f)));
    chest->gameObject().transform().localScale = Vec3(0.6f + 0.4f * appear, 0.6f + 0.4f * appear, 1);
    if (Image* rays = raysImage.get()) rays->color = rays->color.withAlpha(0.55f * clamp01(t / kChestSeconds));
}

// The card at its moment of the turn: up out of the chest small, narrowing to its edge on the
// back, widening on the face while the rarity's flash fades.
void ChestOpeningDialog::applyCard() {
    GameObject* card = cardGO.get();
    if (!card) return;
    const float t = phaseTime_;
    const float rise = outBack(clamp01(t / kRiseSeconds));
    RectTransform::of(*card).setAnchoredPosition({0, cardRestY + kRiseFrom * (1 - rise)});
    const float size = kSmallScale + (1 - kSmallScale) * rise;
    const float turn = t - kRiseSeconds;
    const bool face = turn >= kTurnSeconds;
    float width = 1;
    if (turn > 0 && !face) width = 1 - 0.95f * (turn / kTurnSeconds);
    else if (face) width = 0.05f + 0.95f * clamp01((turn - kTurnSeconds) / kTurnSeconds);
    card->transform().localScale = Vec3(size * width, size, 1);
    setShown(cardBackGO, !face);
    setShown(cardFaceGO, face);
    if (Image* flash = cardFlash.get()) {
        const float fade = face ? 1 - clamp01((turn - kTurnSeconds) / (kTurnSeconds + kFlashSeconds)) : 0;
        flash->color = flash->color.withAlpha(fade);
        flash->gameObject().setActive(fade > 0);
    }
    const bool cards = face && progressText.get() && !progressText->text.empty();
    setShown(progressGO, cards && phase_ != Phase::BonusOffer);
    if (Text* name = itemNameText.get()) name->gameObject().setActive(face);
}

void ChestOpeningDialog::backKey() {
    if (phase_ == Phase::Closed) return;
    if (phase_ == Phase::Summary) return close();
    if (phase_ == Phase::BonusOffer) return declineBonus();
    tap();
}

void ChestOpeningDialog::update() {
    if (phase_ == Phase::Closed) return;
    const float dt = Time::unscaledDeltaTime();
    if (phase_ == Phase::ChestOpening) {
        phaseTime_ += dt;
        applyChest();
        if (phaseTime_ >= kChestSeconds) revealNextCard(); // the first card comes by itself
    } else if (phase_ == Phase::Flipping) {
        phaseTime_ = std::min(phaseTime_ + dt, kFlipSeconds);
        applyCard();
        if (phaseTime_ >= kFlipSeconds) {
            phase_ = Phase::CardShown;
            setShown(tapHintGO, true);
        }
    } else if (phase_ == Phase::BonusOffer) {
        if (phaseTime_ < kFlipSeconds) {
            phaseTime_ = std::min(phaseTime_ + dt, kFlipSeconds);
            applyCard();
        }
        const bool ready = roomsLinks().rewardedVideoReady();
        if (ready) videoAsked_ = false;
        if (Button* b = adButton.get()) b->interactable = ready;
        if (Text* note = noVideoText.get()) note->gameObject().setActive(!ready && !videoAsked_);
    }
}

ChestOpeningDialog* showChestOpening() {
    if (!ChestOpenings::pendingOpening()) return nullptr;
    GameObject* holder = GameObject::find(chest_opening::dialogPath, true);
    if (!holder) holder = &buildChestOpeningDialog();
    auto* dialog = holder->getComponent<ChestOpeningDialog>();
    if (!dialog) return nullptr;
    if (dialog->phase() != ChestOpeningDialog::Phase::Closed && dialog->phase() != ChestOpeningDialog::Phase::Summary)
        return dialog; // already showing this opening
    return dialog->open() ? dialog : nullptr;
}

void provideChestOpening() {
    menuLinks().showChestOpening.provide([] { showChestOpening(); });
}

} // namespace swish
