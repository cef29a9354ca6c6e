#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/ui_builders.hpp"
#include "records/item_record.hpp"

#include <array>
#include <functional>
#include <string>

namespace swish {

class Button;
class GameObject;
class Image;
class Item;
class Slider;
class Text;

// The one card view of an item: its rarity's colour, title, level, the cards toward the next
// level, the marks (lock, new, equipped, selected), the drinks of a water item and the
// characteristics it has. It shows the item it is told to, by id, and reads its state afresh on
// every redraw; what a tap does is the screen's business (`onClick`, `onEquip`).
class ItemUI : public Component {
public:
    // Where the card stands decides which marks it shows.
    enum class Place {
        Grid,     // the items of one type: not found, equipped, new, selected, the equip button
        AllItems, // the worn item of one type: the beacons of the type's new and upgradable items
        Popup,    // a copy in a dialog: the item alone, nothing to press
    };

    static constexpr float kWidth = 240, kHeight = 320;

    Ref<Image> coloredBg;
    Ref<Text> titleText, levelText, cardsText, waterCountText, beaconText, leagueText;
    Ref<Slider> cardsSlider;
    Ref<GameObject> cardsFull; // the bar's full mark: enough cards for the next step
    Ref<GameObject> upgradeIcon, lockIcon, progressGO, waterInfIcon;
    Ref<Image> icon;
    Ref<Button> itemButton, equipButton;
    std::array<Ref<Image>, kItemCharacteristicTypeCount> chsTr; // one icon slot per type
    Ref<GameObject> beaconRed, beaconGreen;
    Ref<GameObject> notFoundGO, equipedGO, newGO, selectedGO, comingSoonGO;
    Ref<GameObject> emptyGO; // "NONE" on the slot of a type nothing is worn of
    Ref<Text> waterInfoText; // a drink's refill, where other items show their level

    Place place = Place::Grid;
    ItemType type = ItemType::Ball; // the slot's type when no item is worn there
    std::string itemId;             // empty: an empty slot
    bool selected = false;
    std::function<void()> onClick, onEquip;

    // The card's item in the loaded catalogue; null for an empty slot.
    const Item* item() const;
    void show(const std::string& id, bool isSelected = false);
    void updateView();

    // The card tint of a rarity, from the catalogue's colours (neutral when it has none).
    static Color rarityColor(int rarity);

private:
    void showEmptySlot();
    void showCards(const Item& item);
    void showCharacteristicIcons(const Item& item);
    void showMarks(const Item& item);
    void showBeacons();
};

// A card made by code under `parent`, ItemUI::kWidth × kHeight (scale it to show it larger):
//   <name> (Button, ItemUI)
//     Selected, Bg, IconPlate, Icon, Lock, Title, Level, Chs/<0..4>, Progress (CardsBar with
//     FillFull, CardsText, UpgradeIcon), WaterCount, WaterInf, NotFound (LeagueText), Equiped,
//     New, Beacon (Red, Green, Text), ComingSoon, EquipButton
GameObject& makeItemCard(GameObject& parent, const std::string& name, const ui::Layout& layout);

// The words of a card, kept together for the layout tests.
std::string itemLevelLabel(int level);       // "LVL 3"
std::string itemLeagueLabel(int league);     // "Catch on\nLeague 3"
std::string itemCardsLabel(const Item& item); // "5/20", or "MAX" at the top level
std::string drinkRefillLabel(const Item& water); // "+70% STAMINA"
// "One drink between a match's stages refills 70% of your stamina."
std::string drinkRefillSentence(const Item& water);

} // namespace swish
