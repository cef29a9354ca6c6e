#include "menu/chest_info_view.hpp"

#include "chests/chest_slots.hpp"
#include "chests/lootbox_odds.hpp"
#include "chests/lootboxes.hpp"
#include "economy/currency.hpp"
#include "items/items_controller.hpp"
#include "menu/chest_slot_names.hpp"
#include "menu/menu_links.hpp"
#include "menu/menu_manager.hpp"
#include "menu/menu_screen_names.hpp"
#include "menu/message_popup.hpp"
#include "menu/shortfall_dialog.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/game_object.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "sound/audio_manager.hpp"

#include <algorithm>
#include <cmath>

namespace swish {
namespace {

namespace names = chest_slot_names;

void setShown(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->setActive(on);
}
void setShown(const Ref<GameObject>& part, bool on) { setShown(part.get(), on); }
void setShown(const Ref<Text>& label, bool on) {
    setShown(label.get() ? &label.get()->gameObject() : nullptr, on);
}

void write(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get(); t && t->text != text) t->text = text;
}

long long wallSecond() { return (long long)std::floor(Clock::now().unixSeconds()); }

void click() { AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click); }

std::string grouped(int n) { return formatGrouped(n); }

} // namespace

bool openReadyChest(int slot) {
    if (!ChestSlots::openReady(slot)) return false;
    menuLinks().showChestOpening();
    return true;
}

std::string ChestInfoView::percentText(double chance) {
    const long long hundredths = std::llround(std::clamp(chance, 0.0, 1.0) * 10000.0);
    std::string text = std::to_string(hundredths / 100);
    if (const long long rest = hundredths % 100; rest != 0) {
        text += '.';
        text += char('0' + rest / 10);
        if (rest % 10 != 0) text += char('0' + rest % 10);
    }
    return text + "%";
}

std::string ChestInfoView::rangeText(int low, int high, const char* prefix) {
    if (high <= 0) return "-";
    std::string text = prefix + grouped(low);
    if (high != low) text += "-" + grouped(high);
    return text;
}

void ChestInfoView::show(int slot) {
    const auto v = ChestSlots::view(slot);
    if (!v || v->state == SlotState::Empty || !v->lootbox) return;
    slot_ = slot;
    gameObject().setActive(true);
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Dialog);
    if (Image* p = picture.get()) p->sprite = v->picture;
    write(title, v->title);
    write(league, "LEAGUE " + std::to_string(v->record.league));
    const int chestLeague = v->record.league;
    drawOdds(lootboxOdds(*v->lootbox, ItemsController::items(), chestLeague,
                         commonCapOfLeague(chestLeague)));
    redraw();
}

void ChestInfoView::close() {
    slot_ = -1;
    gameObject().setActive(false);
}

bool ChestInfoView::isShown() const { return slot_ >= 0 && gameObject().activeInHierarchy(); }

void ChestInfoView::update() {
    if (wallSecond() != shownSecond_) redraw();
}

void ChestInfoView::drawOdds(const LootboxOdds& odds) {
    auto row = [&](Row r, const std::string& amount, double chance) {
        write(rows[r].amount, amount);
        write(rows[r].chance, percentText(chance));
    };
    write(rows[CardsRow].amount, rangeText(odds.minCards, odds.maxCards, "x"));
    write(rows[CardsRow].chance, "");
    for (int r = 0; r < kItemRarityCount; ++r) {
        const RarityOdds& o = odds.cards[std::size_t(r)];
        row(Row(CommonRow + r), rangeText(o.minCards, o.maxCards, "x"), o.chance);
    }
    row(CoinsRow, rangeText(odds.coinsMin, odds.coinsMax), odds.coinsMax > 0 ? 1.0 : 0.0);
    row(GemsRow, rangeText(odds.gemsMin, odds.gemsMax), odds.gemsChance);
}

