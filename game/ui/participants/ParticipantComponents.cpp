/*
 * Tells the component registry which participant editor types exist and which of their members a
 * template may fill in. Each entry pairs a type name or field name, given as a string, with the
 * C++ type or member pointer behind it. The notice is registered through AddUIElement, the
 * controllers, cells and filter parts directly on the registry.
 */
#include "game/ui/participants/ParticipantComponents.h"

#include "engine/resources/resources.h"
#include "game/ui/framework/UiComponents.h"
#include "game/ui/participants/FilterIcon.h"
#include "game/ui/participants/NotifyParticipantAdd.h"
#include "game/ui/participants/ParticipantAddDetailList.h"
#include "game/ui/participants/ParticipantAddTitleList.h"

namespace decider {

// The strings are the names templates use, so renaming a C++ member leaves them valid, while
// changing a string breaks the templates that mention it.
void RegisterParticipantComponents(eng::ComponentRegistry& registry) {
    AddUIElement<NotifyParticipantAdd>(registry, "NotifyParticipantAdd")
        .field("titleListController", &NotifyParticipantAdd::titleListController)
        .field("detailListController", &NotifyParticipantAdd::detailListController)
        .field("tmpGuide", &NotifyParticipantAdd::tmpGuide)
        .field("gCustom", &NotifyParticipantAdd::gCustom)
        .field("btnFilter", &NotifyParticipantAdd::btnFilter)
        .field("btnUpload", &NotifyParticipantAdd::btnUpload)
        .field("filterIcon", &NotifyParticipantAdd::filterIcon)
        .field("ifName", &NotifyParticipantAdd::ifName)
        .field("btnApply", &NotifyParticipantAdd::btnApply)
        .field("btnBack", &NotifyParticipantAdd::btnBack)
        .field("tmpTitle", &NotifyParticipantAdd::tmpTitle);
    // Only the setup members are listed; _data is left out because LoadData fills it at run time.
    registry.add<ParticipantAddTitleListController>("ParticipantAddTitleListController")
        .field("masterScroller", &ParticipantAddTitleListController::masterScroller)
        .field("cellTemplate", &ParticipantAddTitleListController::cellTemplate)
        .field("_size", &ParticipantAddTitleListController::_size);
    // The title controller dequeues its cells as this type, so the template named by its
    // cellTemplate has to carry this component. The bound catalogue and the highlight flag are
    // run-time state and are not fields.
    registry.add<ParticipantAddTitleItemView>("ParticipantAddTitleItemView")
        .field("tmpName", &ParticipantAddTitleItemView::tmpName)
        .field("gHighlight", &ParticipantAddTitleItemView::gHighlight)
        .field("btnSelect", &ParticipantAddTitleItemView::btnSelect);
    // Takes the same three settings as the title controller, but is a type of its own with its own
    // cell template and size.
    registry.add<ParticipantAddDetailListController>("ParticipantAddDetailListController")
        .field("masterScroller", &ParticipantAddDetailListController::masterScroller)
        .field("cellTemplate", &ParticipantAddDetailListController::cellTemplate)
        .field("_size", &ParticipantAddDetailListController::_size);
    // A row has one field, Items, while the settings of a single item belong to the type
    // registered next.
    registry.add<ParticipantAddDetailRowItemView>("ParticipantAddDetailRowItemView")
        .field("Items", &ParticipantAddDetailRowItemView::Items);
    registry.add<ParticipantAddDetailItemView>("ParticipantAddDetailItemView")
        .field("gSelect", &ParticipantAddDetailItemView::gSelect)
        .field("imgIcon", &ParticipantAddDetailItemView::imgIcon)
        .field("btnSelect", &ParticipantAddDetailItemView::btnSelect)
        .field("btnRemove", &ParticipantAddDetailItemView::btnRemove)
        .field("defaultSize", &ParticipantAddDetailItemView::defaultSize);
    // The columns, spacing and padding are fields too, so a template can change them without a
    // code change.
    registry.add<FilterIcon>("FilterIcon")
        .field("pfItem", &FilterIcon::pfItem)
        .field("gContent", &FilterIcon::gContent)
        .field("columns", &FilterIcon::columns)
        .field("spacing", &FilterIcon::spacing)
        .field("padding", &FilterIcon::padding);
    // Registered separately from FilterIcon, with one handle for gSelect and another for
    // gDeselect.
    registry.add<FilterIconItem>("FilterIconItem")
        .field("gSelect", &FilterIconItem::gSelect)
        .field("gDeselect", &FilterIconItem::gDeselect)
        .field("tmpName", &FilterIconItem::tmpName)
        .field("btnItem", &FilterIconItem::btnItem);
}

}  // namespace decider
