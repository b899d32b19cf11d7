// Slider: a value between minValue and maxValue (0..1 unless told) shown by a fill and an
// optional handle. The fill rectangle is anchored from the start to the value's fraction of
// its parent (or, when it carries a Filled image, that image's fillAmount follows instead);
// the handle's anchors sit at the fraction. Pressing and dragging on it sets the value from
// the pointer while it is interactable. onValueChanged gets each new value, from the pointer
// or setValue; setValueWithoutNotify raises nothing.
#pragma once

#include "engine/ui/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    const char* typeName() const override { return "Slider"; }

    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // 0..1 between the limits.
    float normalizedValue() const;
    void setNormalizedValue(float t);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d);

    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* rect);

    Event<float>& onValueChanged() { return onValueChanged_; }

    bool handlesPointer(PointerEventType type) const override;
    void onPointer(const PointerEventData& event) override;

protected:
    void onCreate() override;

private:
    friend void registerUiComponents(ComponentRegistry&);
    float clampValue(float v) const;
    void showValue();
    void setFromPointer(Vec2 world);

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Handle<RectTransform> fill_;
    Handle<RectTransform> handle_;
    Event<float> onValueChanged_;
};

}  // namespace eng::ui
