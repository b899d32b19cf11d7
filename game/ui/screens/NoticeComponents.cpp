/*
 * Registers the notices and the rating item with the members their templates fill in. Each field
 * string is the name a template uses for the member pointer beside it, so the two must be kept
 * paired when a member is added or renamed.
 */
#include "engine/resources/resources.h"
#include "game/ui/framework/UiComponents.h"
#include "game/ui/screens/ElementComponents.h"
#include "game/ui/screens/NotifyCommon1Button.h"
#include "game/ui/screens/NotifyCommon2Button.h"
#include "game/ui/screens/NotifyCounter.h"
#include "game/ui/screens/NotifyRate.h"
#include "game/ui/screens/NotifyToast.h"
#include "game/ui/screens/NotifyVideoProgress.h"
#include "game/ui/screens/RateStartItem.h"

namespace decider {

void RegisterNoticeComponents(eng::ComponentRegistry& registry) {
    // The record passed to Show, with its texts and action, is not a field: it arrives at run
    // time, and the template supplies only the labels and the button.
    AddUIElement<NotifyCommon1Button>(registry, "NotifyCommon1Button")
        .field("tmpMsg", &NotifyCommon1Button::tmpMsg)
        .field("tmpOke", &NotifyCommon1Button::tmpOke)
        .field("btnOke", &NotifyCommon1Button::btnOke);
    AddUIElement<NotifyCommon2Button>(registry, "NotifyCommon2Button")
        .field("tmpMsg", &NotifyCommon2Button::tmpMsg)
        .field("tmpOke", &NotifyCommon2Button::tmpOke)
        .field("tmpCancel", &NotifyCommon2Button::tmpCancel)
        .field("btnOke", &NotifyCommon2Button::btnOke)
        .field("btnCancel", &NotifyCommon2Button::btnCancel);
    AddUIElement<NotifyToast>(registry, "NotifyToast")
        .field("tmpMsg", &NotifyToast::tmpMsg)
        .field("gMessage", &NotifyToast::gMessage);
    // A template may leave this unset; NotifyCounter then builds its own countdown art.
    AddUIElement<NotifyCounter>(registry, "NotifyCounter")
        .field("counterStart", &NotifyCounter::counterStart);
    AddUIElement<NotifyRate>(registry, "NotifyRate")
        .field("gContainer", &NotifyRate::gContainer)
        .field("btnNo", &NotifyRate::btnNo)
        .field("btnRate", &NotifyRate::btnRate)
        .field("startItems", &NotifyRate::startItems);
    // A plain component and not a UI element, so it goes straight to the registry without
    // AddUIElement.
    registry.add<RateStartItem>("RateStartItem")
        .field("imgIcon", &RateStartItem::imgIcon)
        .field("clNormal", &RateStartItem::clNormal)
        .field("clRate", &RateStartItem::clRate);
    AddUIElement<NotifyVideoProgress>(registry, "NotifyVideoProgress")
        .field("tmpMsg", &NotifyVideoProgress::tmpMsg)
        .field("gBar", &NotifyVideoProgress::gBar);
}

}  // namespace decider
