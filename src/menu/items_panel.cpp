#include "menu/items_panel.hpp"

#include "economy/currency.hpp"
#include "items/items_controller.hpp"
#include "menu/item_characteristic_ui.hpp"
#include "menu/item_level_up_dialog.hpp"
#include "menu/item_screen_names.hpp"
#include "menu/item_ui.hpp"
#include "menu/menu_manager.hpp"
#include "menu/menu_screen_names.hpp"
#include "menu/message_popup.hpp"
#include "menu/shortfall_dialog.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "sound/audio_manager.hpp"

#include <algorithm>
#include <cstdio>

namespace swish {
namespace {

void setShown(const Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->setActive(on);
}

void setText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

void click() { AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Click); }

GameObject* childOf(const Ref<Button>& button, const char* path) {
    Button* b = button.get();
    return b ? b->gameObject().findChild(path) : nullptr;
}

void showChild(const Ref<Button>& button, const char* path, bool on) {
    if (GameObject* c = childOf(button, path)) c->setActive(on);
}

void setChildText(const Ref<Button>& button, const char* path, const std::string& words) {
    if (GameObject* c = childOf(button, path))
        if (auto* t = c->getComponent<Text>()) t->text = words;
}

// The starting drink never runs out, so there is nothing to buy for it.
bool isFirstWater(const Item& item) {
    const auto waters = ItemsController::items().waters();
    return !waters.empty() && waters.front() == &item;
}

// An item not yet found has nothing to level: chests bring its first cards. Drinks are bought
// whether any are left or not.
bool awaitsFinding(const Item& item) {
    return item.notFound() && item.type() != ItemType::Water;
}

// Where the level-up button would be, what stands instead when there is no step to take.
std::string noStepText(const Item& item) {
    if (isFirstWater(item)) return item_screen::freeDrinkText;
    if (awaitsFinding(item)) {
        char words[64];
        std::snprintf(words, sizeof words, item_screen::foundInLeague, item.league());
        return words;
    }
    if (!item.canGrow()) return item_screen::fixedLevelText;
    return item_screen::maxLevelText;
}

std::string detailLevelText(const Item& item) {
    if (item.type() == ItemType::Water || !item.canGrow()) return "";
    if (awaitsFinding(item)) return item_screen::notFoundText;
    if (item.level() == 0) return item_screen::lockedText;
    return itemLevelLabel(item.level());
}

} // namespace

const Item* ItemsPanel::selectedItem() const { return ItemsController::items().find(selected_); }

void ItemsPanel::showType(ItemType type, const Item* select) {
    type_ = type;
    const auto ofType = ItemsController::items().ofType(type);
    if (!select || select->type() != type) select = ofType.empty() ? nullptr : ofType.front();
    selected_ = select ? select->id() : std::string();
    if (select) ItemsController::markViewed(*select);
    if (RectTransform* content = gridContent.get()) content->setAnchoredPosition({0, 0});
    updateView();
}

void ItemsPanel::selectItem(const std::string& id) {
    const Item* chosen = ItemsController::items().find(id);
    if (!chosen) return;
    click();
    selected_ = id;
    ItemsController::markViewed(*chosen);
    updateView();
}

void ItemsPanel::equipSelected() {
    const Item* chosen = selectedItem();
    if (!chosen) return;
    if (ItemsController::equipItem(*chosen)) click();
    updateView();
}

void ItemsPanel::sayShortfall(const Item& item) {
    click();
    using Need = shortfall::Balance;
    const bool water = item.type() == ItemType::Water;
    const bool cardsShort = !water && item.cardsCount() < item.maxCards();
    const Need need = water ? Need::Gems : cardsShort ? Need::Cards : Need::Coins;
    const int have = water        ? Currencies::amount(Balance::Gems)
                     : cardsShort ? item.cardsCount()
                                  : Currencies::amount(Balance::Cash);
    const int price = cardsShort ? item.maxCards() : item.upgradePrice();
    shortfall::show(item_screen::levelUpTitle, need, std::max(1, price - have),
                    shortfall::earnOffers());
}

