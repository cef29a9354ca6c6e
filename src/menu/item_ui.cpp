#include "menu/item_ui.hpp"

#include "items/items_controller.hpp"
#include "match/gameplay_canvas.hpp"
#include "menu/item_screen_names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>

namespace swish {
namespace {

using ui::Layout;

constexpr Color kNeutral{0.36f, 0.42f, 0.52f, 1};
constexpr Color kBarTrack{0, 0, 0, 0.45f};
constexpr Color kBarFill{0.1f, 0.4f, 0.82f, 1}; // cards gathered; white words read on it
constexpr Color kBarFull{0.1f, 0.5f, 0.2f, 1};  // enough for the next step
constexpr Color kSelected{1.0f, 0.62f, 0.1f, 1};
constexpr float kChsSlot = 30, kChsGap = 2;

void setShown(const Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->setActive(on);
}

template <class T> void setShown(const Ref<T>& component, bool on) {
    if (T* c = component.get()) c->gameObject().setActive(on);
}

void setText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

Slider& bar(GameObject& parent, const char* name, const Layout& layout) {
    GameObject& obj = ui::makeSlider(parent, name, 0, 1, 0, layout);
    Slider& slider = *obj.getComponent<Slider>();
    slider.interactable = false;
    obj.findChild("Background")->getComponent<Image>()->color = kBarTrack;
    obj.findChild("Fill")->getComponent<Image>()->color = kBarFill;
    obj.findChild("Handle")->setActive(false);
    for (const char* part : {"Background", "Fill"})
        obj.findChild(part)->getComponent<Image>()->raycastTarget = false;
    return slider;
}

} // namespace

std::string itemLevelLabel(int level) {
    return "LVL " + std::to_string(level);
}

std::string itemLeagueLabel(int league) {
    return "Catch on\nLeague " + std::to_string(league);
}

std::string itemCardsLabel(const Item& item) {
    if (item.atMaxLevel()) return item_screen::maxCardsText;
    return std::to_string(item.cardsCount()) + "/" + std::to_string(item.maxCards());
}

std::string drinkRefillLabel(const Item& water) {
    return "+" + std::to_string(gameplay_screen::waterRefillPercent(int(water.rarity()))) +
           "% STAMINA";
}

std::string drinkRefillSentence(const Item& water) {
    return "One drink between a match's stages refills " +
           std::to_string(gameplay_screen::waterRefillPercent(int(water.rarity()))) +
           "% of your stamina.";
}

Color ItemUI::rarityColor(int rarity) {
    const auto& colors = ItemsController::items().config().rarityColors;
    return rarity >= 0 && std::size_t(rarity) < colors.size() ? colors[std::size_t(rarity)]
                                                              : kNeutral;
}

const Item* ItemUI::item() const {
    return itemId.empty() ? nullptr : ItemsController::items().find(itemId);
}

void ItemUI::show(const std::string& id, bool isSelected) {
    itemId = id;
    selected = isSelected;
    updateView();
}

void ItemUI::updateView() {
    const Item* shown = item();
    if (!shown) return showEmptySlot();
    const bool soon = shown->comingSoon();
    const bool water = shown->type() == ItemType::Water;
    const int level = shown->level();
    if (Image* bg = coloredBg.get()) bg->color = rarityColor(int(shown->rarity()));
    setText(titleText, shown->title());
    setText(levelText, itemLevelLabel(level));
    // A drink is never levelled; an item not found says where it is caught instead.
    const bool hiddenByMark = place == Place::Grid && shown->notFound();
    setShown(levelText, !soon && level != 0 && !water && !hiddenByMark && shown->canGrow());
    setShown(emptyGO, false);
    setText(waterInfoText, water ? drinkRefillLabel(*shown) : "");
    setShown(waterInfoText, water && !soon && !hiddenByMark);
    if (Image* i = icon.get()) {
        i->sprite = shown->record().icon;
        i->gameObject().setActive(true);
        i->color = Color::white();
    }
    if (Button* b = itemButton.get()) b->interactable = !soon && place != Place::Popup;
    setShown(comingSoonGO, soon);
    setShown(lockIcon, !soon && level == 0 && !water);
    showCards(*shown);
    showCharacteristicIcons(*shown);
    if (place == Place::AllItems) {
        for (const Ref<GameObject>* mark : {&notFoundGO, &equipedGO, &newGO, &selectedGO})
            setShown(*mark, false);
        setShown(equipButton, false);
        showBeacons();
    } else {
        showMarks(*shown);
    }
}

void ItemUI::showEmptySlot() {
    if (Image* bg = coloredBg.get()) bg->color = kNeutral.withAlpha(0.6f);
    const auto typeIndex = std::size_t(type);
    setText(titleText, typeIndex < ItemsController::typeNames.size()
                           ? ItemsController::typeNames[typeIndex]
                           : "");
    setShown(icon, false);
    for (const Ref<GameObject>* part : {&lockIcon, &progressGO, &waterInfIcon, &notFoundGO,
                                        &equipedGO, &newGO, &selectedGO, &comingSoonGO})
        setShown(*part, false);
    setShown(levelText, false);
    setShown(waterInfoText, false);
    setShown(emptyGO, true);
    setShown(waterCountText, false);
    setShown(equipButton, false);
    for (const Ref<Image>& slot : chsTr)
        setShown(slot, false);
    if (Button* b = itemButton.get()) b->interactable = place == Place::AllItems;
    if (place == Place::AllItems) showBeacons();
}

void ItemUI::showCards(const Item& shown) {
    const bool soon = shown.comingSoon();
    const bool water = shown.type() == ItemType::Water;
    const bool top = shown.atMaxLevel();
    const int need = shown.maxCards();
    const bool ready = shown.changeAvailable() && !top;
    setShown(progressGO,
             !water && shown.canGrow() && !(shown.notFound() && shown.cardsCount() == 0));
    if (Slider* s = cardsSlider.get()) {
        s->setValueWithoutNotify(top        ? 1.0f
                                 : need > 0 ? float(shown.cardsCount()) / float(need)
                                            : 0.0f);
        s->gameObject().setActive(!soon);
    }
    setShown(cardsFull, ready || top);
    setShown(upgradeIcon, ready && place != Place::Popup); // a copy shows the item, not a call
    setText(cardsText, itemCardsLabel(shown));
    setShown(cardsText, !soon);
    setShown(waterInfIcon, water && shown.startEquiped());
    setText(waterCountText, "x" + std::to_string(shown.cardsCount()));
    setShown(waterCountText, water && !shown.startEquiped() && !soon &&
                                 !(place == Place::Grid && shown.notFound()));
}

void ItemUI::showCharacteristicIcons(const Item& shown) {
    const auto& records = ItemsController::items().characteristics();
    const auto chs = shown.chs();
    int placed = 0;
    for (std::size_t i = 0; i < chsTr.size(); ++i) {
        Image* slot = chsTr[i].get();
        if (!slot) continue;
        const bool has = !(place == Place::Grid && shown.notFound()) && i < records.size() &&
                         std::any_of(chs.begin(), chs.end(), [&](const ItemChValue& ch) {
                             return ch.range.type == records[i].type;
                         });
        slot->gameObject().setActive(has);
        if (!has) continue;
        slot->sprite = records[i].icon;
        RectTransform& rt = RectTransform::of(slot->gameObject());
        rt.setAnchoredPosition({float(placed) * (kChsSlot + kChsGap), 0});
        ++placed;
    }
}

void ItemUI::showMarks(const Item& shown) {
    const bool soon = shown.comingSoon();
    const bool water = shown.type() == ItemType::Water;
    const bool popup = place == Place::Popup;
    setShown(notFoundGO, !popup && shown.notFound() && !soon);
    setText(leagueText, itemLeagueLabel(shown.league()));
    setShown(equipedGO, !popup && shown.equiped());
    setShown(newGO, !popup && shown.isNew());
    setShown(selectedGO, !popup && selected);
    const bool wearable =
        water ? shown.cardsCount() > 0 || shown.startEquiped() : shown.level() >= 1;
    setShown(equipButton,
             !popup && selected && !shown.equiped() && !shown.notFound() && wearable && !soon);
    setShown(beaconRed, false);
    setShown(beaconGreen, false);
    setShown(beaconText, false);
}

void ItemUI::showBeacons() {
    int fresh = 0, upgradable = 0;
    for (const Item* other : ItemsController::items().ofType(type)) {
        fresh += other->isNew() ? 1 : 0;
        upgradable += other->upgradeAvailable() ? 1 : 0;
    }
    setShown(beaconRed, fresh > 0);
    setShown(beaconGreen, fresh == 0 && upgradable > 0);
    const int count = fresh > 0 ? fresh : upgradable;
    setText(beaconText, count > 0 ? std::to_string(count) : "");
    setShown(beaconText, count > 0);
}

GameObject& makeItemCard(GameObject& parent, const std::string& name, const Layout& layout) {
    BuildScope scope;
    GameObject& card =
        ui::makeButton(parent, name, "", {.layout = layout, .color = Color::clear()});
    ItemUI& view = card.addComponent<ItemUI>();
    view.itemButton = card.getComponent<Button>()->ref<Button>();
    card.getComponent<Button>()->onClick.addListener([self = view.ref<ItemUI>()] {
        if (ItemUI* v = self.get(); v && v->onClick) v->onClick();
    });
    constexpr float w = ItemUI::kWidth, h = ItemUI::kHeight;
    GameObject& selected =
        ui::makePicture(card, "Selected", "card", Layout::at({0, 0}, {w + 18, h + 18}), kSelected)
            .gameObject();
    selected.setActive(false);
    view.selectedGO = selected.ref();
    // A white plate, so the rarity's tint shows as it is.
    view.coloredBg = ui::makePicture(card, "Bg", "button", Layout::fill(), kNeutral).ref<Image>();
    ui::makePicture(card, "IconPlate", "card", Layout::at({0, 6}, {w - 24, 180}),
                    Color::black().withAlpha(0.28f));
    Image& icon = ui::makePicture(card, "Icon", "", Layout::at({0, 20}, {148, 148}));
    icon.preserveAspect = true;
    view.icon = icon.ref<Image>();
    view.lockIcon =
        ui::makePicture(card, "Lock", "lock", Layout::at({0, 22}, {110, 110})).gameObject().ref();
    // A long name takes two lines rather than shrink out of reading.
    Text& title = ui::makeFittedLabel(card, "Title", "", 28, Layout::at({0, 128}, {w - 20, 60}));
    title.minFontSize = 21;
    view.titleText = title.ref<Text>();
    view.levelText =
        ui::makeFittedLabel(card, "Level", "", 26, Layout::at({-62, -72}, {100, 36})).ref<Text>();
    Text& refill =
        ui::makeFittedLabel(card, "WaterInfo", "", 24, Layout::at({0, -72}, {w - 30, 34}));
    refill.gameObject().setActive(false);
    view.waterInfoText = refill.ref<Text>();
    GameObject& chs = ui::makeElement(card, "Chs", Layout::at({2, -72}, {kChsSlot, kChsSlot}));
    for (int i = 0; i < kItemCharacteristicTypeCount; ++i) {
        Image& slot = ui::makePicture(chs, std::to_string(i).c_str(), "",
                                      Layout::at({0, 0}, {kChsSlot, kChsSlot}));
        slot.gameObject().setActive(false);
        view.chsTr[std::size_t(i)] = slot.ref<Image>();
    }

    GameObject& progress = ui::makeElement(card, "Progress", Layout::at({0, -122}, {w - 30, 40}));
    view.progressGO = progress.ref();
    Slider& cards = bar(progress, "CardsBar", Layout::at({10, 0}, {w - 50, 34}));
    view.cardsSlider = cards.ref<Slider>();
    GameObject& full =
        ui::makePicture(cards.gameObject(), "FillFull", "", Layout::fill(), kBarFull).gameObject();
    full.setActive(false);
    view.cardsFull = full.ref();
    view.cardsText =
        ui::makeFittedLabel(progress, "CardsText", "", 24, Layout::at({10, 0}, {w - 70, 32}))
            .ref<Text>();
    GameObject& arrow = ui::makePicture(progress, "UpgradeIcon", "arrow_up",
                                        Layout::at({-(w - 30) / 2 + 8, 0}, {44, 44}))
                            .gameObject();
    arrow.setActive(false);
    view.upgradeIcon = arrow.ref();
    view.waterCountText =
        ui::makeFittedLabel(card, "WaterCount", "", 34, Layout::at({0, -122}, {w - 40, 44}))
            .ref<Text>();
    GameObject& infinite =
        ui::makePicture(card, "WaterInf", "gc_infinity", Layout::at({0, -122}, {84, 42}))
            .gameObject();
    infinite.setActive(false);
    view.waterInfIcon = infinite.ref();

    GameObject& notFound =
        ui::makePicture(card, "NotFound", "card", Layout::fill(), Color::black().withAlpha(0.55f))
            .gameObject();
    view.leagueText =
        ui::makeFittedLabel(notFound, "LeagueText", "", 28, Layout::at({0, -100}, {w - 30, 80}))
            .ref<Text>();
    view.leagueText->shrinkToFit = false;
    notFound.setActive(false);
    view.notFoundGO = notFound.ref();
    GameObject& equiped =
        ui::makePicture(card, "Equiped", "gc_check", Layout::at({-w / 2 + 30, 70}, {48, 48}))
            .gameObject();
    equiped.setActive(false);
    view.equipedGO = equiped.ref();
    GameObject& fresh = ui::makePicture(card, "New", "card", Layout::at({w / 2 - 46, 72}, {78, 40}),
                                        Color{0.9f, 0.15f, 0.2f, 1})
                            .gameObject();
    ui::makeFittedLabel(fresh, "Text", "NEW", 24, Layout::fill());
    fresh.setActive(false);
    view.newGO = fresh.ref();
    // On the picture plate's corner, where the NEW mark sits, clear of the name above it.
    GameObject& beacon = ui::makeElement(card, "Beacon", Layout::at({w / 2 - 36, 70}, {50, 50}));
    GameObject& red =
        ui::makePicture(beacon, "Red", "gc_circle", Layout::fill(), Color{0.9f, 0.15f, 0.2f, 1})
            .gameObject();
    GameObject& green =
        ui::makePicture(beacon, "Green", "gc_circle", Layout::fill(), Color{0.2f, 0.75f, 0.3f, 1})
            .gameObject();
    red.setActive(false);
    green.setActive(false);
    view.beaconRed = red.ref();
    view.beaconGreen = green.ref();
    view.beaconText = ui::makeFittedLabel(beacon, "Text", "", 28, Layout::fill()).ref<Text>();

    GameObject& empty = ui::makeElement(card, "Empty", Layout::at({0, 22}, {w - 40, 60}));
    ui::makeFittedLabel(empty, "Text", "NONE", 34, Layout::fill(), Color::white().withAlpha(0.45f));
    empty.setActive(false);
    view.emptyGO = empty.ref();

    GameObject& soon =
        ui::makePicture(card, "ComingSoon", "card", Layout::fill(), Color::black().withAlpha(0.6f))
            .gameObject();
    Text& soonText =
        ui::makeFittedLabel(soon, "Text", "COMING\nSOON", 34, Layout::at({0, 0}, {w - 30, 110}));
    soonText.shrinkToFit = false;
    soon.setActive(false);
    view.comingSoonGO = soon.ref();

    // Below the card, so that the cards' bar stays in sight.
    GameObject& equip = ui::makeButton(card, "EquipButton", "EQUIP",
                                       {.layout = Layout::at({0, -h / 2 - 36}, {w - 40, 60}),
                                        .sprite = "button_orange",
                                        .fontSize = 30,
                                        .textColor = Color::white()});
    equip.getComponent<Button>()->onClick.addListener([self = view.ref<ItemUI>()] {
        if (ItemUI* v = self.get(); v && v->onEquip) v->onEquip();
    });
    equip.setActive(false);
    view.equipButton = equip.getComponent<Button>()->ref<Button>();
    return card;
}

} // namespace swish
