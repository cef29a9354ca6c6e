#include "menu/item_level_up_dialog.hpp"

#include "items/items_controller.hpp"
#include "menu/item_characteristic_ui.hpp"
#include "menu/item_ui.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "sound/audio_manager.hpp"

#include <algorithm>

namespace swish {
namespace {

constexpr float kCopyScale = 1.5f; // the copy is shown larger than a grid card

void setAlpha(GameObject& obj, float alpha) {
    if (auto* group = obj.getComponent<CanvasGroup>()) group->alpha = alpha;
}

// The characteristic of the type as the rows show it at the item's level.
float shownValueOf(const Item& item, ItemCharacteristicType type) {
    for (const ItemChValue& ch : item.chs())
        if (ch.type() == type) return ch.shownValueAt(item.level());
    return 0;
}

int decimalsOf(const Item& item, ItemCharacteristicType type) {
    for (const ItemChValue& ch : item.chs())
        if (ch.type() == type) return ch.shownDecimals();
    return 0;
}

} // namespace

const Item* ItemLevelUpDialog::item() const { return ItemsController::items().find(itemId_); }

TweenRef ItemLevelUpDialog::keep(TweenRef tween) {
    tweens_.push_back(tween);
    return tween;
}

void ItemLevelUpDialog::open(const Item& levelled) {
    stopAll();
    itemId_ = levelled.id();
    levelled_ = false;
    atEnd_ = false;
    before_.clear();
    for (const Ref<ItemCharacteristicUI>& row : characteristicsTr)
        before_.push_back(row.get() ? shownValueOf(levelled, row->type) : 0);
    gameObject().setActive(true);
    if (Text* t = titleText.get()) t->text = levelled.title();
    if (ItemUI* copy = itemUIInPopup.get()) {
        copy->place = ItemUI::Place::Popup;
        copy->show(levelled.id());
        copy->gameObject().transform().localScale = Vec3(kCopyScale);
    }
    showRows(false);
    for (const Ref<ItemCharacteristicUI>& row : characteristicsTr)
        if (row.get()) setAlpha(row->gameObject(), 0);
    if (Button* b = continueButton.get()) b->gameObject().setActive(false);
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::BoardReward);
    play();
}

void ItemLevelUpDialog::play() {
    ItemUI* copy = itemUIInPopup.get();
    Image* burst = glow.get();
    if (!copy || !burst) return finishNow();
    const Ref<ItemLevelUpDialog> self = ref<ItemLevelUpDialog>();
    GameObject& card = copy->gameObject();
    if (Slider* bar = copy->cardsSlider.get()) {
        bar->setValueWithoutNotify(1);
        const Ref<Slider> barRef = bar->ref<Slider>();
        keep(Tweens::to([] { return 1.0f; },
                        [barRef](float v) {
                            if (Slider* s = barRef.get()) s->setValueWithoutNotify(v);
                        },
                        0.0f, kDrainSeconds)
                 .setEase(Ease::Linear)
                 .setTarget(this));
    }
    keep(Tweens::shakeRotation(card, 10.0f, Vec3(0, 0, 2), 20, 90, false).setLoops(-1));
    GameObject& glowObj = burst->gameObject();
    glowObj.setActive(true);
    glowObj.transform().localScale = Vec3(1);
    burst->color = burst->color.withAlpha(0);
    keep(Tweens::fade(*burst, 1.0f, kDrainSeconds));
    keep(Tweens::delayedCall(kDrainSeconds, [self] {
        ItemLevelUpDialog* d = self.get();
        Image* g = d ? d->glow.get() : nullptr;
        ItemUI* c = d ? d->itemUIInPopup.get() : nullptr;
        if (!g || !c) return;
        d->keep(Tweens::scale(g->gameObject(), 6.0f, 0.4f));
        d->keep(Tweens::fade(*g, 0.0f, 0.4f));
        d->keep(Tweens::scale(c->gameObject(), kCopyScale * 1.2f, kSwellSeconds));
    }));
    keep(Tweens::delayedCall(kDrainSeconds + kSwellSeconds, [self] {
        ItemLevelUpDialog* d = self.get();
        if (!d) return;
        if (ItemUI* c = d->itemUIInPopup.get()) {
            Tweens::killAll(c->gameObject());
            c->gameObject().transform().localRotation = Quat(1, 0, 0, 0);
            d->keep(Tweens::scale(c->gameObject(), kCopyScale, kSwellSeconds));
        }
        d->takeLevel();
        d->showRows(true);
    }));
}

