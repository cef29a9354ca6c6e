#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/ui_builders.hpp"
#include "records/item_record.hpp"

#include <string>
#include <vector>

namespace swish {

class GameObject;
class Image;
class Item;
class Slider;
class Text;

// One characteristic on a gauge: its icon and title, the value, and the gain of the next level
// on a second, lighter gauge behind the first. The characteristic's record gives the title, the
// icon and the gauge's bounds.
class ItemCharacteristicUI : public Component {
public:
    Ref<Text> titleText, valueText, addingValueText;
    Ref<Slider> valueSlider, addingValueSlider;
    Ref<Image> icon;
    ItemCharacteristicType type = ItemCharacteristicType::Precision;

    // The equipped gear's total of the type; no gain.
    void showTotal();
    // The item's value and what its next level adds; the row hides when the item lacks the
    // characteristic. No gain for water, an item not found or one at its top level.
    void showItem(const Item& item);
    // `value` on the gauge and in words with `decimals`, `gain` ("+2", "+0.5") on the second
    // gauge; none when 0. With `gained`, the gain is already in the value (a level just taken):
    // the first gauge stops at the value before it.
    void show(float value, float gain, int decimals = 0, bool gained = false);
};

// A characteristic's value in words: "12", "2.5"; with `sign`, "+0.5".
std::string characteristicText(float value, int decimals, bool sign = false);
// The gain from `before` to `after` as the words show it: the difference of the rounded
// values, so 1.375 to 1.75 reads "1.4" to "1.8" and gains 0.4.
float shownGain(float before, float after, int decimals);

// A row made by code under `parent`, named "Icon", "Title", "Value", "AddingValue", "Gauge" and
// "AddingGauge" below it, its words and icon from the characteristic record of `type`.
GameObject& makeCharacteristicRow(GameObject& parent, ItemCharacteristicType type,
                                  const ui::Layout& layout);

// Puts the rows that show one under another from `top`, `step` apart, so an item with one
// characteristic shows it at the top rather than in its type's place.
void stackShownRows(const std::vector<Ref<ItemCharacteristicUI>>& rows, float top, float step);

// The row's name: the characteristic type's name ("Precision", "RangedAcc" ...).
const char* characteristicRowName(ItemCharacteristicType type);

} // namespace swish
