/*
 * Tells the component registry which UI classes exist and which of their members can be set by
 * name. Each add ties a type name to a class, and each chained field ties a string to a member
 * pointer, so renaming a member can leave the string as it was, while changing a string changes
 * what templates must write. Enum fields also carry a table from names to values. The engine's own
 * UI components go in through the same function, so one call covers both sets.
 */
#include "game/ui/framework/UiComponents.h"

#include "engine/ui/ui_registry.h"
#include "game/ui/framework/CameraFixWidth.h"
#include "game/ui/framework/FullScreenImage.h"
#include "game/ui/framework/SToggleButton.h"
#include "game/ui/framework/ScreenBackdrop.h"
#include "game/ui/framework/ScrollFixer.h"
#include "game/ui/framework/ThemeStyle.h"
#include "game/ui/framework/UIListenerElement.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIScaleButton.h"

namespace decider {

void RegisterUiFrameworkComponents(eng::ComponentRegistry& registry) {
    eng::ui::registerUiComponents(registry);
    registry.add<UIListenerElement>("UIListenerElement").field("listeners", &UIListenerElement::listeners);
    registry.add<SToggleButton>("SToggleButton")
        .field("gEnable", &SToggleButton::gEnable)
        .field("gDisable", &SToggleButton::gDisable);
    // myBtn is left out because onCreate looks the button up itself.
    registry.add<UIScaleButton>("UIScaleButton")
        .field("tgTarget", &UIScaleButton::tgTarget)
        .field("from", &UIScaleButton::from)
        .field("to", &UIScaleButton::to)
        .field("ignoreSound", &UIScaleButton::ignoreSound)
        .field("ignoreTransition", &UIScaleButton::ignoreTransition)
        .field("scrollFixer", &UIScaleButton::scrollFixer);
    // Registered by name alone, these three expose no fields here.
    registry.add<ScrollFixer>("ScrollFixer");
    registry.add<FullScreenImage>("FullScreenImage");
    registry.add<ScreenBackdrop>("ScreenBackdrop");
    registry.add<CameraFixWidth>("CameraFixWidth")
        .field("ratio", &CameraFixWidth::ratio)
        .field("sizeOrigin", &CameraFixWidth::sizeOrigin);

    // A new PanelStyle value needs a row in this table before it can be chosen by name.
    registry.add<ThemePanel>("ThemePanel")
        .field("style", &ThemePanel::style,
               {{"Card", PanelStyle::Card},
                {"Dark", PanelStyle::Dark},
                {"Pitch", PanelStyle::Pitch},
                {"Accent", PanelStyle::Accent},
                {"Secondary", PanelStyle::Secondary},
                {"Rim", PanelStyle::Rim}})
        .field("radius", &ThemePanel::radius)
        .field("shadow", &ThemePanel::shadow)
        .field("round", &ThemePanel::round);
    // Each table serves its own field: Accent and Pitch are tones here and panel styles above,
    // with separate enum values.
    registry.add<ThemeText>("ThemeText")
        .field("style", &ThemeText::style,
               {{"Title", TextStyle::Title},
                {"Body", TextStyle::Body},
                {"Button", TextStyle::Button},
                {"Caption", TextStyle::Caption}})
        .field("tone", &ThemeText::tone,
               {{"Ink", TextTone::Ink},
                {"Muted", TextTone::Muted},
                {"Light", TextTone::Light},
                {"Accent", TextTone::Accent},
                {"OnAccent", TextTone::OnAccent},
                {"Pitch", TextTone::Pitch}});
    registry.add<ThemeIconLabel>("ThemeIconLabel")
        .field("icon", &ThemeIconLabel::icon)
        .field("label", &ThemeIconLabel::label)
        .field("gap", &ThemeIconLabel::gap)
        .field("padding", &ThemeIconLabel::padding);
    registry.add<ThemeShape>("ThemeShape")
        .field("shape", &ThemeShape::shape, {{"Star", ShapeKind::Star}, {"Emoji", ShapeKind::Emoji}})
        .field("emoji", &ThemeShape::emoji);

    // The five containers correspond to the UIType layers from Screen to Overlap; Unknown has
    // none.
    registry.add<UIManager>("UIManager")
        .field("AlreadyCreated", &UIManager::AlreadyCreated)
        .field("gScreenContainer", &UIManager::gScreenContainer)
        .field("gHudContainer", &UIManager::gHudContainer)
        .field("gPopupContainer", &UIManager::gPopupContainer)
        .field("gNotifyContainer", &UIManager::gNotifyContainer)
        .field("gOverlapContainer", &UIManager::gOverlapContainer)
        .field("uiCanvas", &UIManager::uiCanvas)
        .field("gWrapper", &UIManager::gWrapper);
}

}  // namespace decider
