#pragma once
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace swish {

class RectTransform;

// A left-to-right bar with a value between minValue and maxValue. The fill element's right
// anchor follows the normalised value; the handle element's anchors sit at it.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    void setValue(float v); // clamped (and rounded with wholeNumbers); notifies on change
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void awake() override { updateVisuals(); }
    bool wantsDrag() const override { return true; }
    void pointerDown(const PointerEvent& e) override { dragTo(e.position); }
    void drag(const PointerEvent& e) override { dragTo(e.position); }

private:
    void dragTo(Vec2 canvasPoint);
    float clampValue(float v) const;
    void updateVisuals();
    float value_ = 0;
};

} // namespace swish
