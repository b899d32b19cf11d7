// The screens, popups and notices the match flow opens. Each grows its own file as it is built;
// until then it is only its name and the calls the flow makes on it.
#pragma once

#include "game/ui/framework/BaseUIElement.h"

namespace decider {

class ScreenLoading : public BaseScreen {
public:
    static constexpr const char* kClassName = "ScreenLoading";
    const char* ClassName() const override { return kClassName; }
};

class ScreenMenu : public BaseScreen {
public:
    static constexpr const char* kClassName = "ScreenMenu";
    const char* ClassName() const override { return kClassName; }
};

struct ParameterScreenPlay : BaseParameter {
    bool IsTheme = false;
};

class ScreenPlay : public BaseScreen {
public:
    static constexpr const char* kClassName = "ScreenPlay";
    const char* ClassName() const override { return kClassName; }
    void Show(const BusValue& data) override {
        BaseScreen::Show(data);
        if (auto* p = std::any_cast<ParameterScreenPlay>(&data)) parameter = *p;
    }
    virtual void StartMatch() { started = true; }
    virtual void EndMatch() { started = false; }
    ParameterScreenPlay parameter;
    bool started = false;
};

class PopupOption : public BasePopup {
public:
    static constexpr const char* kClassName = "PopupOption";
    const char* ClassName() const override { return kClassName; }
};

class NotifyCounter : public BaseNotify {
public:
    static constexpr const char* kClassName = "NotifyCounter";
    const char* ClassName() const override { return kClassName; }
};

class NotifyRate : public BaseNotify {
public:
    static constexpr const char* kClassName = "NotifyRate";
    const char* ClassName() const override { return kClassName; }
};

}  // namespace decider
