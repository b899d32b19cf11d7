/*
 * Enlarges a stretched rectangle by what its parent lacks to the canvas size, at start and on each
 * tick that finds the canvas resized.
 */
#include "game/ui/framework/ScreenBackdrop.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "game/ui/framework/UIManager.h"

namespace decider {

namespace {

const eng::ui::Canvas* UiCanvas() {
    return UIManager::HasInstance() ? UIManager::Instance()->uiCanvas.get() : nullptr;
}

}  // namespace

void ScreenBackdrop::onTick(float) {
    if (const eng::ui::Canvas* canvas = UiCanvas(); canvas && canvas->size() != fitted_) Fit();
}

void ScreenBackdrop::Fit() {
    const eng::ui::Canvas* canvas = UiCanvas();
    auto* rt = eng::ui::RectTransform::of(object());
    // Leaving before fitted_ is written lets a later tick try again.
    if (!canvas || !rt || rt->anchorMin() != eng::Vec2{0, 0} || rt->anchorMax() != eng::Vec2{1, 1}) return;
    fitted_ = canvas->size();
    // The containers are centred on the canvas, so a centred overhang reaches both edges.
    const eng::Vec2 parent = eng::ui::RectTransform::parentRectOf(object()).size;
    // With stretched anchors the delta adds to the parent's size: a parent 1080 wide on a 1920
    // canvas gets 840.
    rt->setSizeDelta({std::max(0.0f, fitted_.x - parent.x), std::max(0.0f, fitted_.y - parent.y)});
    rt->setAnchoredPosition({0, 0});
}

}  // namespace decider
