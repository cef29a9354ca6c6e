#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace swish {

class Button;
class GameObject;
class Text;

// One reward of a level row: its picture and amount, the lock while the pro track is not owned,
// the mark of a claim this season, and the claim itself. Its state is read afresh from the
// store at every refresh, so a new season shows it claimable again.
class BattlePassItem : public Component {
public:
    Ref<GameObject> lockGO, checkedGO, claim;
    Ref<Text> levelText;
    Ref<::swish::Button> button;
    bool paid = false; // the pro track
    int id = 0;        // the level

    void onEnable() override { refresh(); }
    void refresh();
    void clickClaim();
};

} // namespace swish
