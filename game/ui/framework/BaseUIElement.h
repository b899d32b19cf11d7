// The life every screen, HUD, popup, notice and overlap shares.
//
//   Init()        once, by the UI manager right after the element is made from its template:
//                 marks it hidden, finds or adds its canvas group, initialises its listener,
//                 stretches its wrapper, activates the object. The canvas group is left as
//                 the template made it; the manager's show step follows at once.
//   Clear()       before an element that was hidden is shown again (unless the show is
//                 forced), and before a released element is destroyed.
//   Show(data)    opaque and taking input; `data` is for the concrete element.
//   Hide()        transparent and letting input through (the object stays active); then the
//                 UI manager destroys it if its class is on its layer's release list.
//   Remove()      just before the manager destroys a released element.
//   OnBackPressed()  Back (Escape, a phone's back button) while the element is shown and no
//                 element in front of it took Back first (game/ui/framework/BackKey.h).
// Every step goes to the UIListenerElement on the same object, if there is one, first.
// Concrete elements override a step and call their layer base (game/ui/framework/LayerBases.h)
// first.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/core/BusHandler.h"
#include "game/ui/framework/ClickBinding.h"
#include "game/ui/framework/UIListenerElement.h"
#include "game/ui/framework/UIType.h"

namespace decider {

class BaseUIElement : public eng::Component {
public:
    // Editor-set, optional: the element's inner wrapper panel, stretched over the element.
    eng::Handle<eng::ui::RectTransform> rtWrapper;

    virtual void Init();
    virtual void Show(const BusValue& data);
    virtual void Hide();
    virtual void Remove();
    virtual void Clear();

    // Editor-set: Back does nothing while this element is shown, and nothing behind it sees
    // Back either (dialogs that must be answered by a button).
    bool IgnoreBack = false;
    // Runs the element's own way out; true when Back stops here, false to hand it to the
    // element behind. Screens pass; popups and notices keep it (see LayerBases.h).
    virtual bool OnBackPressed() { return false; }

    bool IsHided() const { return isHided; }
    bool IsInited() const { return isInited; }
    decider::UIType UIType() const { return uiType; }
    eng::ui::CanvasGroup* CanvasGroup() const { return canvasGroup.get(); }
    UIListenerElement* Listener() const { return listener.get(); }

    // The class's simple name, by which the UI manager files the element and finds its template.
    virtual const char* ClassName() const;
    const char* typeName() const override { return ClassName(); }

protected:
    virtual void DisplayOnUI(bool show);
    // Makes `v` fill its parent exactly: anchors (0, 0) to (1, 1), centred pivot, no offsets.
    void SetStrechParent(eng::ui::RectTransform& v);

    // Runs `method` on this element when `button` is clicked, for as long as both exist.
    template <class T>
    void BindClick(const eng::Handle<eng::ui::Button>& button, void (T::*method)()) {
        BindClickTo(button, static_cast<T*>(this), method);
    }

    eng::Handle<UIListenerElement> listener;
    eng::Handle<eng::ui::CanvasGroup> canvasGroup;
    bool isHided = true;
    decider::UIType uiType = decider::UIType::Unknown;
    bool isInited = false;

private:
    mutable std::string className_;
};

}  // namespace decider
