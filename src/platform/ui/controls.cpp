#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"

#include <algorithm>
#include <cmath>

namespace swish {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && gameObject().activeInHierarchy() &&
           CanvasGroup::interactableAt(gameObject());
}

bool Button::press() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    showState();
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showState();
}

bool Toggle::press() {
    if (!isInteractable()) return false;
    setIsOn(!isOn_);
    return true;
}

void Toggle::showState() {
    if (Graphic* g = checkmark.get()) g->setEnabled(isOn_);
    if (GameObject* o = onObject.get()) o->setActive(isOn_);
    if (GameObject* o = offObject.get()) o->setActive(!isOn_);
    if (RectTransform* k = knob.get())
        k->setAnchoredPosition({isOn_ ? knobOnX : knobOffX, k->anchoredPosition().y});
}

float Slider::clampValue(float v) const {
    // std::clamp needs ordered bounds, and a slider may run backwards: from 10 to 0, a fraction of
    // 0.25 means 7.5.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float next = clampValue(v);
    const bool changed = next != value_;
    value_ = next;
    // The visuals refresh even for an equal value, since the range may have changed since the last
    // call.
    updateVisuals();
    if (changed) onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::dragTo(Vec2 canvasPoint) {
    if (!isInteractable()) return;
    const Rect r = RectTransform::of(gameObject()).worldRect();
    if (r.width <= 0) return;
    // With the rect at x 100 and 200 wide, a point at 150 gives 0.25.
    setNormalizedValue((canvasPoint.x - r.x) / r.width);
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) fill->anchorMax.x = t;
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

} // namespace swish
