/*
 * Enters four component types in the registry under text names and ties each field name to the
 * member it fills. The strings are the link to whatever names these types and fields elsewhere, so
 * a changed string has to be changed there too.
 */
#include "engine/resources/resources.h"
#include "game/ui/framework/UiComponents.h"
#include "game/ui/screens/ElementComponents.h"
#include "game/ui/screens/NotifyOptionTime.h"
#include "game/ui/screens/ParticipantInfo.h"
#include "game/ui/screens/PopupOption.h"
#include "game/ui/screens/ScreenPlay.h"

namespace decider {

void RegisterPlayComponents(eng::ComponentRegistry& registry) {
    AddUIElement<ScreenPlay>(registry, "ScreenPlay")
        .field("tgTheme", &ScreenPlay::tgTheme)
        .field("tgPause", &ScreenPlay::tgPause)
        .field("btnTheme", &ScreenPlay::btnTheme)
        .field("btnPause", &ScreenPlay::btnPause);
    // A plain component, not a layer of its own, so it is added directly and not through
    // AddUIElement.
    registry.add<ParticipantInfo>("ParticipantInfo")
        .field("imgIcon", &ParticipantInfo::imgIcon)
        .field("tmpName", &ParticipantInfo::tmpName);
    AddUIElement<PopupOption>(registry, "PopupOption")
        .field("participants", &PopupOption::participants)
        .field("btnEditParticipants", &PopupOption::btnEditParticipants)
        .field("tmpTime", &PopupOption::tmpTime)
        .field("btnEditTime", &PopupOption::btnEditTime)
        .field("btnHome", &PopupOption::btnHome)
        .field("btnPlay", &PopupOption::btnPlay);
    // Only the handles are listed; the current number, the step and the callback are run-time
    // state that Reset and the opener set.
    AddUIElement<NotifyOptionTime>(registry, "NotifyOptionTime")
        .field("tmpNumber", &NotifyOptionTime::tmpNumber)
        .field("tmpRange", &NotifyOptionTime::tmpRange)
        .field("btnMinus", &NotifyOptionTime::btnMinus)
        .field("btnPlus", &NotifyOptionTime::btnPlus)
        .field("btnOke", &NotifyOptionTime::btnOke)
        .field("btnCancel", &NotifyOptionTime::btnCancel);
}

}  // namespace decider
