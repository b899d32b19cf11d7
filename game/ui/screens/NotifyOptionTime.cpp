/*
 * Edits one whole number in steps. Reset loads the stored match time, or the configured minimum
 * when there is no stored model, and ChangeValue clamps, keeps and draws each number it is given.
 * Init and Show both run Reset, so an edit that was not confirmed is gone at the next opening. The
 * stored time is not written here; the number leaves through the callback on OK.
 */
#include "game/ui/screens/NotifyOptionTime.h"

#include <string>

#include "engine/core/log.h"
#include "game/data/DataManager.h"

namespace decider {
namespace {

const AppConfigSO* config() {
    return DataManager::HasInstance() ? &DataManager::Instance()->AppConfigSO : nullptr;
}

}  // namespace

void NotifyOptionTime::Init() {
    BaseNotify::Init();
    BindClick(btnMinus, &NotifyOptionTime::OnClickedMinusButton);
    BindClick(btnPlus, &NotifyOptionTime::OnClickedPlusButton);
    BindClick(btnOke, &NotifyOptionTime::OnClickedOkeButton);
    BindClick(btnCancel, &NotifyOptionTime::OnClickedCancelButton);
    Reset();
}

void NotifyOptionTime::Show(const BusValue& data) {
    BaseNotify::Show(data);
    Reset();
}

void NotifyOptionTime::Reset() {
    // Makes the ChangeValue below redraw even when the stored time equals the number last shown,
    // so the buttons follow the current bounds and step.
    curNumber = -1;
    const AppConfigSO* c = config();
    changeValue = c ? c->TimeDelta : 1;
    if (changeValue <= 0) {
        // A step of zero would leave both buttons live and doing nothing.
        eng::logWarning("time editor: the configured step ", changeValue, " is not positive; using 1");
        changeValue = 1;
    }
    if (c) {
        if (eng::ui::Text* range = tmpRange.get())
            range->setText(std::to_string(c->TimeMin) + "' to " + std::to_string(c->TimeMax) +
                           "', in steps of " + std::to_string(changeValue));
    }
    const UDModelApp* app = DataManager::HasInstance() ? DataManager::Instance()->UdmApp() : nullptr;
    ChangeValue(app ? app->Time : (c ? c->TimeMin : 0));
}

void NotifyOptionTime::ChangeValue(int v) {
    if (v == curNumber) return;
    const AppConfigSO* c = config();
    // Without a configuration both bounds equal v: the value passes as it is, and both buttons go
    // dead because a positive step leaves the range either way.
    const int lo = c ? c->TimeMin : v;
    const int hi = c ? c->TimeMax : v;
    if (v < lo)
        v = lo;
    else if (v > hi)
        v = hi;
    curNumber = v;
    // Wide arithmetic: a bound near the int range must not wrap round.
    const long long cur = curNumber, step = changeValue;
    // A button is live only if a whole step fits. With bounds 5 to 60, step 10 and 55 showing, 65
    // is past 60, so plus is disabled although 60 is not reached.
    if (eng::ui::Button* minus = btnMinus.get()) minus->setInteractable(cur - step >= lo);
    if (eng::ui::Button* plus = btnPlus.get()) plus->setInteractable(cur + step <= hi);
    if (eng::ui::Text* number = tmpNumber.get()) number->setText(std::to_string(curNumber));
}

void NotifyOptionTime::OnClickedOkeButton() {
    Hide();
    // Taken out first: the handler may open the editor again and set a new one.
    std::function<void(int)> done = std::move(OnListenChange);
    OnListenChange = nullptr;
    if (done) done(curNumber);
}

void NotifyOptionTime::OnClickedCancelButton() {
    Hide();
    OnListenChange = nullptr;
}

bool NotifyOptionTime::OnBackPressed() {
    OnClickedCancelButton();
    return true;
}

}  // namespace decider
