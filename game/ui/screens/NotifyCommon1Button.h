// A message with one button. The opener passes a ParameterNotifyCommon1Button, by value or as
// a std::shared_ptr it keeps (so it can set the action right after showing the notice):
//
//   auto p = std::make_shared<ParameterNotifyCommon1Button>();
//   p->Message = "Photo saved";
//   p->BtnOkeName = "OK";
//   UIManager::Instance()->ShowNotify<NotifyCommon1Button>(p);
//   p->OnClickedOkeButton = [] { ... };
//
// OK runs the action (while the notice still shows), forgets it, then hides the notice.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/framework/BaseParameter.h"
#include "game/ui/framework/LayerBases.h"

namespace decider {

class ParameterNotifyCommon1Button : public BaseParameter {
public:
    std::string Message;
    std::string BtnOkeName;
    std::function<void()> OnClickedOkeButton;  // may be none
};

class NotifyCommon1Button : public BaseNotify {
public:
    // Editor-set.
    eng::Handle<eng::ui::Text> tmpMsg;
    eng::Handle<eng::ui::Text> tmpOke;
    eng::Handle<eng::ui::Button> btnOke;

    void Init() override;
    // With a ParameterNotifyCommon1Button: keeps it and shows its texts. Anything else leaves
    // the texts and the kept record as they were.
    void Show(const BusValue& data) override;

    void OnClickedOkeButton();
    // Back presses the only button.
    bool OnBackPressed() override;

    // The record of the last valid Show, or none.
    const std::shared_ptr<ParameterNotifyCommon1Button>& Data() const { return data; }

private:
    std::shared_ptr<ParameterNotifyCommon1Button> data;
};

}  // namespace decider