void ItemLevelUpDialog::takeLevel() {
    if (levelled_) return;
    levelled_ = true;
    const Item* levelling = item();
    if (!levelling) return;
    const LevelUpResult result = ItemsController::levelUpItem(*levelling);
    if (result != LevelUpResult::Done)
        Log::warn("ItemLevelUpDialog: {} was not levelled ({})", levelling->id(), int(result));
    else
        AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Money);
    if (ItemUI* copy = itemUIInPopup.get()) copy->updateView();
    if (onLevelled) onLevelled();
}

// The rows of the characteristics the item has, each with what the level gave it; with `fade`
// they come in one by one and CONTINUE after them.
void ItemLevelUpDialog::showRows(bool fade) {
    const Item* shown = item();
    if (!shown) return;
    const Ref<ItemLevelUpDialog> self = ref<ItemLevelUpDialog>();
    int shownRows = 0;
    for (std::size_t i = 0; i < characteristicsTr.size(); ++i) {
        ItemCharacteristicUI* row = characteristicsTr[i].get();
        if (!row) continue;
        row->showItem(*shown);
        if (!row->gameObject().activeSelf()) continue;
        const float after = shownValueOf(*shown, row->type);
        const float before = i < before_.size() ? before_[i] : after;
        const int decimals = decimalsOf(*shown, row->type);
        row->show(after, levelled_ ? shownGain(before, after, decimals) : 0, decimals, levelled_);
        if (!fade) continue;
        if (auto* group = row->gameObject().getComponent<CanvasGroup>())
            keep(Tweens::fade(*group, 1.0f, kRowSeconds).setDelay(kRowSeconds * float(shownRows)));
        ++shownRows;
    }
    stackShownRows(characteristicsTr, rowsTop, rowStep);
    if (fade)
        keep(Tweens::delayedCall(kRowSeconds * float(shownRows) + kRowSeconds, [self] {
            if (ItemLevelUpDialog* d = self.get()) d->showEnd();
        }));
}

void ItemLevelUpDialog::showEnd() {
    atEnd_ = true;
    if (Button* b = continueButton.get()) {
        b->gameObject().setActive(true);
        setAlpha(b->gameObject(), 0);
        if (auto* group = b->gameObject().getComponent<CanvasGroup>())
            keep(Tweens::fade(*group, 1.0f, kRowSeconds));
    }
}

void ItemLevelUpDialog::stopAll() {
    for (TweenRef& tween : tweens_) tween.kill(false);
    tweens_.clear();
    Tweens::killTarget(this);
    if (ItemUI* copy = itemUIInPopup.get()) {
        Tweens::killAll(copy->gameObject());
        copy->gameObject().transform().localRotation = Quat(1, 0, 0, 0);
        copy->gameObject().transform().localScale = Vec3(kCopyScale);
    }
    if (Image* g = glow.get()) {
        Tweens::killAll(g->gameObject());
        g->gameObject().setActive(false);
    }
}

void ItemLevelUpDialog::finishNow() {
    stopAll();
    takeLevel();
    showRows(false);
    for (const Ref<ItemCharacteristicUI>& row : characteristicsTr)
        if (row.get()) setAlpha(row->gameObject(), 1);
    showEnd();
    stopAll(); // CONTINUE's fade too: everything stands at its end
    if (Button* b = continueButton.get()) setAlpha(b->gameObject(), 1);
}

void ItemLevelUpDialog::tap() {
    if (!gameObject().activeSelf()) return;
    if (!atEnd_) return finishNow();
    close();
}

void ItemLevelUpDialog::close() {
    if (!gameObject().activeSelf()) return;
    if (!levelled_) takeLevel();
    stopAll();
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click);
    gameObject().setActive(false);
    if (onClosed) onClosed();
}

} // namespace swish
