// Template support for the UI: the engine's UI components, the framework's widgets and theme
// pieces, and AddUIElement for element classes (screens, popups, notices).
#pragma once

#include <string>
#include <type_traits>

#include "engine/resources/resources.h"
#include "game/ui/framework/LayerBases.h"

namespace decider {

// The engine's UI components, UIListenerElement, the widgets of this folder and the theme.
void RegisterUiFrameworkComponents(eng::ComponentRegistry& registry);

// Registers an element class under its simple name with the fields every element has
// (rtWrapper, IgnoreBack; IgnoreBGColor for popups); chain the class's own fields after it.
template <class T>
eng::ComponentType<T>& AddUIElement(eng::ComponentRegistry& registry, std::string name) {
    static_assert(std::is_base_of_v<BaseUIElement, T>);
    auto& type = registry.add<T>(std::move(name));
    type.field("rtWrapper", &BaseUIElement::rtWrapper);
    type.field("IgnoreBack", &BaseUIElement::IgnoreBack);
    if constexpr (std::is_base_of_v<BasePopup, T>) type.field("IgnoreBGColor", &BasePopup::IgnoreBGColor);
    return type;
}

}  // namespace decider
