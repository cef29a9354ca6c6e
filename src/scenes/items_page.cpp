#include "scenes/items_page.hpp"

#include "items/items_controller.hpp"
#include "menu/all_items_panel.hpp"
#include "menu/item_characteristic_ui.hpp"
#include "menu/item_level_up_dialog.hpp"
#include "menu/item_screen_names.hpp"
#include "menu/item_screens.hpp"
#include "menu/item_ui.hpp"
#include "menu/items_panel.hpp"
#include "menu/player_figure.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>

namespace swish {
namespace {

using ui::Layout;

constexpr Color kPlate{0, 0, 0, 0.28f};
constexpr Color kAccent{1.0f, 0.62f, 0.1f, 1};
constexpr Color kGreen{0.1f, 0.52f, 0.22f, 1}; // dark enough for white words on it
constexpr Color kYellow{0.96f, 0.78f, 0.18f, 1};
constexpr float kCardGap = 20;

template <class T, class Fn> std::function<void()> on(Ref<T> target, Fn fn) {
    return [target, fn] {
        if (T* t = target.get()) fn(*t);
    };
}

std::vector<Ref<ItemCharacteristicUI>> characteristicRows(GameObject& parent, float top, float step,
                                                          Vec2 size, bool fading = false) {
    std::vector<Ref<ItemCharacteristicUI>> rows;
    for (int type = 0; type < kItemCharacteristicTypeCount; ++type) {
        GameObject& row = makeCharacteristicRow(parent, static_cast<ItemCharacteristicType>(type),
                                                Layout::at({0, top - step * float(type)}, size));
        if (fading) row.addComponent<CanvasGroup>();
        rows.push_back(row.getComponent<ItemCharacteristicUI>()->ref<ItemCharacteristicUI>());
    }
    return rows;
}

// The all-items screen: the figure at the left, the gear's totals at the right, the worn item
// of every type in two rows of four below.
AllItemsPanel& makeAllItems(GameObject& page) {
    GameObject& screen = ui::makeElement(page, item_screen::allItems, Layout::fill());
    AllItemsPanel& panel = screen.addComponent<AllItemsPanel>();
    ui::makePicture(screen, "FigurePlate", "card", Layout::at({-290, 250}, {400, 640}), kPlate);
    GameObject& figure = makePlayerFigure(screen, Layout::at({-290, 250}, {300, 600}));
    panel.figure = figure.getComponent<PlayerFigure>()->ref<PlayerFigure>();

    GameObject& chs =
        ui::makeElement(screen, item_screen::characteristics, Layout::at({230, 250}, {580, 640}));
    ui::makePicture(chs, "Plate", "card", Layout::fill(), kPlate);
    panel.chsContent = characteristicRows(chs, 250, 105, {540, 96});
    panel.allValuesText = ui::makeFittedLabel(chs, item_screen::allValues, "", 52,
                                              Layout::at({0, -270}, {520, 70}), kAccent)
                              .ref<Text>();

    GameObject& cards =
        ui::makeElement(screen, item_screen::items, Layout::at({0, -420}, {1080, 680}));
    constexpr int kTypesShown = 8; // balls to characters: the worn item of each
    for (int t = 0; t < kTypesShown; ++t) {
        const float x = (float(t % 4) - 1.5f) * (ItemUI::kWidth + kCardGap);
        const float y = t < 4 ? 170 : -170;
        const auto typeIndex = std::size_t(t);
        GameObject& card = makeItemCard(cards, ItemsController::typeNames[typeIndex],
                                        Layout::at({x, y}, {ItemUI::kWidth, ItemUI::kHeight}));
        panel.itemsContent.push_back(card.getComponent<ItemUI>()->ref<ItemUI>());
    }
    return panel;
}

// The level-up button: green with the price when the cards are there, yellow with how many
// are missing otherwise; its title says what it does.
Button& makeLevelUpButton(GameObject& parent, const Layout& layout, ItemsPanel& panel) {
    GameObject& button = ui::makeButton(
        parent, item_screen::levelUpButton, "",
        {.layout = layout,
         .color = Color::clear(),
         .onClick = on(panel.ref<ItemsPanel>(), [](ItemsPanel& p) { p.levelUpItemClick(); })});
    const float w = layout.size.x;
    ui::makeImage(button, item_screen::greenBg, "button", Layout::fill(), kGreen);
    ui::makeImage(button, item_screen::yellowBg, "button", Layout::fill(), kYellow)
        .setActive(false);
    ui::makeFittedLabel(button, item_screen::titleText, item_screen::levelUpTitle, 50,
                        Layout::at({0, 30}, {w - 60, 64}));
    GameObject& price =
        ui::makeElement(button, item_screen::price, Layout::at({0, -32}, {w - 60, 56}));
    ui::makePicture(price, item_screen::coinIcon, "coin", Layout::at({-90, 0}, {54, 54}));
    ui::makePicture(price, item_screen::gemIcon, "gem", Layout::at({-90, 0}, {54, 54}))
        .gameObject()
        .setActive(false);
    Text& amount =
        ui::makeFittedLabel(price, item_screen::priceText, "", 44, Layout::at({40, 0}, {180, 56}));
    amount.alignment = TextAlign::MiddleLeft;
    ui::makeFittedLabel(button, item_screen::descText, "", 32, Layout::at({0, -32}, {w - 60, 50}),
                        Color{0.2f, 0.14f, 0.02f, 1})
        .gameObject()
        .setActive(false);
    return *button.getComponent<Button>();
}

// The selected item's card, large: picture, name, rarity, level, cards or drinks.
void makeDetailCard(GameObject& details, ItemsPanel& panel) {
    constexpr float w = 420, h = 580;
    GameObject& plate = ui::makeElement(details, "Card", Layout::at({-290, 0}, {w, h}));
    panel.detailBg = ui::makePicture(plate, "Bg", "button", Layout::fill()).ref<Image>();
    ui::makePicture(plate, "IconPlate", "card", Layout::at({0, 20}, {w - 40, 330}),
                    Color::black().withAlpha(0.28f));
    panel.titleText = ui::makeFittedLabel(plate, item_screen::detailTitle, "", 44,
                                          Layout::at({0, 240}, {w - 40, 60}))
                          .ref<Text>();
    panel.rarityText =
        ui::makeFittedLabel(plate, item_screen::detailRarity, "", 30,
                            Layout::at({0, 190}, {w - 40, 40}), Color::white().withAlpha(0.8f))
            .ref<Text>();
    panel.shadow =
        ui::makePicture(plate, item_screen::detailShadow, "gc_circle",
                        Layout::at({0, -110}, {220, 44}), Color::black().withAlpha(0.35f))
            .ref<Image>();
    Image& icon =
        ui::makePicture(plate, item_screen::detailIcon, "", Layout::at({0, 20}, {280, 280}));
    icon.preserveAspect = true;
    panel.icon = icon.ref<Image>();
    panel.levelText = ui::makeFittedLabel(plate, item_screen::detailLevel, "", 40,
                                          Layout::at({-100, -190}, {180, 56}))
                          .ref<Text>();
    GameObject& equipped = ui::makeImage(plate, item_screen::detailEquipped, "card",
                                         Layout::at({95, -190}, {200, 54}), kGreen);
    ui::makeFittedLabel(equipped, "Text", item_screen::equippedText, 28,
                        Layout::at({0, 0}, {180, 44}));
    panel.equippedGO = equipped.ref();

    GameObject& progress =
        ui::makeElement(plate, item_screen::detailProgress, Layout::at({0, -250}, {w - 40, 50}));
    panel.progressGO = progress.ref();
    GameObject& bar = ui::makeSlider(progress, item_screen::detailCards, 0, 1, 0,
                                     Layout::at({14, 0}, {w - 80, 44}));
    Slider& slider = *bar.getComponent<Slider>();
    slider.interactable = false;
    bar.findChild("Background")->getComponent<Image>()->color = Color::black().withAlpha(0.45f);
    bar.findChild("Fill")->getComponent<Image>()->color = Color{0.1f, 0.4f, 0.82f, 1};
    bar.findChild("Handle")->setActive(false);
    panel.cardsSlider = slider.ref<Slider>();
    GameObject& full =
        ui::makePicture(bar, "FillFull", "", Layout::fill(), Color{0.1f, 0.5f, 0.2f, 1})
            .gameObject();
    panel.cardsFull = full.ref();
    panel.cardsText = ui::makeFittedLabel(progress, item_screen::detailCardsText, "", 32,
                                          Layout::at({14, 0}, {w - 120, 40}))
                          .ref<Text>();
    panel.upgradeIcon = ui::makePicture(progress, item_screen::detailUpgradeIcon, "arrow_up",
                                        Layout::at({-(w - 40) / 2 + 10, 0}, {56, 56}))
                            .gameObject()
                            .ref();
    panel.waterCountText = ui::makeFittedLabel(plate, item_screen::detailWaterCount, "", 48,
                                               Layout::at({0, -250}, {w - 40, 60}))
                               .ref<Text>();
    panel.waterInfIcon = ui::makePicture(plate, item_screen::detailWaterInf, "gc_infinity",
                                         Layout::at({0, -250}, {120, 60}))
                             .gameObject()
                             .ref();
}

ItemLevelUpDialog& makeLevelUpDialog(GameObject& parent) {
    GameObject& shade =
        ui::makeButton(parent, item_screen::levelUpDialog, "",
                       {.layout = Layout::fill(), .color = Color{0.02f, 0.03f, 0.08f, 0.88f}});
    ItemLevelUpDialog& dialog = shade.addComponent<ItemLevelUpDialog>();
    shade.getComponent<Button>()->onClick.addListener(
        on(dialog.ref<ItemLevelUpDialog>(), [](ItemLevelUpDialog& d) { d.tap(); }));
    ui::makeFittedLabel(shade, "Caption", item_screen::levelUpTitle, 56,
                        Layout::at({0, 720}, {800, 80}), kAccent);
    dialog.titleText = ui::makeFittedLabel(shade, item_screen::dialogTitle, "", 72,
                                           Layout::at({0, 630}, {900, 100}))
                           .ref<Text>();
    Image& glow =
        ui::makePicture(shade, item_screen::dialogGlow, "glow", Layout::at({0, 250}, {520, 520}));
    glow.gameObject().setActive(false);
    dialog.glow = glow.ref<Image>();
    GameObject& holder = ui::makeElement(shade, item_screen::dialogItem,
                                         Layout::at({0, 250}, {ItemUI::kWidth, ItemUI::kHeight}));
    dialog.itemParent = holder.ref();
    GameObject& copy = makeItemCard(holder, "ItemUI", Layout::fill());
    // The copy is to look at: a tap anywhere reaches the dialog.
    CanvasGroup& group = copy.addComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    dialog.itemUIInPopup = copy.getComponent<ItemUI>()->ref<ItemUI>();
    GameObject& rows =
        ui::makeElement(shade, item_screen::characteristics, Layout::at({0, -300}, {820, 520}));
    ui::makePicture(rows, "Plate", "card", Layout::at({0, 0}, {860, 560}));
    dialog.rowsTop = 200;
    dialog.rowStep = 105;
    dialog.characteristicsTr =
        characteristicRows(rows, dialog.rowsTop, dialog.rowStep, {780, 96}, true);
    GameObject& go = ui::makeButton(
        shade, item_screen::continueButton, item_screen::continueText,
        {.layout = Layout::at({0, -720}, {600, 150}),
         .sprite = "button_orange",
         .fontSize = 60,
         .textColor = Color::white(),
         .onClick = on(dialog.ref<ItemLevelUpDialog>(), [](ItemLevelUpDialog& d) { d.close(); })});
    go.addComponent<CanvasGroup>();
    backRuns(shade, on(dialog.ref<ItemLevelUpDialog>(), [](ItemLevelUpDialog& d) { d.close(); }));
    go.setActive(false);
    dialog.continueButton = go.getComponent<Button>()->ref<Button>();
    shade.setActive(false);
    return dialog;
}

// The question before ten drinks are bought: what, for how many gems, CANCEL or BUY.
GameObject& makeBuyDrinksDialog(GameObject& parent, ItemsPanel& panel) {
    const Ref<ItemsPanel> self = panel.ref<ItemsPanel>();
    GameObject& shade = ui::makeButton(parent, item_screen::buyDrinksDialog, "",
                                       {.layout = Layout::fill(), .color = ui::kModalShade});
    shade.findChild(ui::buttonLabel)->setActive(false);
    GameObject& card = ui::makeImage(shade, "Card", "panel", Layout::at({0, 100}, {860, 700}),
                                     Color::fromBytes(34, 44, 78));
    ui::makeFittedLabel(card, "Title", item_screen::buyDrinksTitle, 64,
                        Layout::at({0, 250}, {760, 90}));
    panel.buyDrinksText = ui::makeFittedLabel(card, item_screen::buyDrinksText, "", 48,
                                              Layout::at({0, 120}, {760, 70}))
                              .ref<Text>();
    GameObject& price = ui::makeElement(card, "Price", Layout::at({0, 10}, {400, 90}));
    ui::makePicture(price, item_screen::gemIcon, "gem", Layout::at({-80, 0}, {80, 80}));
    Text& amount =
        ui::makeFittedLabel(price, item_screen::priceText, "", 64, Layout::at({60, 0}, {180, 90}));
    amount.alignment = TextAlign::MiddleLeft;
    panel.buyDrinksPrice = amount.ref<Text>();
    ui::makeButton(card, item_screen::buyDrinksCancel, "CANCEL",
                   {.layout = Layout::at({-200, -220}, {340, 130}),
                    .sprite = "button_dark",
                    .fontSize = 50,
                    .textColor = Color::white(),
                    .onClick = on(self, [](ItemsPanel& p) { p.cancelBuyDrinks(); })});
    ui::makeButton(card, item_screen::buyDrinksConfirm, "BUY",
                   {.layout = Layout::at({200, -220}, {340, 130}),
                    .sprite = "button_orange",
                    .fontSize = 56,
                    .textColor = Color::white(),
                    .onClick = on(self, [](ItemsPanel& p) { p.confirmBuyDrinks(); })});
    shade.setActive(false);
    return shade;
}

std::size_t largestTypeCount() {
    std::size_t most = 0;
    for (int t = 0; t < kItemTypeCount; ++t)
        most = std::max(most, ItemsController::items().ofType(static_cast<ItemType>(t)).size());
    return most;
}

ItemsPanel& makeItemsGrid(GameObject& page) {
    GameObject& screen =
        ui::makeImage(page, item_screen::itemsPanel, "menu_background", Layout::fill());
    ItemsPanel& panel = screen.addComponent<ItemsPanel>();
    const Ref<ItemsPanel> self = panel.ref<ItemsPanel>();
    GameObject& back = ui::makeButton(screen, item_screen::back, "BACK",
                                      {.layout = Layout::at({-380, 700}, {240, 110}),
                                       .sprite = "button_dark",
                                       .fontSize = 44,
                                       .textColor = Color::white(),
                                       .onClick = on(self, [](ItemsPanel& p) { p.back(); })});
    backPresses(screen, &back);
    panel.totalCountCardsText = ui::makeFittedLabel(screen, item_screen::countText, "", 64,
                                                    Layout::at({110, 700}, {700, 100}))
                                    .ref<Text>();

    GameObject& details =
        ui::makeElement(screen, item_screen::details, Layout::at({0, 330}, {1040, 600}));
    makeDetailCard(details, panel);
    GameObject& chs =
        ui::makeElement(details, item_screen::characteristics, Layout::at({230, 110}, {540, 380}));
    panel.rowsTop = 140;
    panel.rowStep = 92;
    panel.chsContent = characteristicRows(chs, panel.rowsTop, panel.rowStep, {540, 88});
    // A drink has no characteristics: its rows' place says what it does.
    Text& drink = *ui::makeText(chs, item_screen::detailWaterInfo, "", 40,
                                {.layout = Layout::at({0, 60}, {520, 240}), .bold = true})
                       .getComponent<Text>();
    drink.gameObject().setActive(false);
    panel.waterInfoText = drink.ref<Text>();
    panel.levelUpButton =
        makeLevelUpButton(details, Layout::at({230, -215}, {500, 160}), panel).ref<Button>();
    GameObject& top =
        ui::makeImage(details, item_screen::levelMax, "card", Layout::at({230, -215}, {500, 140}),
                      Color::black().withAlpha(0.4f));
    ui::makeFittedLabel(top, "Text", item_screen::maxLevelText, 50, Layout::at({0, 0}, {460, 80}),
                        kAccent);
    top.setActive(false);
    panel.levelMaxGO = top.ref();

    constexpr float kGridHeight = 920;
    GameObject& scroll = ui::makeScrollView(
        screen, item_screen::items, Layout::at({0, -470}, {1080, kGridHeight}), false, true);
    GameObject& content = *scroll.findChild(ui::scrollContent);
    panel.gridContent = RectTransform::of(content).ref<RectTransform>();
    panel.gridViewportHeight = kGridHeight;
    const std::size_t count = largestTypeCount();
    for (std::size_t k = 0; k < count; ++k) {
        const int col = int(k) % ItemsPanel::kColumns, row = int(k) / ItemsPanel::kColumns;
        Layout at{
            .anchorMin = {0.5f, 1},
            .anchorMax = {0.5f, 1},
            .position = {(float(col) - 1.5f) * (ItemUI::kWidth + kCardGap),
                         -(float(row) * ItemsPanel::kRowHeight + ItemsPanel::kRowHeight / 2 + 10)},
            .size = {ItemUI::kWidth, ItemUI::kHeight}};
        GameObject& card =
            makeItemCard(content, item_screen::gridCardPrefix + std::to_string(k), at);
        panel.itemsContent.push_back(card.getComponent<ItemUI>()->ref<ItemUI>());
    }
    panel.levelUpDialog = makeLevelUpDialog(screen).ref<ItemLevelUpDialog>();
    panel.buyDrinksDialog = makeBuyDrinksDialog(screen, panel).ref();
    const auto redraw = [self] {
        if (ItemsPanel* p = self.get()) p->updateView();
    };
    panel.levelUpDialog->onLevelled = redraw;
    panel.levelUpDialog->onClosed = redraw;
    screen.setActive(false);
    return panel;
}

} // namespace

void makeItemScreens(GameObject& page) {
    BuildScope scope;
    ItemScreens& screens = page.addComponent<ItemScreens>();
    AllItemsPanel& all = makeAllItems(page);
    ItemsPanel& grid = makeItemsGrid(page);
    screens.allItemsPanel = all.ref<AllItemsPanel>();
    screens.itemsPanel = grid.ref<ItemsPanel>();
    const Ref<ItemScreens> self = screens.ref<ItemScreens>();
    all.openType = [self](int type, const Item* worn) {
        if (ItemScreens* s = self.get()) s->showItemsPanel(type, worn);
    };
    grid.onBack = [self] {
        if (ItemScreens* s = self.get()) s->showAllItemsPanel(true);
    };
}

} // namespace swish
