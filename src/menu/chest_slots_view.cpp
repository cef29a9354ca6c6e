#include "menu/chest_slots_view.hpp"

#include "chests/chest_slots.hpp"
#include "chests/gift_rarity.hpp"
#include "menu/chest_info_view.hpp"
#include "menu/chest_slot_names.hpp"
#include "menu/message_popup.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "sound/audio_manager.hpp"

#include <cmath>

namespace swish {
namespace {

void show(const Ref<GameObject>& part, bool on) {
    if (GameObject* g = part.get(); g && g->activeSelf() != on) g->setActive(on);
}

// Writes only what changed, so a second in which nothing moved leaves the labels alone.
void write(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get(); t && t->text != text) t->text = text;
}

long long wallSecond() { return (long long)std::floor(Clock::now().unixSeconds()); }

} // namespace

void ChestSlotsView::onEnable() { refresh(); }

void ChestSlotsView::update() {
    if (wallSecond() != shownSecond_) refresh();
}

void ChestSlotsView::refresh() {
    shownSecond_ = wallSecond();
    ChestSlots::settleTimers();
    for (int i = 0; i < kSlotCount; ++i) {
        auto v = ChestSlots::view(i);
        if (!v) {
            v.emplace();
            v->slot = i;
        }
        draw(slots[std::size_t(i)], *v);
    }
}

void ChestSlotsView::draw(ChestSlotWidgets& w, const ChestSlotView& v) {
    const bool has = v.state != SlotState::Empty && v.lootbox;
    show(w.empty, !has);
    show(w.plate, has);
    show(w.timer, has && v.state != SlotState::Opened);
    show(w.price, has && v.state == SlotState::Opening);
    show(w.start, has && v.state == SlotState::Closed);
    show(w.lock, has && v.state == SlotState::Closed && !v.canStartUnlock);
    show(w.ribbon, has && v.state == SlotState::Opened);
    if (Button* b = w.button.get()) b->interactable = true; // an empty one says how it fills
    if (!has) return;
    if (Image* chest = w.chest.get()) {
        const ChestLook look = v.state == SlotState::Opened ? ChestLook::Opening : ChestLook::Closed;
        std::string sprite = giftPictureName(v.record.rarity, look);
        if (chest->sprite != sprite) chest->sprite = std::move(sprite);
    }
    write(w.title, v.title);
    write(w.league, "LEAGUE " + std::to_string(v.record.league));
    write(w.timerText, v.timerText);
    write(w.priceText, std::to_string(v.openNowPrice));
    write(w.startText, v.canStartUnlock ? chest_slot_names::startWords : chest_slot_names::tapToUnlock);
}

void ChestSlotsView::press(int slot) {
    const auto v = ChestSlots::view(slot);
    if (!v) return;
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click);
    // The empty slot's "+" invites a press: it says how the slot fills.
    if (v->state == SlotState::Empty) {
        showMessage(chest_slot_names::emptyTitle, chest_slot_names::emptyMessage);
        return;
    }
    if (v->state == SlotState::Opened) {
        openReadyChest(slot);
        refresh();
        return;
    }
    if (ChestInfoView* view = info.get()) view->show(slot);
}

} // namespace swish
