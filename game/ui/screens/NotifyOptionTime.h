// The match-time editor: minus and plus step the value within the configured bounds; OK hands
// it to the opener's callback, Cancel drops it. The callback lives only from one opening to its
// OK or Cancel.
#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/framework/LayerBases.h"

namespace decider {

class NotifyOptionTime : public BaseNotify {
public:
    static constexpr const char* kClassName = "NotifyOptionTime";
    const char* ClassName() const override { return kClassName; }

    // Editor-set.
    eng::Handle<eng::ui::Text> tmpNumber;
    eng::Handle<eng::ui::Button> btnMinus;
    eng::Handle<eng::ui::Button> btnPlus;
    eng::Handle<eng::ui::Button> btnOke;
    eng::Handle<eng::ui::Button> btnCancel;
    // Optional: the bounds and the step, as a hint under the value.
    eng::Handle<eng::ui::Text> tmpRange;

    // Set by the opener right after showing; receives the chosen value on OK.
    std::function<void(int)> OnListenChange;

    void Init() override;
    // The parameter is ignored; the editor starts again from the stored match time.
    void Show(const BusValue& data) override;

    void OnClickedMinusButton() { ChangeValue(curNumber - changeValue); }
    void OnClickedPlusButton() { ChangeValue(curNumber + changeValue); }
    void OnClickedOkeButton();
    void OnClickedCancelButton();
    // Back cancels.
    bool OnBackPressed() override;

    int CurNumber() const { return curNumber; }
    int ChangeStep() const { return changeValue; }

private:
    void Reset();
    void ChangeValue(int v);

    // -1: no value yet, so the first value is never taken for an unchanged one.
    int curNumber = -1;
    // The step of one press; the configuration's before first use.
    int changeValue = -1;
};

}  // namespace decider
