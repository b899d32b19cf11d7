// On an item inside a scrolling list that takes drags itself: passes its drags and wheel steps
// on to the list's scroll view. After one plain tap on the item, drags that start on it no
// longer begin a scroll of the list (the flag is never cleared).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/scroll_view.h"

namespace decider {

class ScrollFixer : public eng::Component, public eng::ui::PointerHandler {
public:
    const char* typeName() const override { return "ScrollFixer"; }

    bool IsDragging() const { return _isDragging; }
    eng::ui::ScrollView* ScrollRect() const { return _scrollRect.get(); }

    bool handlesPointer(eng::PointerEventType type) const override;
    void onPointer(const eng::ui::PointerEventData& event) override;

protected:
    void onStart() override;

private:
    eng::Handle<eng::ui::ScrollView> _scrollRect;
    bool _isDragging = false;
    bool _preventScrollRectDrag = false;
};

}  // namespace decider
