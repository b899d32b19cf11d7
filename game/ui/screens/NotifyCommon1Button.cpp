/*
 * Shows a one-button message and runs the opener's action when the button or Back is pressed. Show
 * stores the opener's record, and the press looks the action up in it.
 */
#include "game/ui/screens/NotifyCommon1Button.h"

#include "game/ui/framework/DialogAction.h"

namespace decider {

void NotifyCommon1Button::Init() {
    BaseNotify::Init();
    BindClick(btnOke, &NotifyCommon1Button::OnClickedOkeButton);
}

void NotifyCommon1Button::Show(const BusValue& data) {
    BaseNotify::Show(data);
    auto p = ParameterOf<ParameterNotifyCommon1Button>(data);
    if (!p) return;
    // The parameter hides the member of the same name, so this-> is required.
    this->data = p;
    if (eng::ui::Text* t = tmpMsg.get()) t->setText(p->Message);
    if (eng::ui::Text* t = tmpOke.get()) t->setText(p->BtnOkeName);
}

void NotifyCommon1Button::OnClickedOkeButton() {
    RunDialogAction(*this, data, &ParameterNotifyCommon1Button::OnClickedOkeButton);
}

bool NotifyCommon1Button::OnBackPressed() {
    OnClickedOkeButton();
    return true;
}

}  // namespace decider