void ItemsPanel::levelUpItemClick() {
    const Item* chosen = selectedItem();
    if (!chosen || chosen->atMaxLevel() || isFirstWater(*chosen) || awaitsFinding(*chosen)) return;
    if (!chosen->upgradeAvailableWithPrice()) {
        return sayShortfall(*chosen);
    }
    if (chosen->type() == ItemType::Water) {
        GameObject* ask = buyDrinksDialog.get();
        if (!ask) return confirmBuyDrinks();
        click();
        setText(buyDrinksText, "10 x " + chosen->title());
        setText(buyDrinksPrice, MenuManager::formatBalance(chosen->upgradePrice()));
        ask->setActive(true);
        return;
    }
    if (ItemLevelUpDialog* dialog = levelUpDialog.get()) dialog->open(*chosen);
    else ItemsController::levelUpItem(*chosen);
    updateView();
}

void ItemsPanel::confirmBuyDrinks() {
    if (GameObject* ask = buyDrinksDialog.get()) ask->setActive(false);
    const Item* chosen = selectedItem();
    if (!chosen || chosen->type() != ItemType::Water || isFirstWater(*chosen)) return;
    if (ItemsController::buyWater(*chosen))
        AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Money);
    else
        return sayShortfall(*chosen); // spent elsewhere since the question
    updateView();
}

void ItemsPanel::cancelBuyDrinks() {
    click();
    if (GameObject* ask = buyDrinksDialog.get()) ask->setActive(false);
}

void ItemsPanel::updateView() {
    showCards();
    if (const Item* chosen = selectedItem()) showDetails(*chosen);
}

void ItemsPanel::showCards() {
    const auto ofType = ItemsController::items().ofType(type_);
    int found = 0;
    for (std::size_t k = 0; k < itemsContent.size(); ++k) {
        ItemUI* card = itemsContent[k].get();
        if (!card) continue;
        const bool used = k < ofType.size();
        card->gameObject().setActive(used);
        if (!used) continue;
        const Item& shown = *ofType[k];
        found += shown.notFound() ? 0 : 1;
        card->place = ItemUI::Place::Grid;
        card->type = type_;
        const std::string id = shown.id();
        card->onClick = [self = ref<ItemsPanel>(), id] {
            if (ItemsPanel* p = self.get()) p->selectItem(id);
        };
        card->onEquip = [self = ref<ItemsPanel>()] {
            if (ItemsPanel* p = self.get()) p->equipSelected();
        };
        card->show(id, id == selected_);
    }
    const int rows = (int(ofType.size()) + kColumns - 1) / kColumns;
    if (RectTransform* content = gridContent.get())
        content->sizeDelta.y = std::max(0.0f, float(rows) * kRowHeight + 40 - gridViewportHeight);
    const auto typeIndex = std::size_t(type_);
    const std::string title = typeIndex < ItemsController::typeNames.size()
                                  ? ItemsController::typeNames[typeIndex]
                                  : "";
    setText(totalCountCardsText,
            title + " " + std::to_string(found) + "/" + std::to_string(ofType.size()));
}

