/*
 * Shows a two-button question and runs the action that belongs to the pressed button. Show stores
 * the opener's record; both handlers go through RunDialogAction and differ only in the member
 * pointer that picks the action.
 */
#include "game/ui/screens/NotifyCommon2Button.h"

#include "game/ui/framework/DialogAction.h"

namespace decider {

void NotifyCommon2Button::Init() {
    BaseNotify::Init();
    BindClick(btnOke, &NotifyCommon2Button::OnClickedOkeButton);
    BindClick(btnCancel, &NotifyCommon2Button::OnClickedCancelButton);
}

void NotifyCommon2Button::Show(const BusValue& data) {
    BaseNotify::Show(data);
    auto p = ParameterOf<ParameterNotifyCommon2Button>(data);
    // A record of another type leaves the labels and the stored record unchanged.
    if (!p) return;
    this->data = p;
    if (eng::ui::Text* t = tmpMsg.get()) t->setText(p->Message);
    if (eng::ui::Text* t = tmpOke.get()) t->setText(p->BtnOkeName);
    if (eng::ui::Text* t = tmpCancel.get()) t->setText(p->BtnCancelName);
}

void NotifyCommon2Button::OnClickedOkeButton() {
    RunDialogAction(*this, data, &ParameterNotifyCommon2Button::OnClickedOkeButton);
}

void NotifyCommon2Button::OnClickedCancelButton() {
    RunDialogAction(*this, data, &ParameterNotifyCommon2Button::OnClickedCancelButton);
}

bool NotifyCommon2Button::OnBackPressed() {
    // Takes the same path as the button, so the opener's cancel action runs here too.
    OnClickedCancelButton();
    return true;
}

}  // namespace decider
