/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * positions become a fraction of the track, then a value through setNormalizedValue and setValue,
 * which stores it, calls showValue and raises the event. Showing works the other way, from the
 * value back to a fraction, with the direction applied in both. Press state and tint come from
 * Selectable.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"

namespace eng::ui {

float Slider::clampValue(float v) const {
    // The limits may be given in descending order, but std::clamp needs them ordered.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Descending ones work: from 10 to 0, a value of 7.5 gives
    // -2.5 / -10, which is 0.25.
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    // Goes through setValue, so whole numbers still apply: 0.26 of 0..10 becomes 2.6 and then 3,
    // and the handle is shown at 0.3.
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::setValueWithoutNotify(float value) {
    value_ = clampValue(value);
    showValue();
}

void Slider::setValue(float value) {
    const float v = clampValue(value);
    // Compared after clamping, so asking for 5 on a 0..1 slider that is already at 1 raises
    // nothing.
    if (v == value_) return;
    value_ = v;
    // Stored and shown before the event, so handlers see the slider in its new state.
    showValue();
    onValueChanged_.invoke(v);
}

void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = max;
    setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    // Switching it on rounds the current value and raises the event if that changes it; switching
    // it off leaves the value alone.
    setValue(value_);
}

void Slider::setDirection(SliderDirection d) {
    direction_ = d;
    showValue();
}

void Slider::setFillRect(RectTransform* rect) {
    fill_ = rect;
    showValue();
}

void Slider::setHandleRect(RectTransform* rect) {
    handle_ = rect;
    showValue();
}

void Slider::onCreate() {
    Selectable::onCreate();
    // Brings the initial value into range without raising the event.
    value_ = clampValue(value_);
    showValue();
}

void Slider::showValue() {
    const float t = normalizedValue();
    const bool reverse =
        direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const bool vertical =
        direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    if (RectTransform* fill = fill_.get()) {
        auto* image = fill->object().getComponent<Image>();
        if (image && image->type() == ImageType::Filled) {
            image->setFillMethod(vertical ? FillMethod::Vertical : FillMethod::Horizontal);
            image->setFillOrigin(reverse ? FillOrigin::End : FillOrigin::Start);
            image->setFillAmount(t);
            // The image does the cutting, so its rectangle spans the whole parent; partial anchors
            // would shorten the fill twice.
            fill->setAnchors({0, 0}, {1, 1});
        } else {
            // Starts from the full parent and moves one edge. At 0.25, left to right sets the
            // right edge to 0.25, and right to left sets the left edge to 0.75.
            Vec2 lo{0, 0}, hi{1, 1};
            if (vertical)
                (reverse ? lo.y : hi.y) = reverse ? 1 - t : t;
            else
                (reverse ? lo.x : hi.x) = reverse ? 1 - t : t;
            fill->setAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = handle_.get()) {
        // Both anchors meet at this point along the track and stretch across it the other way.
        const float at = reverse ? 1 - t : t;
        if (vertical)
            handle->setAnchors({0, at}, {1, at});
        else
            handle->setAnchors({at, 0}, {at, 1});
    }
}

void Slider::setFromPointer(Vec2 world) {
    // The track is the parent of the fill (or of the handle).
    RectTransform* piece = fill_.get() ? fill_.get() : handle_.get();
    // The parent is measured rather than the piece, whose own rectangle changes with the value.
    Object* trackObject = piece ? piece->object().parent() : &object();
    RectTransform* track = trackObject ? RectTransform::of(*trackObject) : nullptr;
    if (!track) return;
    const Rect r = track->rect();
    const Vec2 local = trackObject->inverseTransformPoint(world);
    const bool vertical =
        direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const bool reverse =
        direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const float span = vertical ? r.size.y : r.size.x;
    if (span == 0) return;
    // With a track from -100 and 200 wide, a local x of 50 gives 0.75, or 0.25 when reversed.
    // Outside the track the fraction leaves 0..1, and setNormalizedValue pins it to the nearer
    // end.
    float t = vertical ? (local.y - r.min.y) / span : (local.x - r.min.x) / span;
    if (reverse) t = 1 - t;
    setNormalizedValue(t);
}

bool Slider::handlesPointer(PointerEventType type) const {
    return type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
           Selectable::handlesPointer(type);
}

void Slider::onPointer(const PointerEventData& event) {
    // Runs first so that the press is recorded and tinted before the value changes.
    Selectable::onPointer(event);
    if (!isInteractable()) return;
    if (event.type == PointerEventType::Down || event.type == PointerEventType::Drag)
        setFromPointer(event.worldPosition);
}

}  // namespace eng::ui
