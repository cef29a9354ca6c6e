#include "menu/item_characteristic_ui.hpp"

#include "items/items_controller.hpp"
#include "menu/item_screen_names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace swish {
namespace {

using ui::Layout;

constexpr Color kGain{0.35f, 0.95f, 0.45f, 1};
constexpr Color kValue{1.0f, 0.62f, 0.1f, 1};

const ItemCharacteristicRecord* recordOf(ItemCharacteristicType type) {
    return ItemsController::items().characteristic(type);
}

Slider& gauge(GameObject& parent, const char* name, const Layout& layout, Color fill,
              Color track) {
    GameObject& obj = ui::makeSlider(parent, name, 0, 1, 0, layout);
    Slider& slider = *obj.getComponent<Slider>();
    slider.interactable = false;
    obj.findChild("Background")->getComponent<Image>()->color = track;
    obj.findChild("Fill")->getComponent<Image>()->color = fill;
    obj.findChild("Handle")->setActive(false);
    return slider;
}

} // namespace

const char* characteristicRowName(ItemCharacteristicType type) {
    switch (type) {
    case ItemCharacteristicType::Precision: return "Precision";
    case ItemCharacteristicType::Accuracy: return "Accuracy";
    case ItemCharacteristicType::RangedAcc: return "RangedAcc";
    case ItemCharacteristicType::Deviation: return "Deviation";
    case ItemCharacteristicType::Speed: return "Speed";
    }
    return "Characteristic";
}

void ItemCharacteristicUI::showTotal() {
    gameObject().setActive(true);
    show(float(ItemCharacteristic::getTotalValue(type)), 0);
}

void ItemCharacteristicUI::showItem(const Item& item) {
    const auto chs = item.chs();
    const auto it = std::find_if(chs.begin(), chs.end(),
                                 [&](const ItemChValue& ch) { return ch.type() == type; });
    gameObject().setActive(it != chs.end());
    if (it == chs.end()) return;
    const bool grows = item.type() != ItemType::Water && !item.notFound() && !item.atMaxLevel();
    const int level = item.level();
    const int decimals = it->shownDecimals();
    const float now = it->shownValueAt(level);
    const float gain =
        grows ? std::max(shownGain(now, it->shownValueAt(level + 1), decimals), 0.0f) : 0.0f;
    show(now, gain, decimals);
}

std::string characteristicText(float value, int decimals, bool sign) {
    char words[32];
    std::snprintf(words, sizeof words, sign ? "%+.*f" : "%.*f", std::clamp(decimals, 0, 3),
                  double(value));
    return words;
}

float shownGain(float before, float after, int decimals) {
    const float unit = std::pow(10.0f, float(std::clamp(decimals, 0, 3)));
    return (std::nearbyint(after * unit) - std::nearbyint(before * unit)) / unit;
}

void ItemCharacteristicUI::show(float value, float gain, int decimals, bool gained) {
    const ItemCharacteristicRecord* record = recordOf(type);
    const float low = record ? float(record->minValue) : 0.0f;
    const float high = record ? float(record->maxValue) : 1.0f;
    auto share = [&](float v) {
        return high > low ? std::clamp((v - low) / (high - low), 0.0f, 1.0f) : 0.0f;
    };
    if (Text* t = titleText.get(); t && record) t->text = record->title;
    if (Image* i = icon.get(); i && record) i->sprite = record->icon;
    if (Text* t = valueText.get()) t->text = characteristicText(value, decimals);
    if (Text* t = addingValueText.get()) {
        t->text = characteristicText(gain, decimals, true);
        t->gameObject().setActive(gain > 0);
    }
    const float base = gained ? value - gain : value;
    if (Slider* s = valueSlider.get()) s->setValueWithoutNotify(share(base));
    if (Slider* s = addingValueSlider.get()) {
        s->setValueWithoutNotify(share(base + gain)); // its track is the gauge's track too
    }
}

void stackShownRows(const std::vector<Ref<ItemCharacteristicUI>>& rows, float top, float step) {
    float y = top;
    for (const Ref<ItemCharacteristicUI>& row : rows) {
        ItemCharacteristicUI* r = row.get();
        if (!r || !r->gameObject().activeSelf()) continue;
        RectTransform& rt = RectTransform::of(r->gameObject());
        rt.setAnchoredPosition({rt.anchoredPosition().x, y});
        y -= step;
    }
}

GameObject& makeCharacteristicRow(GameObject& parent, ItemCharacteristicType type,
                                  const Layout& layout) {
    BuildScope scope;
    GameObject& row = ui::makeElement(parent, characteristicRowName(type), layout);
    ItemCharacteristicUI& view = row.addComponent<ItemCharacteristicUI>();
    view.type = type;
    const float w = layout.size.x;
    const float h = layout.size.y;
    const float iconSize = std::min(h - 8, 72.0f);
    const float left = -w / 2 + iconSize + 16;
    Image& icon = *ui::makeImage(row, item_screen::rowIcon, "",
                                 Layout::at({-w / 2 + iconSize / 2 + 4, 0}, {iconSize, iconSize}))
                       .getComponent<Image>();
    icon.raycastTarget = false;
    view.icon = icon.ref<Image>();
    constexpr float kNumbers = 150;
    auto words = [&](const char* name, TextAlign align, float x, float width, float size,
                     Color color) -> Text& {
        Text& t = *ui::makeText(row, name, "", size,
                                {.layout = Layout::at({x, h / 4}, {width, h / 2}),
                                 .alignment = align, .color = color, .bold = true})
                       .getComponent<Text>();
        t.shrinkToFit = true;
        return t;
    };
    const float titleWidth = w - (iconSize + 16) - kNumbers - 8;
    view.titleText = words(item_screen::rowTitle, TextAlign::MiddleLeft, left + titleWidth / 2,
                           titleWidth, h * 0.3f, Color::white())
                         .ref<Text>();
    view.valueText = words(item_screen::rowValue, TextAlign::MiddleRight, w / 2 - kNumbers + 40,
                           80, h * 0.34f, kValue)
                         .ref<Text>();
    view.addingValueText = words(item_screen::rowAdding, TextAlign::MiddleLeft,
                                 w / 2 - kNumbers / 2 + 45, 60, h * 0.3f, kGain)
                               .ref<Text>();
    const float gaugeWidth = w / 2 - left - 4;
    const Layout gaugeAt = Layout::at({left + gaugeWidth / 2, -h / 4 + 2}, {gaugeWidth, h * 0.26f});
    view.addingValueSlider =
        gauge(row, item_screen::rowAddingGauge, gaugeAt, kGain.withAlpha(0.75f),
              Color::black().withAlpha(0.45f))
            .ref<Slider>();
    view.valueSlider =
        gauge(row, item_screen::rowGauge, gaugeAt, kValue, Color::clear()).ref<Slider>();
    view.show(0, 0);
    return row;
}

} // namespace swish
