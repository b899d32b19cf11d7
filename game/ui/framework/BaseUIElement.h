// The life every screen, HUD, popup, notice and overlap shares: initialised once, then shown and
// hidden any number of times.
#pragma once

#include "engine/core/component.h"
#include "game/core/BusHandler.h"
#include "game/ui/framework/UIType.h"

namespace decider {

class BaseUIElement : public eng::Component {
public:
    virtual void Init() {
        isInited = true;
        isHided = true;
        object().setActive(true);
    }
    virtual void Show(const BusValue& data) {
        (void)data;
        DisplayOnUI(true);
    }
    virtual void Hide();
    virtual void Remove() {}
    virtual void Clear() {}

    bool IsHided() const { return isHided; }
    bool IsInited() const { return isInited; }
    decider::UIType UIType() const { return uiType; }
    // The element's class name, by which its layer files it.
    virtual const char* ClassName() const = 0;

protected:
    virtual void DisplayOnUI(bool show) { isHided = !show; }

    bool isHided = true;
    bool isInited = false;
    decider::UIType uiType = decider::UIType::Unknown;
};

// Layer bases.
class BaseScreen : public BaseUIElement {
public:
    void Init() override {
        BaseUIElement::Init();
        uiType = decider::UIType::Screen;
    }
};
class BaseHud : public BaseUIElement {
public:
    void Init() override {
        BaseUIElement::Init();
        uiType = decider::UIType::Hud;
    }
};
class BasePopup : public BaseUIElement {
public:
    bool IgnoreBGColor = false;
    void Init() override {
        BaseUIElement::Init();
        uiType = decider::UIType::Popup;
    }
};
class BaseNotify : public BaseUIElement {
public:
    void Init() override {
        BaseUIElement::Init();
        uiType = decider::UIType::Notify;
    }
};
class BaseOverlap : public BaseUIElement {
public:
    void Init() override {
        BaseUIElement::Init();
        uiType = decider::UIType::Overlap;
    }
};

}  // namespace decider
