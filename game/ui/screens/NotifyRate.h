// The rating prompt: five stars and two buttons, No and Rate, both disabled until a star is
// pressed. The panel pops in with a bounce. Rate with 4 or 5 stars marks the app as rated and
// opens the in-app review (first two starts, when the service is ready) or the store page;
// with 1 to 3 it only records that and closes.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/ui/framework/LayerBases.h"
#include "game/ui/screens/RateStartItem.h"

namespace decider {

class NotifyRate : public BaseNotify {
public:
    // Editor-set: the panel that pops in, the buttons, the stars left to right.
    eng::Handle<eng::Object> gContainer;
    eng::Handle<eng::ui::Button> btnNo;
    eng::Handle<eng::ui::Button> btnRate;
    std::vector<eng::Handle<RateStartItem>> startItems;

    void Init() override;
    void Show(const BusValue& data) override;
    void Hide() override;

    void OnClickedStarItem(RateStartItem* v);
    void OnClickedNoButton();
    void OnClickedOkButton();
    // Back is No once a star is chosen; before that it does nothing, as No cannot be pressed.
    bool OnBackPressed() override;

    RateStartItem* CurStartItem() const { return curStartItem.get(); }

private:
    eng::Handle<RateStartItem> curStartItem;
};

}  // namespace decider
