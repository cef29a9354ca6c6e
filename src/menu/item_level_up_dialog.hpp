#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/tween.hpp"

#include <functional>
#include <string>
#include <vector>

namespace swish {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Item;
class ItemCharacteristicUI;
class ItemUI;
class Text;

// The level-up, played: a copy of the item's card drains its bar while it shakes, a glow
// bursts behind it, the level is taken (the one call that spends the coins and cards), the
// card shows its new level and the characteristics fade in one by one with what they gained,
// then CONTINUE. A tap before the end plays it all at once (the level is still taken); a tap at
// the end, CONTINUE or the back key closes it.
class ItemLevelUpDialog : public Component {
public:
    static constexpr float kDrainSeconds = 0.5f, kSwellSeconds = 0.2f, kRowSeconds = 0.3f;

    Ref<GameObject> itemParent;
    Ref<ItemUI> itemUIInPopup;
    Ref<Image> glow;
    Ref<Text> titleText;
    std::vector<Ref<ItemCharacteristicUI>> characteristicsTr; // by characteristic type
    float rowsTop = 0, rowStep = 100;                          // where the shown rows stack
    Ref<Button> continueButton;
    // After the level was taken, and after the dialog closed: the screen below redraws.
    std::function<void()> onLevelled, onClosed;

    void open(const Item& item);
    // A tap on the dialog: the end at once, or closing once at the end.
    void tap();
    // Closes it, the level taken first if the animation had not got there.
    void close();
    bool levelled() const { return levelled_; }
    bool atEnd() const { return atEnd_; }

private:
    void play();
    void takeLevel();
    void showRows(bool fade);
    void showEnd();
    void finishNow();
    void stopAll();
    const Item* item() const;
    TweenRef keep(TweenRef tween);

    std::string itemId_;
    std::vector<float> before_; // each characteristic as shown before the level
    std::vector<TweenRef> tweens_;
    bool levelled_ = false;
    bool atEnd_ = false;
};

} // namespace swish
