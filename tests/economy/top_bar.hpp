#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace swish {

class GameObject;
class Text;

// The menu's balance bar. At every physics step, when GameData.UpdateGui is set, it rewrites
// the coins, gems and trophy texts and clears the flag.
class TopBar : public Component {
public:
    Ref<Text> cashText;   // "CashText": profile Cash (coins)
    Ref<Text> coinsText;  // "CoinsText": profile Coins (gems)
    Ref<Text> trophyText; // "TrophyText": all-time trophies

    void onEnable() override; // refreshes at once, so a freshly shown bar is never stale
    void fixedUpdate() override;

    // Rewrites the three texts from the profile now (the flag is left alone).
    void refresh();
};

// The top bar made by code, anchored to the top of `parent`:
//   TopBar (TopBar)
//     Cash:   CashIcon, CashText
//     Coins:  CoinsIcon, CoinsText
//     Trophy: TrophyIcon, TrophyText
GameObject& makeTopBar(GameObject& parent);

} // namespace swish
