/*
 * Registers the console's component types with the engine's registry under text names, and ties
 * each listed field name to a C++ member. Templates refer to types and fields by these names, so
 * the strings form a contract with the template data. Registration therefore has to happen before
 * a console template is loaded.
 */
#include "game/cheat/CheatComponents.h"

#include "engine/ui/ui.h"
#include "game/cheat/CheatActiveButton.h"
#include "game/cheat/CheatInputParaItem.h"
#include "game/cheat/CheatLogConsole.h"
#include "game/cheat/CheatStack.h"
#include "game/cheat/CheatToolButton.h"
#include "game/cheat/PopupCheatTool.h"
#include "game/cheat/SCheatTool.h"

namespace decider {

void RegisterCheatComponents(eng::ComponentRegistry& registry) {
    // Renaming a C++ member needs only its pointer changed here; changing a string also means
    // changing the templates that use it.
    registry.add<SCheatTool>("SCheatTool").field("AlreadyCreated", &SCheatTool::AlreadyCreated);
    // Registered without fields: its hold flag and timer are running state, which its Reset clears
    // on creation.
    registry.add<CheatActiveButton>("CheatActiveButton");
    registry.add<CheatToolButton>("CheatToolButton").field("pCheatPopup", &CheatToolButton::pCheatPopup);
    // These fields link the popup to the parts of its template, so a new part must be added to
    // this chain before a template can set it.
    registry.add<PopupCheatTool>("PopupCheatTool")
        .field("btnMethodTemplate", &PopupCheatTool::btnMethodTemplate)
        .field("containerMethods", &PopupCheatTool::containerMethods)
        .field("paraTemplate", &PopupCheatTool::paraTemplate)
        .field("containerParas", &PopupCheatTool::containerParas)
        .field("containerRecent", &PopupCheatTool::containerRecent)
        .field("pDetail", &PopupCheatTool::pDetail)
        .field("pShowMessage", &PopupCheatTool::pShowMessage)
        .field("pInputMethod", &PopupCheatTool::pInputMethod)
        .field("lblName", &PopupCheatTool::lblName)
        .field("lblDetail", &PopupCheatTool::lblDetail)
        .field("lblMessage", &PopupCheatTool::lblMessage)
        .field("lblError", &PopupCheatTool::lblError)
        .field("buttonClear", &PopupCheatTool::buttonClear)
        .field("buttonRun", &PopupCheatTool::buttonRun)
        .field("buttonQuit", &PopupCheatTool::buttonQuit)
        .field("ifMethod", &PopupCheatTool::ifMethod)
        .field("listView", &PopupCheatTool::listView)
        .field("pRecentHint", &PopupCheatTool::pRecentHint);
    registry.add<CheatInputParaItem>("CheatInputParaItem")
        .field("lblName", &CheatInputParaItem::lblName)
        .field("ifPara", &CheatInputParaItem::ifPara)
        .field("tggBool", &CheatInputParaItem::tggBool)
        .field("ddInput", &CheatInputParaItem::ddInput);
    registry.add<CheatStack>("CheatStack")
        .field("spacing", &CheatStack::spacing)
        .field("padding", &CheatStack::padding)
        .field("fitHeight", &CheatStack::fitHeight);
    registry.add<CheatLogConsole>("CheatLogConsole")
        .field("lblLog", &CheatLogConsole::lblLog)
        .field("scroll", &CheatLogConsole::scroll)
        .field("btnClose", &CheatLogConsole::btnClose);
    // An engine type rather than one of the console's own, registered here by name with no fields.
    registry.add<eng::ui::FrameRateOverlay>("FrameRateOverlay");
}

}  // namespace decider
