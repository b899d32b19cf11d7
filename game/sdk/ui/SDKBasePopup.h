// An in-house popup: covers its parent, shows and hides through its canvas group (hidden is
// transparent and lets touches through; shown takes every touch), and pops its inner panel
// (0.9 -> 1.1 -> 1.0 over a second) when shown.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "game/sdk/ui/SBaseElement.h"

namespace decider {

class SDKBasePopup : public SBaseElement {
public:
    const char* typeName() const override { return "SDKBasePopup"; }

    // Editor-set, optional: the inner panel the show animation scales.
    eng::Handle<eng::Object> pContainer;

    void Init() override;
    void Show(const BusValue& data) override;
    void Hide() override;
    void Clear() override {}
    virtual void OnClickedBackButton() {}
    virtual void AnimationShow();

    eng::ui::CanvasGroup* CanvasGroup() const { return canvasGroup.get(); }
    bool IsHide() const { return isHide; }

protected:
    void EnsureCanvasGroup();

    eng::Handle<eng::ui::CanvasGroup> canvasGroup;
    bool isHide = true;
};

}  // namespace decider
