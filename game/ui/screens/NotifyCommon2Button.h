// The OK / Cancel confirmation. Like NotifyCommon1Button, with a second label and action:
// OK and Cancel each run their action (while the notice still shows), forget it, and hide
// the notice; a button without an action only closes it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/framework/BaseParameter.h"
#include "game/ui/framework/LayerBases.h"

namespace decider {

class ParameterNotifyCommon2Button : public BaseParameter {
public:
    std::string Message;
    std::string BtnOkeName;
    std::string BtnCancelName;
    std::function<void()> OnClickedOkeButton;     // may be none
    std::function<void()> OnClickedCancelButton;  // may be none
};

class NotifyCommon2Button : public BaseNotify {
public:
    // Editor-set.
    eng::Handle<eng::ui::Text> tmpMsg;
    eng::Handle<eng::ui::Text> tmpOke;
    eng::Handle<eng::ui::Text> tmpCancel;
    eng::Handle<eng::ui::Button> btnOke;
    eng::Handle<eng::ui::Button> btnCancel;

    void Init() override;
    void Show(const BusValue& data) override;

    void OnClickedOkeButton();
    void OnClickedCancelButton();
    // Back cancels.
    bool OnBackPressed() override;

    const std::shared_ptr<ParameterNotifyCommon2Button>& Data() const { return data; }

private:
    std::shared_ptr<ParameterNotifyCommon2Button> data;
};

}  // namespace decider