void ItemsPanel::showDetails(const Item& chosen) {
    const bool water = chosen.type() == ItemType::Water;
    const auto rarity = std::size_t(chosen.rarity());
    if (Image* bg = detailBg.get()) bg->color = ItemUI::rarityColor(int(chosen.rarity()));
    setText(titleText, chosen.title());
    setText(rarityText, rarity < ItemsController::rarityTitles.size()
                            ? ItemsController::rarityTitles[rarity]
                            : "");
    setShown(equippedGO, chosen.equiped());
    setText(levelText, detailLevelText(chosen));
    if (Image* i = icon.get()) i->sprite = chosen.record().icon;
    if (Image* s = shadow.get()) s->gameObject().setActive(chosen.type() == ItemType::Ball || water);
    setShown(progressGO,
             !water && chosen.canGrow() && !(chosen.notFound() && chosen.cardsCount() == 0));
    const bool top = chosen.atMaxLevel();
    const int need = chosen.maxCards();
    if (Slider* s = cardsSlider.get())
        s->setValueWithoutNotify(top ? 1.0f : need > 0 ? float(chosen.cardsCount()) / float(need) : 0.0f);
    setShown(cardsFull, top || chosen.changeAvailable());
    setShown(upgradeIcon, !top && chosen.changeAvailable());
    setText(cardsText, itemCardsLabel(chosen));
    setShown(waterInfIcon, water && chosen.startEquiped());
    setText(waterCountText, "x" + std::to_string(chosen.cardsCount()));
    if (Text* t = waterCountText.get()) t->gameObject().setActive(water && !chosen.startEquiped());
    setText(waterInfoText, water ? drinkRefillSentence(chosen) : "");
    if (Text* t = waterInfoText.get()) t->gameObject().setActive(water);
    for (const Ref<ItemCharacteristicUI>& row : chsContent)
        if (ItemCharacteristicUI* r = row.get()) r->showItem(chosen);
    stackShownRows(chsContent, rowsTop, rowStep);
    showLevelUpButton(chosen);
}

void ItemsPanel::showLevelUpButton(const Item& chosen) {
    const bool water = chosen.type() == ItemType::Water;
    const bool none = chosen.atMaxLevel() || isFirstWater(chosen) || awaitsFinding(chosen);
    if (Button* b = levelUpButton.get()) b->gameObject().setActive(!none && !chosen.comingSoon());
    if (GameObject* top = levelMaxGO.get()) {
        top->setActive(none);
        if (auto* t = top->getComponentInChildren<Text>()) t->text = noStepText(chosen);
    }
    const bool ready = chosen.changeAvailable();
    // White on the green plate, dark on the yellow one.
    if (GameObject* title = childOf(levelUpButton, item_screen::titleText))
        if (auto* t = title->getComponent<Text>())
            t->color = ready ? Color::white() : Color{0.2f, 0.14f, 0.02f, 1};
    showChild(levelUpButton, item_screen::greenBg, ready);
    showChild(levelUpButton, item_screen::price, ready);
    showChild(levelUpButton, item_screen::yellowBg, !ready);
    showChild(levelUpButton, item_screen::descText, !ready);
    setChildText(levelUpButton, item_screen::descText,
                 "Need " + std::to_string(std::max(chosen.maxCards() - chosen.cardsCount(), 0)) +
                     " more cards");
    setChildText(levelUpButton, (std::string(item_screen::price) + "/" + item_screen::priceText).c_str(),
                 MenuManager::formatBalance(chosen.upgradePrice()));
    showChild(levelUpButton, (std::string(item_screen::price) + "/" + item_screen::coinIcon).c_str(), !water);
    showChild(levelUpButton, (std::string(item_screen::price) + "/" + item_screen::gemIcon).c_str(), water);
    setChildText(levelUpButton, item_screen::titleText,
                 water                    ? item_screen::buyWaterTitle
                 : chosen.level() == 0    ? item_screen::unlockTitle
                                          : item_screen::levelUpTitle);
}

void ItemsPanel::back() {
    if (GameObject* ask = buyDrinksDialog.get(); ask && ask->activeSelf()) return cancelBuyDrinks();
    if (ItemLevelUpDialog* dialog = levelUpDialog.get();
        dialog && dialog->gameObject().activeSelf())
        return dialog->close();
    if (onBack) onBack();
}

void ItemsPanel::onEnable() {
    if (MenuManager* menu = MenuManager::instance())
        if (GameObject* bottom = menu->BottomPanel.get()) bottom->setActive(false);
}

void ItemsPanel::onDisable() {
    if (GameObject* ask = buyDrinksDialog.get()) ask->setActive(false);
    if (MenuManager* menu = MenuManager::instance())
        if (GameObject* bottom = menu->BottomPanel.get()) bottom->setActive(true);
}

} // namespace swish