// The state's own caption, countdown and buttons; a chest that is gone closes the view.
void ChestInfoView::redraw() {
    shownSecond_ = wallSecond();
    if (slot_ < 0) return;
    ChestSlots::settleTimers();
    const auto v = ChestSlots::view(slot_);
    if (!v || v->state == SlotState::Empty) return close();
    const bool closed = v->state == SlotState::Closed;
    const bool unlocking = v->state == SlotState::Opening;
    const bool ready = v->state == SlotState::Opened;
    write(timeCaption, ready ? "READY TO OPEN" : unlocking ? "READY IN" : "UNLOCK TIME");
    setShown(timer, !ready);
    write(timerText, v->timerText);
    setShown(note, closed && !v->canStartUnlock);
    write(note, names::otherUnlocking);
    setShown(startUnlock, closed && v->canStartUnlock);
    setShown(openNow, !ready);
    setShown(speedUp, unlocking);
    setShown(open, ready);
    // Alone, OPEN NOW takes the middle; beside START UNLOCK or the video it takes the right.
    if (GameObject* button = openNow.get()) {
        RectTransform& rt = RectTransform::of(*button);
        const float x = (closed && v->canStartUnlock) || unlocking ? kPairX : 0;
        if (rt.anchoredPosition().x != x) rt.setAnchoredPosition({x, rt.anchoredPosition().y});
    }
    write(priceText, std::to_string(v->openNowPrice));
    if (Text* price = priceText.get())
        price->color = Currencies::canSpend(Balance::Gems, v->openNowPrice)
                           ? Color::white()
                           : Color{1.0f, 0.35f, 0.3f, 1};
}

void ChestInfoView::changed() {
    redraw();
    if (onChanged) onChanged();
}

void ChestInfoView::startUnlocking() {
    click();
    ChestSlots::startUnlock(slot_);
    changed();
}

void ChestInfoView::openNowForGems() {
    click();
    const int slot = slot_;
    switch (ChestSlots::openNow(slot)) {
    case OpenNowResult::Opened:
        close();
        if (onChanged) onChanged();
        menuLinks().showChestOpening();
        break;
    case OpenNowResult::TooFewGems:
        sayTooFewGems();
        break;
    case OpenNowResult::NothingToOpen: changed(); break;
    }
}

// What opening now still costs, and what shortens the wait instead: the speed-up video while
// the chest unlocks and a video is there, and the rooms.
void ChestInfoView::sayTooFewGems() {
    const int slot = slot_;
    const int missing = ChestSlots::openNowPrice(slot) - Currencies::amount(Balance::Gems);
    GameObject* video = speedUp.get();
    const bool videoOffered =
        video && video->activeSelf() && showVideo && (!videoReady || videoReady());
    std::vector<shortfall::Offer> offers;
    if (videoOffered)
        offers.push_back({names::speedUpOffer, [self = ref<ChestInfoView>(), slot] {
                              ChestInfoView* view = self.get();
                              if (!view || !view->showVideo) return;
                              view->showVideo(ChestSlots::kSpeedUpPlacement, [self, slot] {
                                  ChestSlots::speedUp(slot);
                                  if (ChestInfoView* v = self.get()) v->changed();
                              });
                          }});
    for (shortfall::Offer& offer : shortfall::earnOffers())
        offers.push_back(std::move(offer));
    close();
    shortfall::show(names::tooFewGemsTitle, shortfall::Balance::Gems, std::max(1, missing),
                    std::move(offers));
}

void ChestInfoView::watchVideoForSpeedUp() {
    click();
    if (!showVideo || (videoReady && !videoReady())) {
        showMessage("SPEED UP", messages::noVideo);
        return;
    }
    const int slot = slot_;
    showVideo(ChestSlots::kSpeedUpPlacement, [self = ref<ChestInfoView>(), slot] {
        ChestSlots::speedUp(slot);
        if (ChestInfoView* view = self.get()) view->changed();
    });
}

void ChestInfoView::openReady() {
    click();
    const int slot = slot_;
    close();
    openReadyChest(slot);
    if (onChanged) onChanged();
}

} // namespace swish
