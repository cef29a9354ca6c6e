#include "top_bar.hpp"

#include "economy/currency.hpp"
#include "menu/tools.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/game_data.hpp"

namespace swish {

void TopBar::onEnable() { refresh(); }

void TopBar::fixedUpdate() {
    GameData* data = GameData::instance();
    if (!data || !data->UpdateGui) return;
    refresh();
    data->UpdateGui = false;
}

void TopBar::refresh() {
    const GameData* data = GameData::instance();
    if (!data) return;
    if (Text* t = cashText.get()) t->text = Tools::getToString(data->UserData.Cash);
    if (Text* t = coinsText.get()) t->text = Tools::getToString(data->UserData.Coins);
    if (Text* t = trophyText.get()) t->text = Tools::getToString(data->TrophiesAll());
}

namespace {

// One "icon + number" group of the bar; returns the number's text.
Text& makeBalanceGroup(GameObject& bar, const char* group, const char* iconName,
                       const char* iconSprite, const char* textName, float x) {
    GameObject& node = ui::makeElement(bar, group, ui::Layout::at({x, 0}, {320, 110}));
    ui::makePanel(node, "Back", ui::Layout::fill(), Color::black().withAlpha(0.35f));
    ui::makeImage(node, iconName, iconSprite, ui::Layout::at({-110, 0}, {96, 96}));
    GameObject& text = ui::makeText(node, textName, "0", 52,
                                    {.layout = ui::Layout::at({40, 0}, {220, 100}),
                                     .alignment = TextAlign::MiddleLeft,
                                     .bold = true});
    return *text.getComponent<Text>();
}

} // namespace

GameObject& makeTopBar(GameObject& parent) {
    BuildScope scope;
    GameObject& bar = ui::makeElement(parent, "TopBar",
                                      {.anchorMin = {0, 1},
                                       .anchorMax = {1, 1},
                                       .pivot = {0.5f, 1},
                                       .position = {0, -20},
                                       .size = {0, 130}});
    const BalanceNames& cash = balanceNames(Balance::Cash);
    const BalanceNames& gems = balanceNames(Balance::Gems);
    Text& cashText = makeBalanceGroup(bar, "Cash", cash.iconName, "coin", cash.textName, -350);
    Text& coinsText = makeBalanceGroup(bar, "Coins", gems.iconName, "gem", gems.textName, 0);
    Text& trophyText =
        makeBalanceGroup(bar, "Trophy", "TrophyIcon", "trophy", "TrophyText", 350);
    TopBar& topBar = bar.addComponent<TopBar>();
    topBar.cashText = cashText.ref<Text>();
    topBar.coinsText = coinsText.ref<Text>();
    topBar.trophyText = trophyText.ref<Text>();
    return bar;
}

} // namespace swish
