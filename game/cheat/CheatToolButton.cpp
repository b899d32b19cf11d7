/*
 * Moves the floating button between two sources of motion: the pointer while it is dragged, and a
 * timed glide to an edge afterwards. Work is done in screen pixels and converted through the root
 * canvas's scale only when the anchored position is read or written. The tick also watches the
 * screen size, which starts a new glide when it changes and holds back the first one until the
 * size is known.
 */
#include "game/cheat/CheatToolButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace decider {

// Picks the nearest edge and keeps the button wholly on screen along it. On a 1000 x 500 screen
// with half size 40, a drop at (900, 200) is 100 from the right and 200 from the bottom, so it
// rests at (960, 200). Equal distances go to the top or bottom.
eng::Vec2 CheatToolButton::SnapTarget(eng::Vec2 at, eng::Vec2 screen, eng::Vec2 half) {
    const float x = at.x, y = at.y, w = screen.x, h = screen.y;
    const float dx = std::min(x, std::fabs(x - w));
    const float dy = std::min(std::fabs(y), std::fabs(y - h));
    // A screen narrower than the button keeps it centred rather than clamping past itself.
    auto clamp = [](float v, float lo, float hi) {
        return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f;
    };
    if (dx < dy) return {x < std::fabs(x - w) ? half.x : w - half.x, clamp(y, half.y, h - half.y)};
    return {clamp(x, half.x, w - half.x), std::fabs(y) < std::fabs(y - h) ? half.y : h - half.y};
}

eng::ui::Canvas* CheatToolButton::RootCanvas() const {
    eng::ui::Canvas* found = nullptr;
    // The walk goes on to the top, so with nested canvases the outermost one wins.
    for (eng::Object* o = &object(); o; o = o->parent())
        if (auto* c = o->getComponent<eng::ui::Canvas>()) found = c;
    return found;
}

eng::Vec2 CheatToolButton::ScreenSize() const {
    const eng::ui::Canvas* canvas = RootCanvas();
    if (!canvas) return {};
    const eng::PixelSize s = canvas->screenSize();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float CheatToolButton::Scale() const {
    const eng::ui::Canvas* canvas = RootCanvas();
    // Falling back to 1 also keeps PlaceAt from dividing by zero.
    return canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
}

eng::Vec2 CheatToolButton::ScreenPosition() const {
    // Anchored at the canvas's lower-left corner with a centred pivot: the anchored position
    // is the centre's distance from that corner in reference units.
    return popupTransform ? popupTransform->anchoredPosition() * Scale() : eng::Vec2{};
}

void CheatToolButton::PlaceAt(eng::Vec2 pixel) {
    if (popupTransform) popupTransform->setAnchoredPosition(pixel * (1.0f / Scale()));
}

void CheatToolButton::onCreate() {
    popupTransform = object().getComponent<eng::ui::RectTransform>();
    if (eng::Object* popup = pCheatPopup.get()) popup->setActive(false);
}

void CheatToolButton::ComputeHalfSize() {
    const eng::Vec2 size = popupTransform ? popupTransform->size() : eng::Vec2{};
    halfSize = size * (0.5f * Scale());
}

void CheatToolButton::onStart() {
    ComputeHalfSize();
}

void CheatToolButton::OnViewportDimensionsChanged() {
    if (!object().activeInHierarchy()) return;
    // The half size comes first, because a new screen size can change the canvas scale and
    // SnapToEdge uses the result.
    ComputeHalfSize();
    SnapToEdge();
}

void CheatToolButton::Show() {
    // Laid out on the next tick, once the canvas knows the screen.
    snapPending_ = true;
}

void CheatToolButton::SnapToEdge() {
    // The glide starts from the present position, so a call in the middle of a glide restarts it
    // from there without a jump.
    snapFrom_ = ScreenPosition();
    snapTo_ = SnapTarget(snapFrom_, ScreenSize(), halfSize);
    snapProgress_ = 0;
    snapping_ = true;
}

bool CheatToolButton::handlesPointer(eng::PointerEventType type) const {
    using T = eng::PointerEventType;
    return type == T::Click || type == T::BeginDrag || type == T::Drag || type == T::EndDrag;
}

void CheatToolButton::onPointer(const eng::ui::PointerEventData& event) {
    switch (event.type) {
        case eng::PointerEventType::Click:
            if (!isPopupBeingDragged)
                if (eng::Object* popup = pCheatPopup.get()) popup->setActive(true);
            break;
        case eng::PointerEventType::BeginDrag:
            isPopupBeingDragged = true;
            // Stops a running glide, which would otherwise move the button away from the pointer
            // on each tick.
            snapping_ = false;
            break;
        case eng::PointerEventType::Drag:
            // Pointer events count y from the top and the button from the bottom: on a screen 500
            // high, a pointer at y 100 puts the centre at 400.
            PlaceAt({event.position.x, ScreenSize().y - event.position.y});
            break;
        case eng::PointerEventType::EndDrag:
            SnapToEdge();
            isPopupBeingDragged = false;
            break;
        default:
            break;
    }
}

void CheatToolButton::onTick(float dt) {
    (void)dt;
    if (const eng::ui::Canvas* canvas = RootCanvas()) {
        const eng::PixelSize now = canvas->screenSize();
        if (now.width > 0 && (now.width != seenScreen_.width || now.height != seenScreen_.height)) {
            // The first size seen is not a change; only later ones move the button.
            const bool first = seenScreen_.width == 0;
            seenScreen_ = now;
            if (!first) OnViewportDimensionsChanged();
        }
    }
    if (snapPending_ && seenScreen_.width > 0) {
        snapPending_ = false;
        ComputeHalfSize();
        SnapToEdge();
    }
    if (!snapping_) return;
    // Four per second reaches 1 after 0.25 s. The unscaled clock keeps it moving when game time is
    // slowed or stopped.
    snapProgress_ += 4.0f * world().clock().unscaledDeltaTime();
    // Capped at 1, so a long frame ends on the target and not beyond it.
    const float t = std::min(snapProgress_, 1.0f);
    PlaceAt(snapFrom_ + (snapTo_ - snapFrom_) * t);
    if (snapProgress_ >= 1.0f) snapping_ = false;
}

}  // namespace decider
