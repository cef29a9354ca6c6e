#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "records/item_record.hpp"

#include <functional>
#include <string>
#include <vector>

namespace swish {

class Button;
class GameObject;
class Image;
class Item;
class ItemCharacteristicUI;
class ItemLevelUpDialog;
class ItemUI;
class RectTransform;
class Slider;
class Text;

// The items screen: every item of one type in a grid of cards, the selected item's details,
// its characteristics with the next level's gain, and the one button that takes the next step
// (LEVEL UP for coins, UNLOCK at level 0, BUY x10 for gems, nothing at the top). A tap on a
// card selects it and marks it viewed; the selected card's EQUIP puts it on. While it shows,
// the menu's bottom bar is put away; BACK (or the back key) returns to the all-items screen.
class ItemsPanel : public Component {
public:
    static constexpr int kColumns = 4;
    static constexpr float kRowHeight = 400; // a card and the EQUIP below it

    std::vector<Ref<ItemCharacteristicUI>> chsContent; // by characteristic type
    float rowsTop = 0, rowStep = 100;                  // where the shown rows stack
    std::vector<Ref<ItemUI>> itemsContent;             // as many as the largest type holds
    Ref<RectTransform> gridContent;
    float gridViewportHeight = 0;
    Ref<Text> titleText, rarityText, levelText, cardsText, waterCountText, totalCountCardsText;
    Ref<Image> detailBg, icon, shadow;
    Ref<GameObject> equippedGO, progressGO, upgradeIcon, cardsFull, waterInfIcon, levelMaxGO;
    Ref<Slider> cardsSlider;
    Ref<Button> levelUpButton;
    Ref<Text> waterInfoText; // what the selected drink does
    Ref<ItemLevelUpDialog> levelUpDialog;
    Ref<GameObject> buyDrinksDialog; // BUY 10 DRINKS? with the price, CANCEL and BUY
    Ref<Text> buyDrinksText, buyDrinksPrice;
    std::function<void()> onBack;

    ItemType shownType() const { return type_; }
    const std::string& selectedId() const { return selected_; }
    const Item* selectedItem() const;

    // Shows the items of `type` with `select` (or the first of them) selected and viewed.
    void showType(ItemType type, const Item* select);
    void selectItem(const std::string& id);
    void equipSelected();
    // The level-up button: the dialog for a level, the question before ten drinks for water,
    // the shop's coins when the player cannot pay (nothing is spent then).
    void levelUpItemClick();
    // The answers to the question before ten drinks: only BUY spends the gems.
    void confirmBuyDrinks();
    void cancelBuyDrinks();
    void updateView();
    // The back key: a dialog first, if one is up.
    void back();

    void onEnable() override;
    void onDisable() override;

private:
    void showCards();
    void showDetails(const Item& item);
    void showLevelUpButton(const Item& item);
    void sayShortfall(const Item& item); // what the level-up or the drinks still need
    ItemType type_ = ItemType::Shirt;
    std::string selected_;
};

} // namespace swish
