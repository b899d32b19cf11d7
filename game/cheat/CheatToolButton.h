// The floating console button: a click opens the console window; dragged, it follows the
// pointer and, let go, glides to the nearest screen edge in a quarter of a second of real
// time (also while the game is paused). Positions are screen pixels, origin bottom-left.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace decider {

class CheatToolButton : public eng::Component, public eng::ui::PointerHandler {
public:
    const char* typeName() const override { return "CheatToolButton"; }

    // Set in the template: the console window.
    eng::Handle<eng::Object> pCheatPopup;
    eng::ui::RectTransform* popupTransform = nullptr;  // the button's own rectangle
    eng::Vec2 halfSize;                                // pixels
    bool isPopupBeingDragged = false;

    // Where a button dropped at `at` on a w x h screen comes to rest.
    static eng::Vec2 SnapTarget(eng::Vec2 at, eng::Vec2 screen, eng::Vec2 halfSize);

    void OnViewportDimensionsChanged();
    void Show();
    void Hide() { isPopupBeingDragged = false; }
    bool IsSnapping() const { return snapping_; }
    // The button's centre on screen.
    eng::Vec2 ScreenPosition() const;

    bool handlesPointer(eng::PointerEventType type) const override;
    void onPointer(const eng::ui::PointerEventData& event) override;

protected:
    void onCreate() override;
    void onStart() override;
    void onTick(float dt) override;

private:
    eng::ui::Canvas* RootCanvas() const;
    eng::Vec2 ScreenSize() const;
    float Scale() const;  // pixels per reference unit
    void PlaceAt(eng::Vec2 pixel);
    void ComputeHalfSize();
    void SnapToEdge();

    bool snapping_ = false;
    bool snapPending_ = false;
    float snapProgress_ = 0;
    eng::Vec2 snapFrom_, snapTo_;
    eng::PixelSize seenScreen_{};
};

}  // namespace decider
