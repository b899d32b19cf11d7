/*
 * Carries an element through its life by forwarding each step to the optional listener and
 * switching visibility through the canvas group. Init has to come first, since it fills the two
 * handles the other steps use; without them those steps skip the missing part. The object stays
 * active while hidden, so only alpha, raycast blocking and isHided tell the two states apart.
 */
#include "game/ui/framework/BaseUIElement.h"

#include <typeinfo>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/ui/framework/RectTransformExtentions.h"
#include "game/ui/framework/UIClassName.h"
#include "game/ui/framework/UIManager.h"

namespace decider {

const char* BaseUIElement::ClassName() const {
    // typeid sees the concrete class only once construction is over; a call from a base
    // constructor would cache the base's name for good.
    if (className_.empty()) className_ = SimpleClassName(typeid(*this));
    return className_.c_str();
}

void BaseUIElement::Init() {
    isInited = true;
    isHided = true;
    eng::Object& o = object();
    eng::ui::CanvasGroup* group = o.getComponent<eng::ui::CanvasGroup>();
    if (!group) group = o.addComponent<eng::ui::CanvasGroup>();
    canvasGroup = group;
    listener = o.getComponent<UIListenerElement>();
    if (UIListenerElement* l = listener.get()) l->Init();
    if (eng::ui::RectTransform* wrapper = rtWrapper.get()) {
        SetStrechParent(*wrapper);
        // An image on the wrapper is emptied and disabled, so the wrapper itself draws nothing.
        if (auto* image = wrapper->object().getComponent<eng::ui::Image>()) {
            image->clearSprite();
            image->setEnabled(false);
        }
    }
    o.setActive(true);
}

void BaseUIElement::Show(const BusValue& data) {
    (void)data;
    if (UIListenerElement* l = listener.get()) l->Show();
    DisplayOnUI(true);
}

void BaseUIElement::Hide() {
    if (UIListenerElement* l = listener.get()) l->Hide();
    DisplayOnUI(false);
    // Kept last because the manager may destroy this element here; an override that calls this
    // should not count on the element afterwards. The check covers a hide after the manager has
    // gone.
    if (UIManager::HasInstance()) UIManager::Instance()->RemoveUIElement(this);
}

void BaseUIElement::Remove() {
    if (UIListenerElement* l = listener.get()) l->Remove();
}

void BaseUIElement::Clear() {
    if (UIListenerElement* l = listener.get()) l->Clear();
}

void BaseUIElement::DisplayOnUI(bool show) {
    if (eng::ui::CanvasGroup* group = canvasGroup.get()) {
        group->setBlocksRaycasts(show);
        group->setAlpha(show ? 1.0f : 0.0f);
    }
    isHided = !show;
}

void BaseUIElement::SetStrechParent(eng::ui::RectTransform& v) {
    RectTransformExtentions::SetAnchor(v, AnchorPresets::StretchAll, 0, 0);
    v.setPivot({0.5f, 0.5f});
    v.setOffsetMin({0, 0});
    v.setOffsetMax({0, 0});
}

}  // namespace decider
